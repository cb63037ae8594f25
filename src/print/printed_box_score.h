// The box score on paper: its title block and the printout of its lines.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "stats/box_score.h"

namespace ct {

struct Printer;

// Prints the report's lines (title block included), 53 to a page, and the footer.
void printBoxScore(Printer& printer, const std::vector<std::string>& lines);
// The same, for the box score screen.
BoxScorePrinter boxScorePrinter(Printer& printer);

}  // namespace ct
