// The season summary on the screen: every roster player's totals of the
// current season, one line each.
#pragma once

namespace ct {

struct Team;

void showSeasonSummary(Team& team);

}  // namespace ct
