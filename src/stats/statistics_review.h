// The individual statistics review screen: each roster player's
// year-to-date and lifetime figures side by side.
#pragma once

#include <string>
#include <vector>

#include "stats/box_score.h"
#include "stats/stat_line.h"

namespace ct {

struct Team;

// The figures of one total: the row and the text written at the half's column.
struct StatisticsFigure {
    int row;
    std::string text;
};

void reviewStatistics(Team& team, const BoxScorePrinter& print);

}  // namespace ct
