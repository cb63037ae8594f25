// The season report page: self-contained, escaped, accessible, and written
// only where it was asked to go.
#include "web/season_report.h"

#include <gtest/gtest.h>

#include "platform/files.h"
#include "platform/platform.h"
#include "cli/companion_support.h"
#include "web/report_charts.h"
#include "support/html_check.h"

namespace ct::test {
namespace {

// Counts matches that may overlap, because each search resumes one character past the last hit.
size_t occurrences(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

class SeasonReport : public ::testing::Test {
protected:
    void SetUp() override {
        // The team name holds an apostrophe, <, & and >, all of which must be escaped. The
        // report's default season is 92, in which only Kate played; Sam's one match is of 91.
        writeTeam(h, 92, "ST. ANN'S <A&B>",
                  {{"0001", "O'BRIEN, KATE",
                    {makeMatch("X", "09/15/92", 3, {6, 1, 2, 3, 5, 9, 1, 2, 6, 7}, 92),
                     makeMatch("Y", "09/22/92", 3, {4, 0, 0, 0, 0, 0, 0, 0, 1, 4}, 92),
                     makeMatch("Z", "09/01/91", 3, {4, 0, 0, 0, 0, 0, 0, 0, 1, 4}, 91)}},
                   {"0002", "BENCH, SAM", {makeMatch("Z", "09/01/91", 1, {1}, 91)}}});
    }
    // Runs --report with the extra arguments, expects status 0, and returns the page as text.
    std::string writeReport(std::vector<std::string> extra = {}) {
        std::vector<std::string> args = {"--report", h.path("season.html")};
        args.insert(args.end(), extra.begin(), extra.end());
        CommandRun run = runCommand(h.folder, args);
        EXPECT_EQ(run.status, 0) << run.err;
        std::vector<uint8_t> bytes = h.readFile("season.html");
        return {bytes.begin(), bytes.end()};
    }
    Harness h;
};

TEST_F(SeasonReport, IsOnePageWithNothingFromOutside) {
    std::string html = writeReport();
    // rfind from position 0 checks that the page starts with the doctype.
    EXPECT_EQ(html.rfind("<!DOCTYPE html>", 0), 0u);
    EXPECT_EQ(occurrences(html, "<script"), 0u);
    EXPECT_EQ(occurrences(html, " src="), 0u);
    EXPECT_EQ(occurrences(html, "url("), 0u);
    EXPECT_EQ(occurrences(html, "<link"), 0u);
    // Every href on the page must be an in-page anchor.
    EXPECT_EQ(occurrences(html, "href=\"#"), occurrences(html, "href="));  // links stay in the page
    EXPECT_EQ(occurrences(html, "http"), occurrences(html, "xmlns=\"http://www.w3.org/2000/svg\""));
    // The page is written through ".season.html.tmp", which must be gone after a successful run.
    EXPECT_FALSE(h.fileExists(".season.html.tmp"));
}

TEST_F(SeasonReport, EscapesTheTeamsAndPlayersNames) {
    std::string html = writeReport();
    // &, <, > and ' become &amp;, &lt;, &gt; and &#39;.
    EXPECT_NE(html.find("<h1>ST. ANN&#39;S &lt;A&amp;B&gt;</h1>"), std::string::npos);
    EXPECT_NE(html.find("O&#39;BRIEN, KATE"), std::string::npos);
    EXPECT_EQ(html.find("<A&B>"), std::string::npos);
}

TEST_F(SeasonReport, HasTablesWithHeadersAndChartsWithTextAlternatives) {
    std::string html = writeReport();
    EXPECT_NE(html.find("<section id=\"summary\">"), std::string::npos);
    EXPECT_NE(html.find("<section id=\"team\">"), std::string::npos);
    EXPECT_NE(html.find("<section id=\"records\">"), std::string::npos);
    // Every table must have a header section.
    EXPECT_EQ(occurrences(html, "<table>"), occurrences(html, "<thead>"));
    // Kate's two 92 matches give 3 + 3 = 6 games, 6 + 4 = 10 and 1 + 0 = 1 for the next two
    // figures, and 0.909, which agrees with 10 / (10 + 1).
    EXPECT_NE(html.find("<th scope=\"row\">O&#39;BRIEN, KATE</th><td>6</td><td>10</td><td>1</td><td>0.909</td>"),
              std::string::npos);
    // One player played in the season: three charts of that player, seven leader charts.
    EXPECT_EQ(occurrences(html, "<article class=\"player\""), 1u);
    EXPECT_EQ(occurrences(html, "role=\"img\""), 3u + 7u);
    // Each chart needs both a title and a description for its text alternative.
    EXPECT_EQ(occurrences(html, "<title id="), occurrences(html, "role=\"img\""));
    EXPECT_EQ(occurrences(html, "<desc id="), occurrences(html, "role=\"img\""));
    // The Kill Pct desc is consistent with the ninth figure over the tenth: 6/7 = 0.857 and 1/4 =
    // 0.250 per match, and (6 + 1)/(7 + 4) = 7/11 = 0.636 for the season.
    EXPECT_NE(html.find("Kill Pct, match by match</title><desc id=\"p0001k-d\">2 of 2 matches with attempts, from "
                        "0.250 to 0.857; season 0.636.</desc>"),
              std::string::npos);
    // Only the first 92 match has reception attempts, hence 1 of 2.
    EXPECT_NE(html.find("Reception Pct, match by match</title><desc id=\"p0001r-d\">1 of 2 matches with attempts"),
              std::string::npos);
}

// Two players in the same match: the team played one match of three games,
// not the five games their lines add up to.
TEST(SeasonReportTeamRow, CountsEachDateAndOpponentOnce) {
    Harness h;
    // ONE and TWO share X on 09/15/92. With 3 games counted for it, the team total is 3 + 2 (Y,
    // 09/22) + 4 (X, 09/16) = 9. TWO's 91 match falls outside season 92.
    writeTeam(h, 92, "WESTVIEW",
              {{"0001", "ONE", {makeMatch("X", "09/15/92", 3, {1}, 92), makeMatch("Y", "09/22/92", 2, {1}, 92)}},
               {"0002", "TWO", {makeMatch("X", "09/15/92", 2, {1}, 92), makeMatch("X", "09/16/92", 4, {1}, 92),
                                makeMatch("Y", "09/01/91", 3, {1}, 91)}}});
    CommandRun run = runCommand(h.folder, {"--report", h.path("season.html")});
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<uint8_t> bytes = h.readFile("season.html");
    std::string html(bytes.begin(), bytes.end());
    EXPECT_NE(html.find("All players together: 3 matches of 9 games"), std::string::npos);
    EXPECT_NE(html.find("<th scope=\"row\">Team</th><td>9</td>"), std::string::npos);
    EXPECT_EQ(htmlProblem(html), "");
}

TEST_F(SeasonReport, SaysWhenItWasMadeAndHowToReadIt) {
    std::string html = writeReport();
    EXPECT_NE(html.find(" &middot; Made on "), std::string::npos);
    EXPECT_NE(html.find("<h2>How to read this page</h2>"), std::string::npos);
    for (const char* term : {">Pct<", ">Records<", ">Team row<", "0.876 is 87.6 %", "more than 20 attempts"})
        EXPECT_NE(html.find(term), std::string::npos) << term;
    // A print stylesheet must be present.
    EXPECT_NE(html.find("@media print"), std::string::npos);
    // The fixture's player has fewer than 21 attempts of everything.
    EXPECT_NE(html.find("Highest Dink Pct. (%)</caption><thead><tr><th scope=\"col\">No.</th><th scope=\"col\">Name"
                        "</th><th scope=\"col\">Value</th></tr></thead><tbody><tr><td colspan=\"3\" class=\"name\">"
                        "No record yet (it needs more than 20 attempts)</td>"),
              std::string::npos);
    EXPECT_EQ(htmlProblem(html), "");
}

TEST_F(SeasonReport, AnotherSeasonShowsItsOwnPlayers) {
    // Both Kate and Sam played in 91, so each gets an article.
    std::string html = writeReport({"--season", "91"});
    EXPECT_EQ(occurrences(html, "<article class=\"player\""), 2u);
    EXPECT_NE(html.find("Volleyball season 91-92"), std::string::npos);
}

TEST_F(SeasonReport, WritesNothingButTheNamedPage) {
    // Snapshots the folder before and after, so any file other than the page would show up.
    auto before = folderContents(h);
    writeReport();
    auto after = folderContents(h);
    after.erase("season.html");
    EXPECT_EQ(after, before);
    // Any target not ending in .html is refused with status 1, including the team's own data
    // files, which therefore cannot be overwritten.
    for (const char* target : {"ID.V02", "YTD.V02", "report.txt"}) {
        CommandRun run = runCommand(h.folder, {"--report", h.path(target)});
        EXPECT_EQ(run.status, 1) << target;
        EXPECT_NE(run.err.find("must end in .html"), std::string::npos);
    }
    // After the refused targets, the folder still holds only the one new page.
    EXPECT_EQ(folderContents(h).size(), before.size() + 1);
}

// The page replaces an earlier one only once it is on the disk.
TEST_F(SeasonReport, APageThatCannotBeFlushedLeavesTheEarlierOne) {
    // The earlier page is of season 92; each failing run tries season 91, so a replaced page would
    // differ from it.
    std::string earlier = writeReport();
    for (FileOp op : {FileOp::fsync, FileOp::rename}) {
        Files files;
        // A failure at either the fsync or the rename must leave the earlier page byte for byte,
        // with no temp file left behind.
        files.failNext(op, io::writeError);
        CommandRun run = runCommand(h.folder, {"--report", h.path("season.html"), "--season", "91"}, "", &files);
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.err.find("season.html could not be written"), std::string::npos) << run.err;
        std::vector<uint8_t> bytes = h.readFile("season.html");
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()), earlier);
        EXPECT_EQ(folderContents(h).count(".season.html.tmp"), 0u);
    }
}

