// State of the match entry screen: the field being edited, and where the
// screen stands in the roster and in the player's matches.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "data/match_record.h"

namespace ct {

struct Team;

// Takes the place of the player's name past the last player (25 characters).
constexpr std::string_view endOfRosterText = "END OF ROSTER            ";
constexpr std::string_view blankDate = "  /  /  ";

// The field under the cursor and the match the form shows.
struct EditState {
    int currentField = -1;  // 0-17; -1 before a field is entered
    int fieldPosition = 1;  // 1 to fieldWidth
    int fieldWidth = 0;
    int fieldCursorColumn = 1;
    int fieldCursorRow = 1;
    std::string editBuffer;
    std::string loadedBuffer;  // editBuffer as loadField made it
    bool matchChanged = false;
    bool errorShown = false;   // an ERROR popup waits for its key
    int currentMatch = 0;      // slot of the match list shown in the form
};

struct EntryState {
    EditState edit;
    bool endOfRoster = false;  // the form stands past the last player
    bool rosterChanged = false;
    bool answeredYes = false;
    std::string lastSchool;
    std::string lastDate{blankDate};
    int32_t loadedKey = 0;  // date key of the current match when it was shown
    MatchRecord calledUp{};  // the called-up match as the file holds it
    std::string seasonLabelText;
    // How the last save moved the saved match (slots before and after), so
    // that a match number asked for before the save still names its match.
    int savedFrom = 0;
    int savedTo = 0;
};

// One visit of the entry screen: the team it works on and its own state,
// made by enterMatchStatistics and handed to the screen's functions.
struct EntryScreen {
    Team& team;
    EntryState state;
};

}  // namespace ct
