// The season summary on the screen: every roster player's totals of the
// current season, one line each.
#pragma once

#include <string>
#include <vector>

namespace ct {

// The summary rows of the loaded roster in roster order (players without a
// file show zeros); leaves currentPlayer past the last player.
std::vector<std::string> seasonSummaryRows(int season);

void showSeasonSummary();

}  // namespace ct