TEST_F(SeasonReport, ADamagedFolderGivesNoPage) {
    // A two-byte YTD.V02 is refused by its size, 7425 bytes being expected, and no page is
    // written.
    h.writeFile("YTD.V02", {1, 2});
    CommandRun run = runCommand(h.folder, {"--report", h.path("season.html")});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("YTD.V02 has an incorrect size (2 bytes, not 7425); no report was written"),
              std::string::npos)
        << run.err;
    EXPECT_FALSE(h.fileExists("season.html"));
}

// The leaders show five players; the ones left out who tie with the fifth
// are counted, never dropped unseen.
TEST(SeasonReportLeaders, TellsThePlayersTiedWithTheLastOneShown) {
    struct Case {
        std::vector<int> blocks;  // by roster order
        std::string shown;        // the Blocks chart's text alternative
    };
    // In the second case P1's 3 is left out: P2 to P8 all hold 9, five are shown, and 7 − 5 = 2
    // more are counted. In the third case the sixth player's 3 does not tie the fifth, so no "and"
    // is added.
    const std::vector<Case> cases = {
        {{11, 10, 9, 9, 9, 9, 3}, "P1 11; P2 10; P3 9; P4 9; P5 9; and 1 more with 9."},
        {{3, 9, 9, 9, 9, 9, 9, 9}, "P2 9; P3 9; P4 9; P5 9; P6 9; and 2 more with 9."},
        {{11, 10, 9, 9, 9, 3}, "P1 11; P2 10; P3 9; P4 9; P5 9."},
        {{2, 1}, "P1 2; P2 1."},
    };
    for (const Case& c : cases) {
        Harness h;
        std::vector<ReviewPlayer> players;
        for (size_t i = 0; i < c.blocks.size(); ++i) {
            std::string id = std::to_string(i + 1);
            // Zero-pads the ID to four digits; for example, 7 becomes "0007".
            id.insert(0, 4 - id.size(), '0');
            int b = c.blocks[i];
            players.push_back({id, "P" + std::to_string(i + 1),
                               {makeMatch("X", "09/15/92", 3, {0, 0, 0, 0, 0, 0, b, b}, 92)}});
        }
        writeTeam(h, 92, "WESTVIEW", players);
        CommandRun run = runCommand(h.folder, {"--report", h.path("season.html")});
        ASSERT_EQ(run.status, 0) << run.err;
        std::vector<uint8_t> bytes = h.readFile("season.html");
        std::string html(bytes.begin(), bytes.end());
        // The Blocks chart is the leader chart with id "lead3".
        const std::string desc = "Blocks leaders</title><desc id=\"lead3-d\">";
        size_t at = html.find(desc);
        ASSERT_NE(at, std::string::npos);
        at += desc.size();
        EXPECT_EQ(html.substr(at, html.find("</desc>", at) - at), c.shown);
        // The same words stand under the bars.
        const size_t more = c.shown.find("and ");
        const std::string chart = html.substr(at, html.find("</svg>", at) - at);
        if (more == std::string::npos) {
            EXPECT_EQ(chart.find("\">and "), std::string::npos) << chart;
        } else {
            // The "and N more with V" words, without the description's final full stop, must also
            // stand as a text element in the chart.
            EXPECT_NE(chart.find("\">" + c.shown.substr(more, c.shown.size() - more - 1) + "</text>"), std::string::npos)
                << chart;
        }
        EXPECT_EQ(htmlProblem(html), "");
    }
}

