// ROSTER ADDITION and ROSTER DELETION of the UTILITY MENU.
#pragma once

#include "data/team.h"

namespace ct {

void addPlayer(Team& team);
void deletePlayer(Team& team);

}  // namespace ct
