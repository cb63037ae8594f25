// The individual statistics review screen: each roster player's
// year-to-date and lifetime figures side by side.
#pragma once

#include <string>
#include <vector>

#include "stats/stat_line.h"

namespace ct {

struct StatisticsReviewState {
    bool found = false;        // a Find chose the player shown next
    bool endOfRoster = false;  // the position is past the last player
};
extern StatisticsReviewState statisticsReview;

// The figures of one total: the row and the text written at the half's column.
struct StatisticsFigure {
    int row;
    std::string text;
};
std::vector<StatisticsFigure> statisticsFigures(const StatLine& total);
// "SMITH" becomes "S M I T H".
std::string spelledOut(const std::string& name);

void reviewStatistics();
void showPlayerStatistics();

}  // namespace ct