// A player's page may be handed out alone: printed, it names the team and
// the season; on the screen the page's own heading does.
TEST_F(SeasonReport, EveryPlayersPageIsHeadedWithTeamAndSeasonInPrint) {
    std::string html = writeReport({"--season", "91"});
    // In season 91 each of the two players' articles opens with the escaped team name and the
    // season.
    EXPECT_EQ(occurrences(html, "<p class=\"page-head\">ST. ANN&#39;S &lt;A&amp;B&gt; &middot; Season 91-92</p><h3>"),
              2u);
    EXPECT_EQ(occurrences(html, "<article class=\"player\""), 2u);
    const std::string print = html.substr(html.find("@media print"));
    // The heading is hidden on screen, and the print rules show it again.
    EXPECT_NE(html.find(".page-head{display:none}"), std::string::npos);
    EXPECT_NE(print.find(".page-head{display:block"), std::string::npos);
    EXPECT_EQ(htmlProblem(html), "");
}

// Charts are read at arm's length and printed: a line and a figure every
// quarter up the side, no type smaller than 11 pixels.
TEST(RatioChart, MarksTheScaleEveryQuarterInPrintableType) {
    struct Case {
        int highest;
        std::vector<std::string> labels;
    };
    for (const Case& c : {Case{900, {"0.000", "0.250", "0.500", "0.750", "1.000"}},
                          Case{1400, {"0.000", "0.500", "1.000", "1.500"}},
                          Case{3000, {"0.000", "0.750", "1.500", "2.250", "3.000"}}}) {
        // Values are in thousandths. 900 gives a top of 1.000 in steps of 0.250; 1400 gives 1.500
        // in steps of 0.500, so only four labels; 3000 gives 3.000 in steps of 0.750.
        RatioChart chart{"c", "Kill Pct", "#000", {c.highest, 100}, 500, {"09/01", "09/02"}, {}};
        std::string svg = ratioChartSvg(chart);
        std::string axis = svg.substr(0, svg.find("<g class=\"ticks\">"));
        std::vector<std::string> labels;
        for (size_t at = axis.find("text-anchor=\"end\">"); at != std::string::npos;
             at = axis.find("text-anchor=\"end\">", at + 1)) {
            // 18 is the length of `text-anchor="end">`, so `open` points at the label's first
            // character.
            size_t open = at + 18;
            labels.push_back(axis.substr(open, axis.find('<', open) - open));
        }
        EXPECT_EQ(labels, c.labels) << c.highest;
        std::string grid = svg.substr(svg.find("<g class=\"grid\">"));
        grid = grid.substr(0, grid.find("</g>"));
        // The grid holds one line fewer than there are scale labels.
        EXPECT_EQ(occurrences(grid, "<path"), c.labels.size() - 1) << grid;
    }
    Harness h;
    writeTeam(h, 92, "WESTVIEW", {{"0001", "ONE", {makeMatch("X", "09/15/92", 3, {1}, 92)}}});
    ASSERT_EQ(runCommand(h.folder, {"--report", h.path("season.html")}).status, 0);
    std::vector<uint8_t> bytes = h.readFile("season.html");
    std::string html(bytes.begin(), bytes.end());
    // Only sizes given in px are checked; 10 skips "font-size:", and each must be at least 11.
    for (size_t at = html.find("font-size:"); at != std::string::npos; at = html.find("font-size:", at + 1)) {
        std::string size = html.substr(at + 10, html.find_first_of(";}", at) - at - 10);
        if (size.size() > 2 && size.substr(size.size() - 2) == "px") {
            EXPECT_GE(std::stoi(size), 11) << size;
        }
    }
}

