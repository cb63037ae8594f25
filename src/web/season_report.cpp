/*
 * Builds the season report page and runs the command that writes it. writeSeasonReport checks the
 * destination and reads the team folder. It picks the season (the current one unless one is given)
 * and gets that season's year-to-date record table, either stored or rebuilt. It refuses a season
 * with no matches, then has seasonReportHtml put together the summary, team totals with leader
 * charts, records, player sections and legend, and saves the page. Names, ids and the team name
 * pass through utf8Text and htmlEscape before they enter the HTML. Each failure prints one line to
 * err and returns 1; success prints the page's size to out and returns 0.
 */
#include "web/season_report.h"

#include <algorithm>
#include <array>
#include <map>

#include "data/setup.h"
#include "platform/files.h"
#include "team/rebuilt_records.h"
#include "stats/stat_line.h"
#include "web/report_charts.h"
#include "web/report_destination.h"
#include "web/report_page.h"
#include "base/text.h"
#include "team/team_figures.h"

namespace ct {

namespace {

// Declared ahead because teamSection uses it; it is defined in a later anonymous-namespace block.
TeamGames teamGames(const TeamFolder& team, int season);

struct LeaderKind {
    std::string_view title;
    int counter;
};

// The charts appear in this order. Each one's position here also forms its id, lead0 to lead6.
constexpr std::array<LeaderKind, 7> leaderKinds = {{
    {"Kills", stat::killsMade},
    {"Aces", stat::aces},
    {"Points on serve", stat::points},
    {"Blocks", stat::blocksMade},
    {"Serve receptions", stat::receptionsMade},
    {"Digs", stat::digsMade},
    {"Dinks", stat::dinksMade},
}};
// A leader chart shows at most this many players. Players beyond the fifth who tie with the fifth
// are counted in moreTied, and the rest are dropped.
constexpr size_t leadersShown = 5;

// Appended, not "p" + text: g++ 12 warns falsely (-Wrestrict) on that form at -O3.
std::string playerAnchor(const PlayerMatches& p) { return std::string("p").append(htmlEscape(utf8Text(p.entry.id))); }

// Every roster player gets a row, including those with no match in the season; playersSection
// skips such players.
std::string summarySection(const TeamFolder& team, int season) {
    std::string rows;
    for (const PlayerMatches& p : team.players)
        rows += figureRow(htmlEscape(utf8Text(p.entry.name)), summaryColumns, countsOf(seasonTotal(p, season)));
    return "<section id=\"summary\"><h2>Season summary</h2>" +
           figureTable("Every player's totals in the season " + seasonLabel(season), "Name", summaryColumns, rows) +
           "</section>";
}

// Only players with a positive total are ranked, so a category nobody scored in gives an empty
// chart. stable_sort keeps roster order among equal values. For example, the values 12, 9, 9, 9,
// 7, 7, 7, 5 leave 7 in fifth place; the sixth and seventh are also 7, so moreTied is 2 and the 5
// is dropped without mention.
std::string leadersFigure(const TeamFolder& team, int season, const LeaderKind& kind, size_t index) {
    // The fields left out keep their defaults, so moreTied starts at 0.
    LeaderChart chart{"lead" + std::to_string(index), std::string(kind.title), "#6c3483", {}};
    for (const PlayerMatches& p : team.players) {
        int value = seasonTotal(p, season)[kind.counter];
        if (value > 0) chart.leaders.push_back({utf8Text(p.entry.name), value});
    }
    std::stable_sort(chart.leaders.begin(), chart.leaders.end(),
                     [](const Leader& a, const Leader& b) { return a.value > b.value; });
    if (chart.leaders.size() > leadersShown) {
        // A tie at the last place is told, not cut off unseen.
        const int last = chart.leaders[leadersShown - 1].value;
        chart.moreTied = static_cast<int>(std::count_if(chart.leaders.begin() + leadersShown, chart.leaders.end(),
                                                        [last](const Leader& l) { return l.value == last; }));
        chart.leaders.resize(leadersShown);
    }
    return "<figure>" + leaderChartSvg(chart) + "</figure>";
}

std::string teamSection(const TeamFolder& team, int season) {
    std::string leaders;
    for (size_t i = 0; i < leaderKinds.size(); ++i) leaders += leadersFigure(team, season, leaderKinds[i], i);
    TeamGames played = teamGames(team, season);
    Counts counts = teamSeasonCounts(team, season);
    // Summing the players' games would count a match once for each player in it, so the team's
    // games come from teamGames instead.
    counts[stat::games] = played.games;
    // The singular is used only when exactly one match was played.
    std::string matches = std::to_string(played.matches) + (played.matches == 1 ? " match" : " matches");
    return "<section id=\"team\"><h2>Team totals</h2>" +
           figureTable("All players together: " + matches + " of " + std::to_string(played.games) +
                           " games (each date and opponent once); the other figures are the players' sums",
                       "", statisticsColumns, figureRow("Team", statisticsColumns, counts)) +
           "<h3>Leaders</h3><div class=\"charts\">" + leaders + "</div></section>";
}

// Categories are numbered from 1, hence c - 1. Each standing carries two numbers: a 1-based place
// that indexes category.places, and the standing shown in the No. column.
std::string recordTable(const TeamRecordTable& table, int c) {
    const RecordCategory& category = table.categories[static_cast<size_t>(c - 1)];
    std::string rows;
    for (const RecordStanding& s : recordStandings(category)) {
        const RecordEntry& e = category.places[static_cast<size_t>(s.place - 1)];
        std::string value = recordValueText(recordTitle(table, c).kind, e.value);
        rows += htmlCell("tr", htmlCell("td", std::to_string(s.standing)) +
                               htmlCell("th", htmlEscape(utf8Text(e.name.text())), " scope=\"row\"") +
                               htmlCell("td", value.substr(value.find_first_not_of(' '))));
    }
    // A percentage category explains an empty table by the 20-attempt minimum, the same rule the
    // legend's Records entry states. The message cell spans all three columns.
    const std::string none = recordTitle(table, c).measure.percent ? "No record yet (it needs more than 20 attempts)"
                                                                   : "No record yet";
    if (rows.empty()) rows = htmlCell("tr", htmlCell("td", none, " colspan=\"3\" class=\"name\""));
    return "<table><caption>" + htmlEscape(recordTitle(table, c).title) +
           "</caption><thead><tr><th scope=\"col\">No.</th><th scope=\"col\">Name</th><th scope=\"col\">Value</th>"
           "</tr></thead><tbody>" + rows + "</tbody></table>";
}

std::string recordsSection(const TeamRecordTable& yearToDate, int season) {
    std::string tables;
    // The tables follow category numbers 1 to categoryCount, and the records class lets them wrap
    // side by side.
    for (int c = 1; c <= categoryCount(yearToDate); ++c) tables += recordTable(yearToDate, c);
    return "<section id=\"records\"><h2>Year-to-date records " + seasonLabel(season) +
           "</h2><div class=\"records\">" + tables + "</div></section>";
}

// Uses the first five characters of the match's date text as its label on the chart axis.
std::string monthAndDay(const MatchRecord& m) { return std::string(m.date.text().substr(0, 5)); }

// Keeps only this season's matches, in the order they stand in p.matches. The chart id joins the
// player's anchor and the kind's key: anchor "p7" with key "k" gives "p7k", which is unique per
// player and kind.
std::string ratioFigure(const PlayerMatches& p, int season, const RatioKind& kind) {
    std::vector<const MatchRecord*> matches;
    for (const MatchRecord& m : p.matches)
        if (m.season == season) matches.push_back(&m);
    RatioChart chart = ratioChartOf(playerAnchor(p) + std::string(kind.key), kind, matches,
                                    countsOf(seasonTotal(p, season)), monthAndDay);
    return "<figure>" + ratioChartSvg(chart) + "<figcaption>" + htmlEscape(kind.title) +
           " in each match; dashed: the whole season's</figcaption></figure>";
}

// A player's page is often handed out on its own: printed, it says whose
// and which season it is.
std::string playerSection(const PlayerMatches& p, int season, const std::string& pageHead) {
    std::string name = htmlEscape(utf8Text(p.entry.name));
    std::string charts;
    for (const RatioKind& kind : playerRatioKinds) charts += ratioFigure(p, season, kind);
    // The style sheet hides the page-head paragraph on screen and shows it in print. There, each
    // player's article after the first starts a new page.
    return "<article class=\"player\" id=\"" + playerAnchor(p) + "\"><p class=\"page-head\">" + pageHead +
           "</p><h3>" + name + " <small>No. " +
           htmlEscape(utf8Text(p.entry.id)) + "</small></h3>" +
           figureTable("", "", statisticsColumns,
                       figureRow("Season", statisticsColumns, countsOf(seasonTotal(p, season)))) +
           "<div class=\"charts\">" + charts + "</div></article>";
}

// Players with no match in the season get neither a link nor a section. When none qualify, the nav
// is left out and one sentence stands in for the sections.
std::string playersSection(const TeamFolder& team, int season) {
    const std::string teamName = htmlEscape(utf8Text(team.teamName));
    // pageHead is built once and repeated in every article; without a team name it holds only the
    // season.
    const std::string pageHead = (teamName.empty() ? "" : teamName + " &middot; ") + "Season " + seasonLabel(season);
    std::string links, sections;
    for (const PlayerMatches& p : team.players) {
        if (!hasMatchesIn(p, season)) continue;
        links += "<li><a href=\"#" + playerAnchor(p) + "\">" + htmlEscape(utf8Text(p.entry.name)) + "</a></li>";
        sections += playerSection(p, season, pageHead);
    }
    if (sections.empty()) sections = "<p>No player has a match in this season.</p>";
    return "<section id=\"players\"><h2>Players</h2>" + (links.empty() ? "" : "<nav><ul>" + links + "</ul></nav>") +
           sections + "</section>";
}

}  // namespace

namespace {

// A match is keyed by its date text and opponent text. Records of the same match from different
// players collapse into one entry, which keeps the most games any of them played. For example, 3
// games for one player and 4 for another on the same date against the same opponent give 1 match
// of 4 games. The string_view keys point into team's records, which outlive this map.
TeamGames teamGames(const TeamFolder& team, int season) {
    std::map<std::pair<std::string_view, std::string_view>, int> games;
    for (const PlayerMatches& p : team.players)
        for (const MatchRecord& m : p.matches) {
            if (m.season != season) continue;
            int& most = games[{m.date.text(), m.opponent.text()}];
            most = std::max<int>(most, m.games);
        }
    TeamGames played{static_cast<int>(games.size()), 0};
    for (const auto& match : games) played.games += match.second;
    return played;
}

}  // namespace

namespace {

// Sections are appended in the order the page shows them, and the legend includes the team-row
// entry because this page has a team row. Without a team name, the heading falls back to "Season
// report".
std::string seasonReportHtml(const TeamFolder& team, int season, const TeamRecordTable& yearToDate) {
    std::string name = htmlEscape(utf8Text(team.teamName));
    std::string heading = name.empty() ? "Season report" : name;
    std::string html = pageStart(heading + " " + seasonLabel(season) + " season report", heading,
                                 "Volleyball season " + seasonLabel(season) + " &middot; " +
                                     std::to_string(team.players.size()) + " players on the roster");
    html += summarySection(team, season);
    html += teamSection(team, season);
    html += recordsSection(yearToDate, season);
    html += playersSection(team, season);
    html += legendSection(true);
    return html + "</main></body></html>\n";
}

}  // namespace

int writeSeasonReport(Files& files, const std::string& path, std::optional<int> season, std::FILE* out,
                      std::FILE* err) {
    // Checked before the folder is read, so a bad destination costs nothing.
    if (std::string problem = reportDestinationProblem(path); !problem.empty()) {
        std::fprintf(err, "court-tally: %s; no report was written\n", shownText(problem).c_str());
        return 1;
    }
    TeamFolder team;
    TeamRecordTable yearToDate;
    std::string problem = readTeamFolder(files, team);
    int chosen = season.value_or(team.currentSeason);
    // For the current season the stored year-to-date table is read; any other season's table is
    // rebuilt from the team's matches. Neither happens if reading the folder failed.
    if (problem.empty() && chosen == team.currentSeason)
        problem = readRecordTable(files, RecordTableKind::yearToDate, yearToDate);
    else if (problem.empty())
        yearToDate = rebuiltYearToDate(team, chosen);  // the file keeps the current season only
    if (!problem.empty()) {
        std::fprintf(err, "court-tally: %s; no report was written\n", shownText(problem).c_str());
        return 1;
    }
    // A page of zeros would pass for a season played.
    if (teamGames(team, chosen).matches == 0) {
        std::fprintf(err, "court-tally: the season %s has no matches; no report was written\n",
                     seasonLabel(chosen).c_str());
        return 1;
    }
    std::string html = seasonReportHtml(team, chosen, yearToDate);
    // This problem shadows the outer one. The message from saveReportPage already names the path.
    if (std::string problem = saveReportPage(files, path, html); !problem.empty()) {
        std::fprintf(err, "court-tally: %s\n", shownText(problem).c_str());
        return 1;
    }
    // Paths go through shownText before printing, like every problem message above. %zu matches
    // the size_t from html.size().
    std::fprintf(out, "Wrote the %s season report to %s (%zu bytes).\n", seasonLabel(chosen).c_str(), shownText(path).c_str(),
                 html.size());
    return 0;
}

}  // namespace ct
