/*
 * Builds a player's career page as one HTML string and writes it for the career-report command.
 * writeCareerReport checks the destination, reads the team folder and both record tables, and
 * finds the player by ID. careerReportHtml then joins the page start, the season-by-season and
 * career tables, the player's record places, the match charts when any season is on file, and the
 * legend. One season order (80-99 before 00-79) drives both the tables and the charts' season
 * starts. Every failure prints one message to the error stream and returns 1.
 */
#include "web/career_report.h"

#include <algorithm>

#include "web/report_charts.h"
#include "web/report_destination.h"
#include "web/report_page.h"
#include "base/text.h"
#include "team/team_figures.h"
#include "data/setup.h"
#include "stats/stat_line.h"

namespace ct {

namespace {

// Wide enough that two charts still stand side by side in a 1280-pixel window.
constexpr int careerPlotWidth = 520;

// The seasons in the order they were played: 80-99 before 00-79.
int seasonOrder(int season) { return (season + 20) % 100; }

// Each season appears once however many matches it holds, and the list is sorted by seasonOrder.
// Example: matches in seasons 1, 98 and 1 give {98, 1}, since 98 maps to 18 and 1 maps to 21.
std::vector<int> seasonsPlayed(const PlayerMatches& p) {
    std::vector<int> seasons;
    for (const MatchRecord& m : p.matches)
        if (std::find(seasons.begin(), seasons.end(), m.season) == seasons.end()) seasons.push_back(m.season);
    std::sort(seasons.begin(), seasons.end(), [](int a, int b) { return seasonOrder(a) < seasonOrder(b); });
    return seasons;
}

// Each season's counts fill one row in both tables. The closing Career row comes from the lifetime
// total, not from adding up the rows shown.
std::string seasonsSection(const PlayerMatches& p, const std::vector<int>& seasons) {
    std::string summary, statistics;
    for (int season : seasons) {
        Counts counts = countsOf(seasonTotal(p, season));
        summary += figureRow(seasonLabel(season), summaryColumns, counts);
        statistics += figureRow(seasonLabel(season), statisticsColumns, counts);
    }
    Counts career = countsOf(lifetimeTotal(p));
    summary += figureRow("Career", summaryColumns, career);
    statistics += figureRow("Career", statisticsColumns, career);
    return "<section id=\"seasons\"><h2>Season by season</h2>" +
           figureTable("The player's totals in each season played", "Season", summaryColumns, summary) +
           "</section><section id=\"career\"><h2>Career totals</h2>" +
           figureTable("Every season's figures and percentages, and the whole career's", "Season",
                       statisticsColumns, statistics) +
           "</section>";
}

// One row of the records table: which table, the category title, the place as shown, the value
// text and the season the place belongs to.
struct RecordPlace {
    std::string table;
    std::string category;
    int standing;
    std::string value;
    std::string season;
};

void addPlaces(const TeamRecordTable& table, const std::string& id, const std::string& currentSeason,
               std::vector<RecordPlace>& places) {
    // A table whose entries carry season labels is treated as the lifetime table; the year-to-date
    // table uses the current season passed in.
    const bool lifetime = hasSeasonLabels(table);
    for (int c = 1; c <= categoryCount(table); ++c) {
        const RecordCategory& category = table.categories[static_cast<size_t>(c - 1)];
        // Each standing names a 1-based place in category.places, and only the places held by this
        // ID are kept.
        for (const RecordStanding& s : recordStandings(category)) {
            const RecordEntry& e = category.places[static_cast<size_t>(s.place - 1)];
            if (e.idNumber.text() != id) continue;
            std::string value = recordValueText(recordTitle(table, c).kind, e.value);
            std::string title(recordTitle(table, c).title);
            std::string season = lifetime ? utf8Text(e.seasonLabel.text()) : currentSeason;
            // In the lifetime table only season categories keep the entry's own season label; the
            // other categories cover the whole career and are shown as "career".
            if (lifetime && !isSeasonCategory(table, c)) season = "career";
            if (isSeasonCategory(table, c)) title += " - season";
            // Leading blanks are cut. For a value made only of blanks, find_first_not_of gives
            // npos, min turns that into the size, and the result is an empty string.
            places.push_back({lifetime ? "Lifetime" : "Year to date", title, s.standing,
                              value.substr(std::min(value.size(), value.find_first_not_of(' '))), season});
        }
    }
}

std::string recordsSection(const TeamFolder& team, const PlayerMatches& p, const TeamRecordTable& yearToDate,
                           const TeamRecordTable& lifetime) {
    std::vector<RecordPlace> places;
    const std::string id(p.entry.id);
    // Year-to-date places come first, then lifetime places, each in category order.
    addPlaces(yearToDate, id, seasonLabel(team.currentSeason), places);
    addPlaces(lifetime, id, "", places);
    std::string rows;
    for (const RecordPlace& r : places)
        rows += htmlCell("tr", htmlCell("td", r.table, " class=\"name\"") +
                                   htmlCell("th", htmlEscape(r.category), " scope=\"row\"") +
                                   htmlCell("td", std::to_string(r.standing)) + htmlCell("td", htmlEscape(r.value)) +
                                   htmlCell("td", htmlEscape(r.season)));
    // With no places at all, the table still gets one row spanning its five columns.
    if (rows.empty()) rows = htmlCell("tr", htmlCell("td", "No place in the team records", " colspan=\"5\" class=\"name\""));
    return "<section id=\"records\"><h2>Team records</h2><p>The player's places in the year-to-date records (" +
           seasonLabel(team.currentSeason) + ") and the lifetime records.</p><table><thead><tr><th scope=\"col\">Records</th><th scope=\"col\">Category"
           "</th><th scope=\"col\">Place</th><th scope=\"col\">Value</th><th scope=\"col\">Season</th></tr></thead>"
           "<tbody>" + rows + "</tbody></table></section>";
}

// Passed to ratioChartOf to label each match by its date.
std::string fullDate(const MatchRecord& m) { return std::string(m.date.text()); }

std::string chartsSection(const PlayerMatches& p, const std::vector<int>& seasons) {
    std::vector<const MatchRecord*> matches;
    std::vector<RatioChart::Start> starts;
    // Matches are laid out season by season in career order, keeping their stored order within a
    // season, and a start is recorded at the index where each season's first match lands. Example:
    // two matches in 98 followed by three in 01 give starts at 0 and 2.
    for (int season : seasons)
        for (const MatchRecord& m : p.matches) {
            if (m.season != season) continue;
            if (starts.empty() || starts.back().name != seasonLabel(season))
                starts.push_back({matches.size(), seasonLabel(season)});
            matches.push_back(&m);
        }
    std::string charts;
    // Chart ids are "c" plus the escaped player ID plus each kind's key, so the charts on the page
    // do not share the ids their SVG titles and descriptions hang on.
    const std::string anchor = std::string("c").append(htmlEscape(utf8Text(p.entry.id)));
    for (const RatioKind& kind : playerRatioKinds) {
        // Every chart gets the same season starts and the wider career plot, and the lifetime
        // counts stand for the whole career.
        RatioChart chart = ratioChartOf(anchor + std::string(kind.key), kind, matches, countsOf(lifetimeTotal(p)), fullDate);
        chart.starts = starts;
        chart.plotWidth = careerPlotWidth;
        charts += "<figure>" + ratioChartSvg(chart) + "<figcaption>" + htmlEscape(kind.title) +
                  " in each match; solid lines: a season begins; dashed: the career's</figcaption></figure>";
    }
    return "<section id=\"charts\"><h2>Match by match</h2><div class=\"charts\">" + charts + "</div></section>";
}

}  // namespace

namespace {

// IDs of one to three digits get leading zeros, so "12" finds "0012". An empty, longer or
// non-numeric ID is compared as typed.
const PlayerMatches* playerWithId(const TeamFolder& team, const std::string& id) {
    std::string wanted = id;
    if (!wanted.empty() && wanted.size() < 4 && wanted.find_first_not_of("0123456789") == std::string::npos)
        wanted.insert(0, 4 - wanted.size(), '0');
    for (const PlayerMatches& p : team.players)
        if (p.entry.id == wanted) return &p;
    return nullptr;
}

}  // namespace

namespace {

std::string careerReportHtml(const TeamFolder& team, const PlayerMatches& player, const TeamRecordTable& yearToDate,
                             const TeamRecordTable& lifetime) {
    const std::string name = htmlEscape(utf8Text(player.entry.name));
    const std::string teamName = htmlEscape(utf8Text(team.teamName));
    const std::vector<int> seasons = seasonsPlayed(player);
    // The span runs from the first to the last season by seasonOrder, so a career from 98 through
    // 01 names 98 first.
    std::string played = seasons.empty() ? "no matches on file"
                         : seasons.size() == 1
                             ? "season " + seasonLabel(seasons.front())
                             : "seasons " + seasonLabel(seasons.front()) + " to " + seasonLabel(seasons.back());
    std::string html = pageStart(name + " career report", name,
                                 "No. " + htmlEscape(utf8Text(player.entry.id)) +
                                     (teamName.empty() ? "" : " &middot; " + teamName) + " &middot; " + played);
    html += seasonsSection(player, seasons);
    html += recordsSection(team, player, yearToDate, lifetime);
    // The charts section is left out when the player has no matches on file.
    if (!seasons.empty()) html += chartsSection(player, seasons);
    html += legendSection(false);
    return html + "</main></body></html>\n";
}

}  // namespace

int writeCareerReport(Files& files, const std::string& path, const std::string& id, std::FILE* out, std::FILE* err) {
    // The destination is checked before any file is read, so a bad path is reported without
    // loading the folder.
    if (std::string problem = reportDestinationProblem(path); !problem.empty()) {
        std::fprintf(err, "court-tally: %s; no report was written\n", shownText(problem).c_str());
        return 1;
    }
    TeamFolder team;
    TeamRecordTable yearToDate, lifetime;
    // Each read runs only while no problem has been found, so the first failure is the one
    // reported.
    std::string problem = readTeamFolder(files, team);
    if (problem.empty()) problem = readRecordTable(files, RecordTableKind::yearToDate, yearToDate);
    if (problem.empty()) problem = readRecordTable(files, RecordTableKind::lifetime, lifetime);
    if (!problem.empty()) {
        std::fprintf(err, "court-tally: %s; no report was written\n", shownText(problem).c_str());
        return 1;
    }
    const PlayerMatches* player = playerWithId(team, id);
    if (player == nullptr) {
        std::fprintf(err, "court-tally: no player with ID %s on the roster; no report was written\n", shownText(id).c_str());
        return 1;
    }
    std::string html = careerReportHtml(team, *player, yearToDate, lifetime);
    // The save's own message is printed as it stands, without the "no report was written" ending
    // used for the earlier failures.
    if (std::string problem = saveReportPage(files, path, html); !problem.empty()) {
        std::fprintf(err, "court-tally: %s\n", shownText(problem).c_str());
        return 1;
    }
    // The byte count is the size of the HTML string that was saved.
    std::fprintf(out, "Wrote the career report of %s to %s (%zu bytes).\n", utf8Text(player->entry.name).c_str(),
                 shownText(path).c_str(), html.size());
    return 0;
}

}  // namespace ct