TEST(RatioChart, BreaksTheLineWhereNothingWasAttempted) {
    // A nullopt point marks a match without attempts. With x as the match's index and y = 1000 −
    // value, 500, 1000 and 250 map to y = 500, 0 and 750. The gap makes the third point open a new
    // subpath with M, and the season value 600 reads 0.600.
    RatioChart chart{"c", "Kill Pct", "#000", {500, std::nullopt, 1000, 250}, 600, {}, {}};
    std::string svg = ratioChartSvg(chart);
    EXPECT_NE(svg.find("d=\"M0 500M2 0L3 750\""), std::string::npos) << svg;
    EXPECT_NE(svg.find("3 of 4 matches with attempts, from 0.250 to 1.000; season 0.600."), std::string::npos);
}

// Labels are spread so that they never overlap, and the first and last
// match are always named.
TEST(RatioChart, NamesTheMatchesAlongTheAxisWhereTheyFit) {
    // With 1, 4 and 100 matches, the first and last labels must both appear.
    for (size_t count : {size_t{1}, size_t{4}, size_t{100}}) {
        RatioChart chart{"c", "Kill Pct", "#000", {}, 500, {}, {}};
        for (size_t i = 0; i < count; ++i) {
            chart.points.push_back(500);
            chart.labels.push_back("L" + std::to_string(1000 + i));
        }
        std::string svg = ratioChartSvg(chart);
        std::string ticks = svg.substr(svg.find("<g class=\"ticks\">"));
        ticks = ticks.substr(0, ticks.find("</g>"));
        EXPECT_NE(ticks.find(">L1000<"), std::string::npos) << count;
        EXPECT_NE(ticks.find(">L" + std::to_string(999 + count) + "<"), std::string::npos) << count;
        // Each label's extent by its anchor, seven pixels a character.
        std::vector<std::pair<int, int>> extents;
        for (size_t at = ticks.find("x=\""); at != std::string::npos; at = ticks.find("x=\"", at + 1)) {
            int x = std::stoi(ticks.substr(at + 3));
            std::string anchor = ticks.substr(ticks.find("text-anchor=\"", at) + 13, 3);
            // Five characters at seven pixels each give 35 px per label. The anchor's first three
            // letters ("sta", "end" or "mid") place its left edge at x, x − 35 or x − 17.
            int width = 5 * 7;
            int left = anchor == "sta" ? x : anchor == "end" ? x - width : x - width / 2;
            extents.push_back({left, left + width});
        }
        // At least min(count, 4) labels must show, and each must start no earlier than the
        // previous one ends.
        EXPECT_GE(extents.size(), std::min<size_t>(count, 4)) << ticks;
        for (size_t i = 1; i < extents.size(); ++i) EXPECT_GE(extents[i].first, extents[i - 1].second) << ticks;
    }
}

