// A player's and the team's totals and the columns in which the screens show
// them, shared by the spreadsheet export and the season report.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "stats/stat_line.h"
#include "team/team_folder.h"

namespace ct {

StatLine seasonTotal(const PlayerMatches& player, int season);
StatLine lifetimeTotal(const PlayerMatches& player);
bool hasMatchesIn(const PlayerMatches& player, int season);

// The counters of a total, index 0 holding totalServes, widened so that a
// whole team's sums do not saturate as one player's StatLine would.
constexpr int totalServesCounter = 0;
using Counts = std::array<int, stat::counterCount + 1>;
Counts countsOf(const StatLine& line);
// Every player's season total added up.
Counts teamSeasonCounts(const TeamFolder& team, int season);

// One column of figures: a counter or, with ratio set, the display ratio of
// made over attempted.
struct FigureColumn {
    std::string_view heading;  // whole: "Kills Made"
    std::string_view group;    // short, under a group heading: "Kills" and "Made"
    std::string_view label;
    int made;
    int attempted;
    bool ratio;
};

// The season summary's columns and the statistics screen's, in screen order.
extern const std::array<FigureColumn, 17> summaryColumns;
extern const std::array<FigureColumn, 24> statisticsColumns;

// The figure as the screens write it, without the padding: "12", "0.857".
std::string figureText(const FigureColumn& column, const Counts& counts);

}  // namespace ct
