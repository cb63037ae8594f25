/*
 * Builds one self-contained HTML page for a season: a table of every player's season totals, team
 * totals with leader charts, the year-to-date record tables, and an article per player with
 * match-by-match ratio charts. seasonReportHtml joins these sections in that order.
 * writeSeasonReport checks the file name, reads the team folder, gets the record table (read from
 * its file for the current season, rebuilt for any other), builds the page and hands it to
 * writePage. The page is built by string concatenation, and names pass through htmlEscape before
 * they go in.
 */
#include "cli/season_report.h"

#include <algorithm>
#include <array>
#include <filesystem>

#include "data/setup.h"
#include "platform/files.h"
#include "cli/records_rebuild.h"
#include "stats/stat_line.h"
#include "cli/export_csv.h"
#include "cli/report_charts.h"
#include "cli/team_figures.h"

namespace ct {

namespace {

// Embedded in the page's style element so the report needs no other file. The .sub, .wide,
// .records, .charts, .player and .name classes are the ones the builders below emit. The print
// rules hide the navigation and keep a player's article from splitting across pages.
constexpr const char* styleSheet = R"(
body{font-family:system-ui,sans-serif;margin:1.5em auto;max-width:80em;padding:0 1em;color:#1b1b1b;background:#fff}
h1{margin:0}h2{border-bottom:2px solid #1f3a5f;padding-bottom:.2em;margin-top:1.6em}h3{margin:.3em 0}
.sub{margin:.2em 0 1em;color:#444}
table{border-collapse:collapse;font-variant-numeric:tabular-nums;margin:.4em 0;font-size:.85em}
th,td{border:1px solid #bbb;padding:.15em .45em;text-align:right}
th[scope=row],.name{text-align:left;white-space:nowrap}thead th{background:#e8edf3;vertical-align:bottom;text-align:center}
caption{text-align:left;font-weight:bold;padding:.2em 0}
.wide{overflow-x:auto}
.records{display:flex;flex-wrap:wrap;gap:0 1.5em;align-items:flex-start}.records table{min-width:20em}
.charts{display:flex;flex-wrap:wrap;gap:.5em 1.5em;align-items:flex-start}
figure{margin:.3em 0}figcaption{font-size:.9em;color:#444}
svg text{font-size:11px;fill:#333}
.axis path{fill:none;stroke:#777;stroke-width:1}
.line{fill:none;stroke-width:1.6;vector-effect:non-scaling-stroke;stroke-linejoin:round}
.marks path{stroke-width:5;stroke-linecap:round;vector-effect:non-scaling-stroke}
.season{stroke:#999;stroke-dasharray:4 3;stroke-width:1;vector-effect:non-scaling-stroke}
.player{break-inside:avoid;page-break-inside:avoid;border-top:1px solid #ccc;margin-top:1em}
nav ul{columns:4 12em;padding-left:1.2em}
@media print{body{margin:0;max-width:none}nav{display:none}h2{break-after:avoid}}
)";

// One per-match chart of a player. made and attempted are indexes into Counts, and key is appended
// to the player's anchor to form the chart's id.
struct ChartKind {
    std::string_view title;
    std::string_view key;
    int made;
    int attempted;
    std::string_view colour;
};

// Serve Pct divides servesIn by totalServesCounter, not by a stat:: attempted counter as the other
// two do.
constexpr std::array<ChartKind, 3> playerCharts = {{
    {"Kill Pct", "k", stat::killsMade, stat::killsAttempted, "#b03a2e"},
    {"Reception Pct", "r", stat::receptionsMade, stat::receptionsAttempted, "#1f618d"},
    {"Serve Pct", "s", stat::servesIn, totalServesCounter, "#1e8449"},
}};

struct LeaderKind {
    std::string_view title;
    int counter;
};

// Each kind yields one leaders chart, ranked by that counter of each player's season total.
constexpr std::array<LeaderKind, 7> leaderKinds = {{
    {"Kills", stat::killsMade},
    {"Aces", stat::aces},
    {"Points on serve", stat::points},
    {"Blocks", stat::blocksMade},
    {"Serve receptions", stat::receptionsMade},
    {"Digs", stat::digsMade},
    {"Dinks", stat::dinksMade},
}};
// A leaders chart keeps at most this many players, after sorting.
constexpr size_t leadersShown = 5;

// Wraps content in a tag without escaping anything, so callers escape text first. Attributes are
// pasted right after the tag name, which is why every caller starts them with a space.
std::string cell(const std::string& tag, const std::string& content, const std::string& attributes = "") {
    return "<" + tag + attributes + ">" + content + "</" + tag + ">";
}

// Two heading rows: a group over its columns' short labels, an ungrouped
// column over both rows.
template <size_t N>
std::string headingRows(const std::string& lead, const std::array<FigureColumn, N>& columns) {
    const std::string both = " rowspan=\"2\" scope=\"col\"";
    std::string groups = cell("th", lead, both), labels;
    // Only consecutive columns with the same group merge. For columns A (no group), B and C (group
    // g), D (group h), the top row is lead, A spanning both rows, g with colspan 2, h with colspan
    // 1, and the second row is B, C, D. The lead text is inserted unescaped.
    for (size_t i = 0; i < N;) {
        const FigureColumn& c = columns[i];
        if (c.group.empty()) {
            groups += cell("th", htmlEscape(c.label), both);
            ++i;
            continue;
        }
        // The span is at least 1, because columns[i] matches its own group, so i always advances.
        size_t span = 0;
        for (; i + span < N && columns[i + span].group == c.group; ++span)
            labels += cell("th", htmlEscape(columns[i + span].label), " scope=\"col\"");
        groups += cell("th", htmlEscape(c.group), " colspan=\"" + std::to_string(span) + "\" scope=\"colgroup\"");
        i += span;
    }
    return cell("tr", groups) + cell("tr", labels);
}

// One data cell per column, in array order, so the row lines up with headingRows of the same
// array. The row heading is inserted as given, so callers escape it.
template <size_t N>
std::string figureRow(const std::string& rowHeading, const std::array<FigureColumn, N>& columns, const Counts& counts) {
    std::string row = cell("th", rowHeading, " scope=\"row\"");
    for (const FigureColumn& c : columns) row += cell("td", figureText(c, counts));
    return cell("tr", row);
}

// The same text serves as the article's id, the navigation link's target and the prefix of that
// player's chart ids.
std::string playerAnchor(const PlayerMatches& p) { return "p" + htmlEscape(utf8Text(p.entry.id)); }

// Lists every roster player, including those with no match in the season; playersSection filters
// them out instead.
std::string summarySection(const TeamFolder& team, int season) {
    std::string rows;
    for (const PlayerMatches& p : team.players)
        rows += figureRow(htmlEscape(utf8Text(p.entry.name)), summaryColumns, countsOf(seasonTotal(p, season)));
    return "<section id=\"summary\"><h2>Season summary</h2><div class=\"wide\"><table><caption>Every player's "
           "totals in the season " + seasonLabel(season) + "</caption><thead>" + headingRows("Name", summaryColumns) +
           "</thead><tbody>" + rows + "</tbody></table></div></section>";
}

// Only players with a positive total enter the chart. stable_sort by descending value keeps roster
// order among ties: totals 7, 9, 7 become 9 (second player), then 7 (first), then 7 (third). The
// index makes the chart ids lead0 to lead6.
std::string leadersFigure(const TeamFolder& team, int season, const LeaderKind& kind, size_t index) {
    LeaderChart chart{"lead" + std::to_string(index), std::string(kind.title), "#6c3483", {}};
    for (const PlayerMatches& p : team.players) {
        int value = seasonTotal(p, season)[kind.counter];
        if (value > 0) chart.leaders.push_back({utf8Text(p.entry.name), value});
    }
    std::stable_sort(chart.leaders.begin(), chart.leaders.end(),
                     [](const Leader& a, const Leader& b) { return a.value > b.value; });
    if (chart.leaders.size() > leadersShown) chart.leaders.resize(leadersShown);
    return "<figure>" + leaderChartSvg(chart) + "</figure>";
}

// One leaders chart per leader kind, followed by a single team row with an empty lead heading.
std::string teamSection(const TeamFolder& team, int season) {
    std::string leaders;
    for (size_t i = 0; i < leaderKinds.size(); ++i) leaders += leadersFigure(team, season, leaderKinds[i], i);
    return "<section id=\"team\"><h2>Team totals</h2><div class=\"wide\"><table><caption>All players together"
           "</caption><thead>" + headingRows("", statisticsColumns) + "</thead><tbody>" +
           figureRow("Team", statisticsColumns, teamSeasonCounts(team, season)) +
           "</tbody></table></div><h3>Leaders</h3><div class=\"charts\">" + leaders + "</div></section>";
}

// c is a 1-based category number, hence the c - 1. Each standing's place is likewise 1-based into
// the category's places.
std::string recordTable(const TeamRecordTable& table, int c) {
    const RecordCategory& category = table.categories[static_cast<size_t>(c - 1)];
    std::string rows;
    for (const RecordStanding& s : recordStandings(category)) {
        const RecordEntry& e = category.places[static_cast<size_t>(s.place - 1)];
        std::string value = recordValueText(recordTitle(table, c).kind, e.value);
        rows += cell("tr", cell("td", std::to_string(s.standing)) +
                               cell("th", htmlEscape(utf8Text(e.name.text())), " scope=\"row\"") +
                               cell("td", value.substr(value.find_first_not_of(' '))));
    }
    // A category with no standings gets one placeholder row spanning the three columns.
    if (rows.empty()) rows = cell("tr", cell("td", "No record yet", " colspan=\"3\" class=\"name\""));
    return "<table><caption>" + htmlEscape(recordTitle(table, c).title) +
           "</caption><thead><tr><th scope=\"col\">No.</th><th scope=\"col\">Name</th><th scope=\"col\">Value</th>"
           "</tr></thead><tbody>" + rows + "</tbody></table>";
}

// Categories are numbered from 1 to categoryCount, matching recordTable's 1-based index.
std::string recordsSection(const TeamRecordTable& yearToDate, int season) {
    std::string tables;
    for (int c = 1; c <= categoryCount(yearToDate); ++c) tables += recordTable(yearToDate, c);
    return "<section id=\"records\"><h2>Year-to-date records " + seasonLabel(season) +
           "</h2><div class=\"records\">" + tables + "</div></section>";
}

// One point per match of the season, in the order of p.matches. A match with no attempts gives an
// empty point rather than zero.
std::string ratioFigure(const PlayerMatches& p, int season, const ChartKind& kind) {
    RatioChart chart{playerAnchor(p) + std::string(kind.key), std::string(kind.title), std::string(kind.colour), {}, 0};
    for (const MatchRecord& m : p.matches) {
        if (m.season != season) continue;
        Counts c = countsOf(statLineFromRecord(m));
        int attempted = c[static_cast<size_t>(kind.attempted)];
        if (attempted == 0)
            chart.points.push_back(std::nullopt);
        else
            chart.points.push_back(static_cast<int>(ratioThousandths(c[static_cast<size_t>(kind.made)], attempted)));
    }
    // The dashed season line uses the ratio of the summed counts, not the mean of the match
    // ratios. For example, 3 of 4 and 1 of 6 give 4 of 10.
    Counts total = countsOf(seasonTotal(p, season));
    chart.seasonThousandths =
        static_cast<int>(ratioThousandths(total[static_cast<size_t>(kind.made)], total[static_cast<size_t>(kind.attempted)]));
    return "<figure>" + ratioChartSvg(chart) + "<figcaption>" + htmlEscape(kind.title) +
           " by match; dashed: the season's</figcaption></figure>";
}

std::string playerSection(const PlayerMatches& p, int season) {
    std::string name = htmlEscape(utf8Text(p.entry.name));
    std::string charts;
    for (const ChartKind& kind : playerCharts) charts += ratioFigure(p, season, kind);
    // The article's id is playerAnchor, so the links built in playersSection land on it.
    return "<article class=\"player\" id=\"" + playerAnchor(p) + "\"><h3>" + name + " <small>No. " +
           htmlEscape(utf8Text(p.entry.id)) + "</small></h3><div class=\"wide\"><table><thead>" +
           headingRows("", statisticsColumns) + "</thead><tbody>" +
           figureRow("Season", statisticsColumns, countsOf(seasonTotal(p, season))) +
           "</tbody></table></div><div class=\"charts\">" + charts + "</div></article>";
}

std::string playersSection(const TeamFolder& team, int season) {
    std::string links, sections;
    for (const PlayerMatches& p : team.players) {
        // Players without a match in the season get neither a link nor an article.
        if (!hasMatchesIn(p, season)) continue;
        links += "<li><a href=\"#" + playerAnchor(p) + "\">" + htmlEscape(utf8Text(p.entry.name)) + "</a></li>";
        sections += playerSection(p, season);
    }
    // When no player qualifies, a notice stands in for the articles, and the navigation list is
    // omitted because links is empty.
    if (sections.empty()) sections = "<p>No player has a match in this season.</p>";
    return "<section id=\"players\"><h2>Players</h2>" + (links.empty() ? "" : "<nav><ul>" + links + "</ul></nav>") +
           sections + "</section>";
}

// The page replaces the file through a temporary beside it, as the data
// files are replaced; the file layer is pointed at the page's folder for it.
int writePage(Files& files, const std::string& path, const std::string& html) {
    const std::filesystem::path page(path);
    // The file layer resolves names against its directory. The caller's directory is saved here so
    // it can be restored afterwards.
    const std::string folder = files.directory();
    // A bare file name has no parent path, so the page goes into the current directory.
    files.setDirectory(page.has_parent_path() ? page.parent_path().string() : ".");
    const std::string name = page.filename().string();
    // The temporary sits next to the page: "report.html" is staged as ".report.html.tmp".
    const std::string temp = "." + name + ".tmp";
    bool renameFailed = false;
    int code = files.replace(name, temp, std::vector<uint8_t>(html.begin(), html.end()), &renameFailed);
    // A failed rename leaves the staged temporary behind, so it is removed.
    if (renameFailed) files.erase(temp);
    // The directory is restored on success and failure alike, before the code is returned.
    files.setDirectory(folder);
    return code;
}

// The extension comparison ignores case: "Report.HTM" passes, and "report.html.bak" fails because
// its extension is ".bak".
bool isPageName(const std::string& path) {
    std::string ext = std::filesystem::path(path).extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext == ".html" || ext == ".htm";
}

}  // namespace

// An empty team name falls back to "Season report" as the heading. The player count covers the
// whole roster, not only the players active in this season.
std::string seasonReportHtml(const TeamFolder& team, int season, const TeamRecordTable& yearToDate) {
    std::string name = htmlEscape(utf8Text(team.teamName));
    std::string heading = name.empty() ? "Season report" : name;
    std::string html = "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
                       "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\"><title>" +
                       heading + " " + seasonLabel(season) + " season report</title><style>" + styleSheet +
                       "</style></head><body><header><h1>" + heading + "</h1><p class=\"sub\">Volleyball season " +
                       seasonLabel(season) + " &middot; " + std::to_string(team.players.size()) +
                       " players on the roster</p></header><main>";
    html += summarySection(team, season);
    html += teamSection(team, season);
    html += recordsSection(yearToDate, season);
    html += playersSection(team, season);
    return html + "</main></body></html>\n";
}

// Returns 0 on success and 1 after printing any failure to err. Nothing is written unless every
// read succeeded.
int writeSeasonReport(Files& files, const std::string& path, std::optional<int> season, std::FILE* out,
                      std::FILE* err) {
    if (!isPageName(path)) {
        std::fprintf(err, "court-tally: the report's file name must end in .html\n");
        return 1;
    }
    TeamFolder team;
    TeamRecordTable yearToDate;
    std::string problem = readTeamFolder(files, team);
    // Without a chosen season, the folder's current season is used.
    int chosen = season.value_or(team.currentSeason);
    // The year-to-date file is read only when the report is for the current season. A problem from
    // reading the folder or the records stops the command before any page is built.
    if (problem.empty() && chosen == team.currentSeason)
        problem = readRecordTable(files, RecordTableKind::yearToDate, yearToDate);
    else if (problem.empty())
        yearToDate = rebuiltYearToDate(team, chosen);  // the file keeps the current season only
    if (!problem.empty()) {
        std::fprintf(err, "court-tally: %s; no report was written\n", problem.c_str());
        return 1;
    }
    std::string html = seasonReportHtml(team, chosen, yearToDate);
    // writePage gives a nonzero code on failure, and that code is reported.
    if (int code = writePage(files, path, html)) {
        std::fprintf(err, "court-tally: %s could not be written (error %d)\n", path.c_str(), code);
        return 1;
    }
    // The byte count is the size of the HTML text written.
    std::fprintf(out, "Wrote the %s season report to %s (%zu bytes).\n", seasonLabel(chosen).c_str(), path.c_str(),
                 html.size());
    return 0;
}

}  // namespace ct
