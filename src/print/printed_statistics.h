// Printed individual statistics and the statistics block they share with
// the season summary's team page.
#pragma once

#include "data/team.h"
#include "stats/stat_line.h"

namespace ct {

struct Printer;

// Prints the labelled totals and percentages; Esc before a row prints the
// abort line and ends the block: true then.
[[nodiscard]] bool printStatBlock(Printer& printer, const StatLine& line);
void printIndividualStatistics(Team& team, Printer& printer);

}  // namespace ct
