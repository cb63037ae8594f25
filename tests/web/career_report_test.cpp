// A player's career page: its figures are the statistics screen's, it
// lists the player's places in both records tables and marks the seasons.
#include "web/career_report.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>

#include "data/setup.h"
#include "stats/statistics_review.h"
#include "cli/companion_support.h"
#include "support/html_check.h"
#include "data/team.h"

namespace ct::test {
namespace {

// Counts matches that may overlap, because each search resumes one character past the last hit;
// for example, "aa" occurs twice in "aaa".
size_t occurrences(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// The figures of the table row headed `heading` in the section with the id.
std::vector<std::string> rowFigures(const std::string& html, const std::string& section, const std::string& heading) {
    // The heading is searched only from the section's start, so a row with the same heading in an
    // earlier section is not picked. If the section is missing, `at` is npos, the heading search
    // also fails, and the result is empty.
    size_t at = html.find("<section id=\"" + section + "\">");
    at = html.find("<th scope=\"row\">" + heading + "</th>", at);
    if (at == std::string::npos) return {};
    std::vector<std::string> figures;
    // Cells are collected only up to the first `</tr>` after the heading, so the figures of the
    // next row are never mixed in.
    const size_t end = html.find("</tr>", at);
    for (size_t td = html.find("<td>", at); td < end; td = html.find("<td>", td + 1))
        figures.push_back(html.substr(td + 4, html.find("</td>", td) - td - 4));
    return figures;
}

// Runs the report command with the extra arguments and returns the written file's bytes as text.
// It uses EXPECT rather than ASSERT, so the file is still read after a failing run.
std::string pageOf(const Harness& h, const std::vector<std::string>& extra) {
    std::vector<std::string> args = {"--report", h.path("career.html")};
    args.insert(args.end(), extra.begin(), extra.end());
    CommandRun run = runCommand(h.folder, args);
    EXPECT_EQ(run.status, 0) << run.err;
    std::vector<uint8_t> bytes = h.readFile("career.html");
    return {bytes.begin(), bytes.end()};
}

// The demo team with a match of an earlier season for every player, so that
// the year-to-date and lifetime halves of the screen differ.
TEST(CareerReport, FiguresAreTheStatisticsScreens) {
    Harness h;
    ASSERT_TRUE(writeDemoTeam(h, 92, "WESTVIEW"));
    for (int p = 1; p <= 10; ++p) {
        char name[16];
        // Names the player's match file by the zero-padded ID; for example, p = 3 gives
        // "0003.V02".
        std::snprintf(name, sizeof name, "%04d.V02", p);
        std::vector<uint8_t> bytes = h.readFile(name);
        // Each player gets a different 91 match: p % 4 + 1 games (p = 3 gives 4), with p as its
        // last figure.
        auto old = encodeMatchRecord(makeMatch("OLD TOWN", "09/01/91", p % 4 + 1, {9, 2, 1, 4, 3, 5, 1, 1, 7, 9, p}, 91));
        // The old match is inserted right after the file's first matchRecordSize bytes, leaving
        // that leading record where it was.
        bytes.insert(bytes.begin() + matchRecordSize, old.begin(), old.end());
        h.writeFile(name, bytes);
    }
    // The setup record is reloaded after the match files have been rewritten.
    ASSERT_TRUE(loadSetupRecord(h.team.setup));
    std::vector<std::string> pages;
    // All ten pages are made before the screen is driven, addressing each player by an unpadded
    // number.
    for (int p = 1; p <= 10; ++p) pages.push_back(pageOf(h, {"--player", std::to_string(p)}));
    for (int p = 0; p < 10; ++p) h.press("F5");
    h.press("Esc");
    // reviewStatistics runs after the ten F5 presses and the Esc. Player p's screen is then read
    // back through textAtKey with p + 1 as its first argument.
    reviewStatistics(h.team, {});
    for (int p = 0; p < 10; ++p) {
        const std::string& html = pages[static_cast<size_t>(p)];
        for (int half = 0; half < 2; ++half) {
            std::string figures;
            // Row 9 holds the serves under a label that runs on to "Pct %".
            for (int r : {7, 9, 10, 11, 12, 16, 17, 18, 19, 20, 22})
                figures += h.textAtKey(p + 1, half == 0 ? 16 : 54, r, r == 9 ? 4 : 22) + " ";
            // numbersIn pulls the numbers out of the joined screen text. They must equal the cells
            // of the "92-93" row (the demo team's season) or the "Career" row, from column 16 or
            // column 54.
            EXPECT_EQ(rowFigures(html, "career", half == 0 ? "92-93" : "Career"), numbersIn(figures))
                << "player " << p + 1 << (half == 0 ? " year to date" : " lifetime");
        }
        // The four characters after the page's "No. " must follow "No. " on screen row 3.
        EXPECT_NE(h.textAtKey(p + 1, 1, 3, 80).find("No. " + std::string(html, html.find("No. ") + 4, 4)),
                  std::string::npos);
        EXPECT_EQ(htmlProblem(html), "");
    }
}

class CareerPage : public ::testing::Test {
protected:
    void SetUp() override {
        writeTeam(h, 92, "WESTVIEW",
                  {{"0001", "O'BRIEN, KATE",
                    {makeMatch("X", "09/01/91", 3, {4, 0, 0, 0, 0, 0, 0, 0, 1, 4}, 91),
                     makeMatch("Y", "09/08/91", 3, {4, 0, 0, 0, 0, 0, 0, 0, 2, 4}, 91),
                     makeMatch("X", "09/15/92", 3, {6, 1, 2, 3, 5, 9, 1, 2, 6, 7}, 92)}},
                   {"0002", "BENCH, SAM", {makeMatch("Z", "09/01/91", 1, {1}, 91)}}});
        TeamRecordTable ytd = emptyTeamRecordTable(RecordTableKind::yearToDate);
        // As the places expected below show, category 8 of the year-to-date table and category 18
        // of the lifetime table appear as "Most Kills", and category 19 as "Most Kills - season".
        // The empty year-to-date label shows as 92-93, and category 18's label shows as "career".
        ytd.categories[8].places[0] = entry("0001", "O'BRIEN, KATE", 6, "");
        ytd.categories[8].places[1] = entry("0002", "BENCH, SAM", 2, "");
        TeamRecordTable life = emptyTeamRecordTable(RecordTableKind::lifetime);
        life.categories[19].places[0] = entry("0002", "BENCH, SAM", 9, "91-92");
        life.categories[19].places[1] = entry("0001", "O'BRIEN, KATE", 6, "92-93");
        life.categories[18].places[0] = entry("0001", "O'BRIEN, KATE", 9, "92-93");
        h.writeFile("YTD.V02", encodeTeamRecordTable(ytd));
        h.writeFile("LIFE.V02", encodeTeamRecordTable(life));
    }
    // Builds one records-table place; the value is narrowed to int16_t.
    static RecordEntry entry(const std::string& id, const std::string& name, int value, const std::string& season) {
        RecordEntry e;
        e.idNumber.assign(id);
        e.name.assign(name);
        e.value = static_cast<int16_t>(value);
        e.seasonLabel.assign(season);
        return e;
    }
    Harness h;
};

TEST_F(CareerPage, HasThePlayersSeasonsInOrderAndCareer) {
    std::string html = pageOf(h, {"--player", "0001"});
    // The apostrophe is escaped as &#39;, and the season range runs from the earliest match
    // (91-92) to the latest (92-93). The date after "Made on " is left unchecked.
    EXPECT_NE(html.find("<h1>O&#39;BRIEN, KATE</h1><p class=\"sub\">No. 0001 &middot; WESTVIEW &middot; seasons "
                        "91-92 to 92-93 &middot; Made on "),
              std::string::npos);
    auto seasons = rowFigures(html, "seasons", "91-92");
    ASSERT_FALSE(seasons.empty());
    EXPECT_EQ(seasons[0], "6");  // two matches of three games
    EXPECT_LT(html.find(">91-92</th>"), html.find(">92-93</th>"));
    // Six games in 91-92 plus the three of the 92-93 match give 9.
    EXPECT_EQ(rowFigures(html, "seasons", "Career")[0], "9");
    // Sam holds places in both tables beside Kate's, but the page must name only its own player.
    EXPECT_EQ(occurrences(html, "BENCH"), 0u);
    EXPECT_EQ(htmlProblem(html), "");
    EXPECT_EQ(occurrences(html, "<script"), 0u);
    EXPECT_EQ(occurrences(html, " src="), 0u);
    // Every "http" on the page must be the SVG namespace, so the page links to nothing outside
    // itself.
    EXPECT_EQ(occurrences(html, "http"), occurrences(html, "xmlns=\"http://www.w3.org/2000/svg\""));
}

TEST_F(CareerPage, ListsEveryPlaceThePlayerHoldsInBothRecords) {
    std::string html = pageOf(h, {"--player", "1"});
    const std::string places[] = {
        "<td class=\"name\">Year to date</td><th scope=\"row\">Most Kills</th><td>1</td><td>6</td><td>92-93</td>",
        "<td class=\"name\">Lifetime</td><th scope=\"row\">Most Kills</th><td>1</td><td>9</td><td>career</td>",
        "<td class=\"name\">Lifetime</td><th scope=\"row\">Most Kills - season</th><td>2</td><td>6</td><td>92-93</td>",
    };
    for (const std::string& place : places) EXPECT_NE(html.find(place), std::string::npos) << place;
    size_t records = html.find("<section id=\"records\">");
    // Sam's places in the same categories add no row; the count is the three places above and one
    // row beyond them.
    EXPECT_EQ(occurrences(html.substr(records, html.find("</section>", records) - records), "<tr>"), 4u);
}

// The charts run over the whole career, a line where the second season begins.
TEST_F(CareerPage, ChartsMarkTheSeasons) {
    std::string html = pageOf(h, {"--player", "0001"});
    EXPECT_EQ(occurrences(html, "role=\"img\""), 3u);
    // Each chart draws one season-start line, at x = 2.
    EXPECT_EQ(occurrences(html, "<path class=\"start\" d=\"M2 0V"), 3u);
    EXPECT_EQ(occurrences(html, "\">91-92</text>"), 3u);
    EXPECT_EQ(occurrences(html, "\">92-93</text>"), 3u);
    // Only the 92 match has reception attempts, so the career chart gives 1 of 3. Its ids start
    // with "c", where the season page uses "p".
    EXPECT_NE(html.find("Reception Pct, match by match</title><desc id=\"c0001r-d\">1 of 3 matches with attempts"), std::string::npos);
}

// A page to hand out to any team speaks of the player, never of "his".
TEST_F(CareerPage, SpeaksOfThePlayerInWordsForEveryTeam) {
    std::string html = pageOf(h, {"--player", "0001"});
    // Tags are replaced with spaces, so words either side of a tag stay apart and attribute text
    // is not searched.
    const std::string text = std::regex_replace(html, std::regex("<[^>]*>"), " ");
    // The \b boundaries keep words such as "the" or "where" from matching "he" or "her".
    const std::regex gendered(R"(\b(he|him|his|himself|she|her|hers|herself)\b)", std::regex::icase);
    std::smatch found;
    if (std::regex_search(text, found, gendered)) {
        // Shows 80 characters of context around the hit, starting at the text's beginning when the
        // hit lies within the first 40.
        size_t at = static_cast<size_t>(found.position());
        ADD_FAILURE() << "..." << text.substr(at < 40 ? 0 : at - 40, 80) << "...";
    }
    EXPECT_NE(text.find("The player's totals in each season played"), std::string::npos);
}

TEST_F(CareerPage, AnUnknownPlayerGivesNoPage) {
    CommandRun run = runCommand(h.folder, {"--report", h.path("career.html"), "--player", "0003"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "court-tally: no player with ID 0003 on the roster; no report was written\n");
    EXPECT_FALSE(h.fileExists("career.html"));
    // --season together with --player is refused with status 2, not status 1 like the unknown ID.
    run = runCommand(h.folder, {"--report", h.path("career.html"), "--player", "0001", "--season", "91"});
    EXPECT_EQ(run.status, 2);
    // --player without --report is a usage error, status 2.
    run = runCommand(h.folder, {"--export", "summary", "--player", "0001"});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("--player belongs to --report"), std::string::npos);
}

}  // namespace
}  // namespace ct::test