TEST(RatioChart, MarksEverySeasonAndNamesThoseThatFit) {
    RatioChart chart{"c", "Kill Pct", "#000", std::vector<std::optional<int>>(100, 500), 500, {}, {}};
    // Ten seasons of ten points each start at indices 0, 10, …, 90.
    for (size_t s = 0; s < 10; ++s) chart.starts.push_back({s * 10, "S" + std::to_string(80 + s) + "-8"});
    std::string svg = ratioChartSvg(chart);
    size_t lines = 0;
    for (size_t at = svg.find("class=\"start\""); at != std::string::npos; at = svg.find("class=\"start\"", at + 1)) ++lines;
    EXPECT_EQ(lines, 9u);  // the first season begins at the axis
    std::vector<int> xs;
    for (size_t at = svg.find(">S"); at != std::string::npos; at = svg.find(">S", at + 1)) {
        size_t x = svg.rfind("x=\"", at);
        xs.push_back(std::stoi(svg.substr(x + 3)));
    }
    ASSERT_GE(xs.size(), 4u);
    EXPECT_NE(svg.find(">S80-8<"), std::string::npos);
    // Season names that are shown must stand at least 36 px apart, six characters at six pixels
    // each.
    for (size_t i = 1; i < xs.size(); ++i) EXPECT_GE(xs[i] - xs[i - 1], 6 * 6) << svg;
}

// The five markup characters are replaced; " becomes &quot;.
TEST(HtmlEscape, EscapesMarkupCharacters) { EXPECT_EQ(htmlEscape("<a href='x'>&\"</a>"), "&lt;a href=&#39;x&#39;&gt;&amp;&quot;&lt;/a&gt;"); }

}  // namespace
}  // namespace ct::test
