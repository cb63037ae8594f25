// ROSTER ADDITION and ROSTER DELETION of the UTILITY MENU.
#pragma once

namespace ct {

void addPlayer();
void deletePlayer();

}  // namespace ct
