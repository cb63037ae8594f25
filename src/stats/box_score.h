// The box score of one match: every roster player who has the match on
// file, with the team's totals, on the screen or for the printer.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "stats/report_file.h"
#include "stats/report_lines.h"

namespace ct {

struct Team;

// Walks the loaded roster and gathers the rows of the match; leaves
// currentPlayer past the last player.
BoxScoreTally tallyBoxScore(Team& team, const BoxScoreMatch& match);
// Creates the report file and writes the box score into it; returns the
// number of body lines.
int writeBoxScoreReport(Team& team, ReportFile& report, const BoxScoreMatch& match, ReportOutput output);

// The printout of the box score's lines, given by the program: printing
// sits above the statistics screens.
using BoxScorePrinter = std::function<void(const std::vector<std::string>& lines)>;

// Restores the match history's saved screen and releases the roster when done.
void showBoxScore(Team& team, const BoxScorePrinter& print, const BoxScoreMatch& match);

}  // namespace ct
