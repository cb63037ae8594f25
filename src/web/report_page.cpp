/*
 * Builds the HTML that the season and career pages share, and writes a finished page to disk.
 * pageStart emits everything up to the opening main element, with the embedded style sheet and the
 * date the page was made. figureTable wraps rows from figureRow under a two-row heading, and
 * legendSection explains the figures. ratioChartOf turns per-match records into the RatioChart
 * that ratioChartSvg draws. writeReportPage points the shared Files object at the page's folder
 * and then points it back, so callers find its directory unchanged.
 */
#include "web/report_page.h"

#include <algorithm>
#include <array>
#include <ctime>
#include <filesystem>
#include <vector>

#include "web/report_charts.h"
#include "platform/files.h"
#include "stats/stat_line.h"

namespace ct {

namespace {

// Declared ahead because pageStart, which is outside this anonymous namespace, calls it before its
// definition further down.
std::string madeOnText();

// The wide tables shrink their type rather than scroll, so that a 1280-pixel
// window and a landscape sheet show every column; a phone still scrolls.
constexpr const char* styleSheet = R"(
body{font-family:system-ui,sans-serif;margin:1.5em auto;max-width:84em;padding:0 1em;color:#1b1b1b;background:#fff}
h1{margin:0}h2{border-bottom:2px solid #1f3a5f;padding-bottom:.2em;margin-top:1.6em}h3{margin:.3em 0}
.sub{margin:.2em 0 1em;color:#444}
table{border-collapse:collapse;font-variant-numeric:tabular-nums;margin:.4em 0;font-size:.85em}
th,td{border:1px solid #bbb;padding:.15em .45em;text-align:right}
th[scope=row],.name{text-align:left;white-space:nowrap}thead th{background:#e8edf3;vertical-align:bottom;text-align:center}
caption{text-align:left;font-weight:bold;padding:.2em 0}
.wide{overflow-x:auto}.wide table{font-size:.78em}.wide th,.wide td{padding:.15em .28em}
.records{display:flex;flex-wrap:wrap;gap:0 1.5em;align-items:flex-start}.records table{min-width:20em}
.charts{display:flex;flex-wrap:wrap;gap:.5em 1.5em;align-items:flex-start}
figure{margin:.3em 0}figcaption{font-size:.9em;color:#444}
svg text{font-size:11px;fill:#333}.grid path{stroke:#ddd;stroke-width:1}
.axis path{fill:none;stroke:#777;stroke-width:1}
.line{fill:none;stroke-width:1.6;vector-effect:non-scaling-stroke;stroke-linejoin:round}
.marks path{stroke-width:5;stroke-linecap:round;vector-effect:non-scaling-stroke}
.season{stroke:#999;stroke-dasharray:4 3;stroke-width:1;vector-effect:non-scaling-stroke}
.start{stroke:#555;stroke-width:1;vector-effect:non-scaling-stroke}
.player{break-inside:avoid;page-break-inside:avoid;border-top:1px solid #ccc;margin-top:1em}
.legend dl{display:grid;grid-template-columns:max-content 1fr;gap:.15em 1em;font-size:.9em}.legend dt{font-weight:bold}
.legend dd{margin:0}
nav ul{columns:4 12em;padding-left:1.2em}
.page-head{display:none}
@page{size:landscape;margin:10mm}
@media print{body{margin:0;max-width:none;padding:0;font-size:10pt}nav{display:none}h2,h3,caption{break-after:avoid}
.wide{overflow:visible}.wide table{font-size:7.5pt}thead{display:table-header-group}tr,figure{break-inside:avoid}
.records table{break-inside:avoid}#players{break-before:page}.player~.player{break-before:page}.player{border-top:0}
.page-head{display:block;margin:0 0 .3em;padding-bottom:.2em;border-bottom:1px solid #1f3a5f;font-weight:bold;color:#1f3a5f}}
)";

struct LegendEntry {
    std::string_view term;
    std::string_view meaning;
};

// The legend lists these entries in this order. legendSection finds the team-row entry by
// comparing its term with "Team row", so renaming that term would show it on pages that have no
// team row.
constexpr std::array<LegendEntry, 9> legendEntries = {{
    {"Games", "games (sets) played in the matches"},
    {"Serves", "Total: all serves, In: serves in play, Out: serves out or in the net"},
    {"Aces, Points", "aces served and points scored on serve"},
    {"Made, Att.", "receptions, blocks, kills, dinks and digs made, and attempted"},
    {"Pct", "made divided by attempted, as a fraction: 0.876 is 87.6 %. Serve Pct is serves in over all serves, "
            "Ace Pct and Points Pct are aces and points over all serves; 0.000 where nothing was attempted"},
    {"Fouls", "fouls called"},
    {"Records", "a percentage record (\"Pct. (%)\") needs more than 20 attempts: below that a player is not "
                "ranked, and a category stays \"No record yet\" until someone has them. Counts need no minimum"},
    {"Charts", "the percentage in each match with an attempt, in date order; a gap where nothing was "
               "attempted; the dashed line is the whole season's (career page: the solid lines mark where a "
               "season begins)"},
    {"Team row", "every figure is the sum of all players' figures, except Games: each match (one date and "
                 "opponent) counts once, with the most games any player played in it"},
}};

}  // namespace

// Content and attributes are inserted as given, without escaping. Attributes must begin with a
// space, e.g. " scope=\"row\"" yields <th scope="row">.
std::string htmlCell(const std::string& tag, const std::string& content, const std::string& attributes) {
    return "<" + tag + attributes + ">" + content + "</" + tag + ">";
}

// Leaves main, body and html open; the caller appends the sections and closes all three.
std::string pageStart(const std::string& title, const std::string& heading, const std::string& subline) {
    return "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
           "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\"><title>" +
           title + "</title><style>" + styleSheet + "</style></head><body><header><h1>" + heading +
           "</h1><p class=\"sub\">" + subline + " &middot; " + madeOnText() + "</p></header><main>";
}

namespace {

// %e pads a one-digit day with a leading space, which the substr removes. The month name follows
// the C locale in effect. The page says the date is unknown if localtime_r fails or if the text
// does not fit in 48 bytes, in which case strftime returns 0.
std::string madeOnText() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    char text[48] = "";
    if (localtime_r(&now, &local) == nullptr || std::strftime(text, sizeof text, "%e %B %Y", &local) == 0)
        return "Made on an unknown date";
    std::string day(text);
    return "Made on " + day.substr(day.find_first_not_of(' '));
}

}  // namespace

namespace {

// A column with no group gets one cell spanning both heading rows. Each run of adjacent columns
// that share a group gets one colgroup cell above, with colspan set to the run's length, and one
// label cell per column below. Only adjacent columns merge: groups A, A, B, A give spans 2, 1, 1.
// The lead is inserted unescaped, while labels and groups are escaped.
std::string figureHeadingRows(const std::string& lead, std::span<const FigureColumn> columns) {
    const std::string both = " rowspan=\"2\" scope=\"col\"";
    std::string groups = htmlCell("th", lead, both), labels;
    for (size_t i = 0; i < columns.size();) {
        const FigureColumn& c = columns[i];
        if (c.group.empty()) {
            groups += htmlCell("th", htmlEscape(c.label), both);
            ++i;
            continue;
        }
        size_t span = 0;
        // This loop advances span and leaves i alone, so i stays on the run's first column until
        // the colspan is written. Span is at least 1, because column i matches its own group.
        for (; i + span < columns.size() && columns[i + span].group == c.group; ++span)
            labels += htmlCell("th", htmlEscape(columns[i + span].label), " scope=\"col\"");
        groups += htmlCell("th", htmlEscape(c.group), " colspan=\"" + std::to_string(span) + "\" scope=\"colgroup\"");
        i += span;
    }
    return htmlCell("tr", groups) + htmlCell("tr", labels);
}

}  // namespace

// Cells follow the column order, so they line up under the labels from figureHeadingRows. The row
// heading goes in as given, so callers escape it.
std::string figureRow(const std::string& rowHeading, std::span<const FigureColumn> columns, const Counts& counts) {
    std::string row = htmlCell("th", rowHeading, " scope=\"row\"");
    for (const FigureColumn& c : columns) row += htmlCell("td", figureText(c, counts));
    return htmlCell("tr", row);
}

// An empty caption leaves out the caption element. The wide class is what the style sheet uses to
// shrink the type.
std::string figureTable(const std::string& caption, const std::string& lead, std::span<const FigureColumn> columns,
                        const std::string& rows) {
    return "<div class=\"wide\"><table>" + (caption.empty() ? "" : "<caption>" + caption + "</caption>") +
           "<thead>" + figureHeadingRows(lead, columns) + "</thead><tbody>" + rows + "</tbody></table></div>";
}

std::string legendSection(bool teamRow) {
    std::string entries;
    for (const LegendEntry& e : legendEntries) {
        if (!teamRow && e.term == "Team row") continue;
        entries += htmlCell("dt", htmlEscape(e.term)) + htmlCell("dd", htmlEscape(e.meaning));
    }
    return "<section id=\"legend\" class=\"legend\"><h2>How to read this page</h2><dl>" + entries + "</dl></section>";
}

// Only the last extension counts, compared in lower case: "Report.HTML" and "a.htm" pass, while
// "a.html.bak" and a name without a dot fail.
bool isPageName(const std::string& path) {
    std::string ext = std::filesystem::path(path).extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext == ".html" || ext == ".htm";
}

// The file layer is pointed at the page's folder for the replace and back.
int writeReportPage(Files& files, const std::string& path, const std::string& html) {
    const std::filesystem::path page(path);
    const std::string folder = files.directory();
    // A bare file name such as "report.html" has no parent part, so the current folder "." is
    // used.
    files.setDirectory(page.has_parent_path() ? page.parent_path().string() : ".");
    const std::string name = page.filename().string();
    // For example, "report.html" is first written as ".report.html.tmp" in the same folder.
    const std::string temp = "." + name + ".tmp";
    bool renameFailed = false;
    int code = files.replace(name, temp, std::vector<uint8_t>(html.begin(), html.end()), &renameFailed);
    // When replace reports that the rename failed, the temporary file is erased so that no stray
    // copy is left beside the page.
    if (renameFailed) files.erase(temp);
    // Restored on every outcome, so the caller's Files object is back where it was.
    files.setDirectory(folder);
    return code;
}

// Each key is appended to the player's anchor to form a chart id, so the three keys must differ.
const std::array<RatioKind, 3> playerRatioKinds = {{
    {"Kill Pct", "k", stat::killsMade, stat::killsAttempted, "#b03a2e"},
    {"Reception Pct", "r", stat::receptionsMade, stat::receptionsAttempted, "#1f618d"},
    {"Serve Pct", "s", stat::servesIn, totalServesCounter, "#1e8449"},
}};

// A match with no attempts gets an empty point, which draws as a gap, but it still gets a label.
// This keeps points and labels the same length and aligned by index.
RatioChart ratioChartOf(const std::string& id, const RatioKind& kind, const std::vector<const MatchRecord*>& matches,
                        const Counts& total, std::string (*labelOf)(const MatchRecord&)) {
    // Fields are filled in declaration order; starts stays empty and plotWidth keeps its default
    // of 250.
    RatioChart chart{id, std::string(kind.title), std::string(kind.colour), {}, 0, {}, {}};
    for (const MatchRecord* m : matches) {
        Counts c = countsOf(statLineFromRecord(*m));
        int attempted = c[static_cast<size_t>(kind.attempted)];
        if (attempted == 0)
            chart.points.push_back(std::nullopt);
        else
            chart.points.push_back(static_cast<int>(ratioThousandths(c[static_cast<size_t>(kind.made)], attempted)));
        chart.labels.push_back(labelOf(*m));
    }
    // The dashed line comes from the totals passed in, not from the points, so matches without
    // attempts do not pull it down.
    chart.seasonThousandths = static_cast<int>(
        ratioThousandths(total[static_cast<size_t>(kind.made)], total[static_cast<size_t>(kind.attempted)]));
    return chart;
}

}  // namespace ct
