// State of the match entry screen that other screens consult.
#pragma once

namespace ct {

struct EntryState {
    bool endOfRoster = false;  // the form stands past the last player
};
extern EntryState entry;

}  // namespace ct
