// The box score of one match: every roster player who has the match on
// file, with the team's totals, on the screen or for the printer.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "stats/report_lines.h"

namespace ct {

// Walks the loaded roster and gathers the rows of the match; leaves
// currentPlayer past the last player.
BoxScoreTally tallyBoxScore(const BoxScoreMatch& match);
// Creates the report file and writes the box score into it; returns the
// number of body lines.
int writeBoxScoreReport(const BoxScoreMatch& match, ReportOutput output);

// line: a match history line. Restores the match history's saved screen and
// releases the roster when done.
void showBoxScore(std::string_view line);
void showBoxScore(const BoxScoreMatch& match);

// The printout of the box score's lines, given by the program: printing
// sits above the statistics screens.
struct BoxScoreState {
    void (*printer)(const std::vector<std::string>& lines) = nullptr;
};
extern BoxScoreState boxScore;

// Sends the closed report file to the printer.
void printBoxScoreReport();

}  // namespace ct
