// Inline SVG charts for the season report: a player's ratio match by match
// and the team's leaders of one category. Each chart carries a title and a
// description as its text alternative.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ct {

// Escapes text for HTML and SVG content and attributes.
std::string htmlEscape(std::string_view text);

struct RatioChart {
    std::string id;       // unique in the page, for the text alternative
    std::string title;    // "Kill Pct"
    std::string colour;   // stroke, "#b03a2e"
    // Thousandths per match in match order; none where nothing was attempted.
    std::vector<std::optional<int>> points;
    int seasonThousandths = 0;  // drawn as a dashed line
    // Each match's name on the axis ("09/15"), shown where they fit.
    std::vector<std::string> labels;
    // Where a season begins (index of its first match), drawn as a line with its name.
    struct Start {
        size_t index;
        std::string name;
    };
    std::vector<Start> starts;
    int plotWidth = 250;  // pixels; the chart is 50 wider
};
std::string ratioChartSvg(const RatioChart& chart);

struct Leader {
    std::string name;  // UTF-8
    int value;
};
struct LeaderChart {
    std::string id;
    std::string title;  // "Kills"
    std::string colour;
    std::vector<Leader> leaders;  // best first
    // Players left out who tie with the last one shown: "and 2 more with 9".
    int moreTied = 0;
};
std::string leaderChartSvg(const LeaderChart& chart);

// Thousandths as "0.857".
std::string thousandthsText(int value);

}  // namespace ct
