// The pieces the season page and a player's career page share: the style
// sheet, the tables of figures, the legend and writing the page to disk.
#pragma once

#include <array>
#include <span>
#include <string>
#include <vector>

#include "web/report_charts.h"
#include "team/team_figures.h"
#include "data/match_record.h"

namespace ct {

class Files;

std::string htmlCell(const std::string& tag, const std::string& content, const std::string& attributes = "");

// From the doctype to the opening <main>: the title, the style sheet, the
// heading and its line below; both texts already escaped.
std::string pageStart(const std::string& title, const std::string& heading, const std::string& subline);

std::string figureRow(const std::string& rowHeading, std::span<const FigureColumn> columns, const Counts& counts);
// A table of figures that fits the page: caption, headings, rows.
std::string figureTable(const std::string& caption, const std::string& lead, std::span<const FigureColumn> columns,
                        const std::string& rows);

// What the columns, the percentages, the records' rule and the charts mean;
// the team row's rule only where the page has one.
std::string legendSection(bool teamRow);

bool isPageName(const std::string& path);
// Replaces the page through a temporary file beside it; the file layer's
// error code.
int writeReportPage(Files& files, const std::string& path, const std::string& html);

// A percentage charted match by match on both pages.
struct RatioKind {
    std::string_view title;  // "Kill Pct"
    std::string_view key;    // in the chart's id
    int made;
    int attempted;
    std::string_view colour;
};
extern const std::array<RatioKind, 3> playerRatioKinds;

// The chart of the matches in their order; each labelled by labelOf on the
// axis where it fits; the dashed line at the ratio of `total`.
RatioChart ratioChartOf(const std::string& id, const RatioKind& kind, const std::vector<const MatchRecord*>& matches,
                        const Counts& total, std::string (*labelOf)(const MatchRecord&));

}  // namespace ct
