// The match entry screen, MAIN MENU line 1.
#pragma once

namespace ct {

void enterMatchStatistics();

}  // namespace ct
