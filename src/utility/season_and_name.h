// Change of the current season and of the school/team name.
#pragma once

namespace ct {

void changeSeason();
void changeTeamName();

}  // namespace ct
