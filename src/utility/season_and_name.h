// Change of the current season and of the school/team name.
#pragma once

#include "data/team.h"

namespace ct {

void changeSeason(Team& team);
void changeTeamName(Team& team);

}  // namespace ct
