// Printed individual statistics and the statistics block they share with
// the season summary's team page.
#pragma once

#include "stats/stat_line.h"

namespace ct {

// Prints the labelled totals and percentages; Esc before a row prints the
// abort line and sets aborted.
void printStatBlock(const StatLine& line, bool& aborted);
void printIndividualStatistics();

}  // namespace ct
