/*
 * Tests the match-history, season-summary and box-score printouts by printing into a file through
 * PrintBench and comparing the bytes. Pages are split at form feeds and lines are counted by CRLF
 * pairs, so each page count includes the empty text after the last form feed. Range and menu keys
 * are queued on the harness before each print call, which then reads them. Expected headings and
 * rows are rebuilt column by column, so a shifted field shows up as a mismatch.
 */
#include <gtest/gtest.h>

#include "data/team.h"
#include "data/setup.h"
#include "print/printed_box_score.h"
#include "print/printed_histories.h"
#include "data/roster.h"
#include "stats/box_score.h"
#include "stats/report_lines.h"
#include "print_support.h"
#include "dialogs/team_files.h"

namespace ct::test {
namespace {

// Games come first, then in, out, aces and points, then made-attempt pairs in record order, with
// the 0-0 pair before 4-5 and one foul last.
const std::vector<int> figures = {3, 10, 2, 3, 5, 12, 15, 3, 7, 6, 9, 0, 0, 4, 5, 1};

int lineCount(const std::string& page) { return countOf(page, "\r\n"); }

// Ten lines in all: the name, two blanks, the title indented 33 columns, two blanks, then a rule,
// two column headings and another rule.
std::string historyHeading(const std::string& name) {
    std::string rule(80, '=');
    return "Name: " + name + "\r\n\r\n\r\n" + std::string(33, ' ') + "MATCH HISTORY\r\n\r\n\r\n" + rule + "\r\n" +
           "                                --- Serves ---  Rcpts Blcks Kills Digs  Dinks\r\n"
           "No. Date     Opponent         G In Out Ace Pts   M-A   M-A   M-A   M-A   M-A   F\r\n" +
           rule + "\r\n";
}

TEST(PrintedHistories, HundredMatchesPrintOnThreePagesUnderFullHeadings) {
    PrintBench b;
    writeRoster(b.h, {{"0001", "SMITH"}});
    std::vector<MatchRecord> matches(100, match("09/15/92", "CENTRAL", 92, figures));
    writePlayer(b.h, "0001", matches);
    // Four-digit IDs fill the start and stop fields, so no Enter follows them.
    b.h.type("0001").type("0001");
    printMatchHistories(b.team, b.printer);
    auto pages = pagesOf(b.printed());
    ASSERT_EQ(pages.size(), 4u);
    for (int p = 0; p < 3; ++p) EXPECT_EQ(pages[static_cast<size_t>(p)].substr(0, historyHeading("SMITH").size()), historyHeading("SMITH"));
    // 55 = 10 heading lines + 45 matches; a full page gets no blank padding.
    EXPECT_EQ(lineCount(pages[0]), 55);
    EXPECT_EQ(lineCount(pages[1]), 55);
    // The last page holds matches 91 to 100 and is padded to 57 lines. That is the same total as
    // the heading plus 47 blanks of an empty history.
    EXPECT_EQ(lineCount(pages[2]), 10 + 10 + 37);
    EXPECT_EQ(pages[0].substr(pages[0].size() - 2), "\r\n");
    EXPECT_NE(pages[2].find(" 91 09/15/92"), std::string::npos);
    EXPECT_NE(pages[2].find("100 09/15/92"), std::string::npos);
    // Digs 4-5 print before Dinks 0-0, the reverse of their record order. The row is exactly 80
    // columns.
    std::string line = "  1 09/15/92 CENTRAL          3 10   2   3   5  12-15  3-7   6-9   4-5   0-0   1";
    EXPECT_EQ(line.size(), 80u);
    EXPECT_NE(pages[0].find(historyHeading("SMITH") + line + "\r\n"), std::string::npos) << pages[0].substr(0, 1200);
}

TEST(PrintedHistories, PlayerWithoutMatchesPrintsHeadingAndFortySevenBlankLines) {
    PrintBench b(true);
    writeRoster(b.h, {{"0001", "SMITH"}});
    writePlayer(b.h, "0001", {});
    b.h.type("1").press("Enter").type("1").press("Enter");
    printMatchHistories(b.team, b.printer);
    std::string rule(80, '=');
    // With visible control strings: pica and emphasis open the page, emphasis is cancelled for the
    // name, italic wraps only the title, and emphasis ends after the last rule.
    std::string heading = "<P><E>Name: <e>SMITH\r\n\r\n\r\n" + std::string(33, ' ') + "<E><I>MATCH HISTORY<i>\r\n\r\n\r\n" +
                          rule + "\r\n" + "                                --- Serves ---  Rcpts Blcks Kills Digs  Dinks\r\n" +
                          "No. Date     Opponent         G In Out Ace Pts   M-A   M-A   M-A   M-A   M-A   F\r\n" + rule +
                          "<e>\r\n";
    std::string blanks;
    for (int i = 0; i < 47; ++i) blanks += "\r\n";
    EXPECT_EQ(b.printed(), heading + blanks + "\f");
}

// IDs are zero-padded to four digits, from "0001" upward.
std::vector<std::pair<std::string, std::string>> players(int n) {
    std::vector<std::pair<std::string, std::string>> list;
    for (int i = 1; i <= n; ++i) {
        char id[12];
        std::snprintf(id, sizeof id, "%04d", i);
        list.push_back({id, "PLAYER " + std::to_string(i)});
    }
    return list;
}

TEST(PrintedSummary, SixteenPlayersFillTwoPagesAndTheTeamPage) {
    PrintBench b;
    b.team.setup.currentSeason = 92;
    b.team.setup.teamName = "WESTVIEW";
    auto list = players(16);
    // A 25-character name fills its field exactly, while a 24-character one gets a single space
    // and no dots.
    list[0].second = std::string(25, 'A');
    list[1].second = std::string(24, 'B');
    writeRoster(b.h, list);
    // Only the season-92 match counts in the summary, and the season-91 one must be left out.
    for (const auto& [id, name] : list) writePlayer(b.h, id, {match("09/15/92", "CENTRAL", 92, figures), match("09/15/91", "OLD", 91, figures)});
    printSeasonSummary(b.team, b.printer);
    auto pages = pagesOf(b.printed());
    ASSERT_EQ(pages.size(), 4u);
    std::string rule(80, '=');
    std::string heading = std::string(29, ' ') + "WESTVIEW SEASON SUMMARY\r\n\r\n\r\n\r\n" + rule + "\r\n" +
                          "                              -------- Serves --------   ---- Made/Atts ----\r\n" +
                          "Name                       G  In  Out  Pct %  Ace  Pts   Rcp Blk Kll Dnk Dig   F\r\n" + rule + "\r\n";
    EXPECT_EQ(pages[0].substr(0, 2 + heading.size()), "\r\n" + heading);
    // Each player block ends in an 80-dash rule, so 15 players fit on the first page and the
    // sixteenth goes to the second.
    EXPECT_EQ(countOf(pages[0], std::string(80, '-')), 15);
    EXPECT_EQ(pages[1].substr(0, 2 + heading.size()), "\r\n" + heading);
    EXPECT_EQ(countOf(pages[1], std::string(80, '-')), 1);
    std::string footer = std::string(13, ' ') + " THE COURT-TALLY SERIES -- Volume 2 (Volleyball)  v1.0\r\n\r\n";
    std::string tail = std::string(80, '-') + "\r\n";
    for (int i = 0; i < 42; ++i) tail += "\r\n";
    EXPECT_EQ(pages[1].substr(pages[1].size() - tail.size() - footer.size()), tail + footer);
    // Serve pct 0.833 is 10 in over 12 serves. The made figures for receptions, blocks, kills,
    // dinks and digs follow, and their attempts sit on the next line from column 56.
    std::string first = std::string(25, 'A') + "  3" + "  10" + " " + "   2" + "  " + "0.833" + " " + "   3" + " " + "   5" +
                        "  " + "  12   3   6   0   4" + "   1";
    EXPECT_EQ(first.size(), 80u);
    EXPECT_NE(pages[0].find(heading + first + "\r\n" + std::string(56, ' ') + "  15   7   9   0   5\r\n"), std::string::npos)
        << pages[0].substr(0, 800);
    EXPECT_NE(pages[0].find("\r\n" + std::string(24, 'B') + "   3  10"), std::string::npos);
    // "PLAYER 3" is 8 characters, so a space and 16 dots pad it to 25.
    EXPECT_NE(pages[0].find("\r\nPLAYER 3 " + std::string(16, '.') + "  3"), std::string::npos);
    EXPECT_EQ(pages[2].substr(0, 50), "\r\n  WESTVIEW SEASON STATISTICS (Team)\r\n\r\n\r\n  Games");
    // 48 games = 16 players x 3. Receptions 192 of 240 are 16 x 12 and 16 x 15, which gives 0.800.
    EXPECT_NE(pages[2].find("  Played    :   48\r\n"), std::string::npos);
    EXPECT_NE(pages[2].find("  Receptions:  192    240   0.800\r\n"), std::string::npos);
    EXPECT_EQ(pages[3], "");
}

TEST(PrintedBoxScore, SeventeenPlayersPrintOnTwoPages) {
    PrintBench b;
    // The title block indents "BOX SCORE" by 35 columns and puts date and opponent, trailing
    // padding kept, on its third line.
    std::vector<std::string> lines = boxScoreTitleBlock({"09/15/92", "CENTRAL        "});
    EXPECT_EQ(lines[0], std::string(35, ' ') + "BOX SCORE");
    EXPECT_EQ(lines[2], std::string(29, ' ') + "09/15/92 Versus CENTRAL        ");
    lines.push_back("heading 1");
    lines.push_back("heading 2");
    lines.push_back(std::string(80, '='));
    for (int i = 1; i <= 51; ++i) lines.push_back("row " + std::to_string(i));
    for (int i = 1; i <= 6; ++i) lines.push_back("total " + std::to_string(i));
    lines.push_back(std::string(90, 'x'));  // longer than a line: cut at 80
    printBoxScore(b.printer, lines);
    auto pages = pagesOf(b.printed());
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(lineCount(pages[0]), 53);
    EXPECT_NE(pages[0].find("row 45\r\n"), std::string::npos);
    EXPECT_EQ(pages[1].substr(0, 10), "\r\nrow 46\r\n");
    std::string rest = "\r\n" + std::string(80, 'x') + "\r\n";
    // Blank lines fill the page after the cut 80-character line until the footer, which closes the
    // second page.
    for (int i = 0; i < 54 - 13; ++i) rest += "\r\n";
    rest += std::string(13, ' ') + " THE COURT-TALLY SERIES -- Volume 2 (Volleyball)  v1.0\r\n\r\n";
    EXPECT_EQ(pages[1].substr(pages[1].size() - rest.size() + 2), rest.substr(2));
    EXPECT_EQ(pages[2], "\r\n");
    EXPECT_NE(b.h.row(13).find(" Printing Box Score... "), std::string::npos);
}

}  // namespace
}  // namespace ct::test

namespace ct::test {
namespace {

TEST(PrintedBoxScore, ChoiceTwoOfTheBoxScorePrintsSeventeenPlayersOnTwoPages) {
    PrintBench b;
    auto list = players(17);
    writeRoster(b.h, list);
    for (const auto& [id, name] : list) writePlayer(b.h, id, {match("09/15/92", "CENTRAL", 92, figures)});
    loadRoster(b.team.roster);
    b.h.press("2");
    // The queued "2" selects the box-score screen's second choice, which must print through the
    // printer and leave no Output.XXX file.
    showBoxScore(b.team, boxScorePrinter(b.printer), BoxScoreMatch{"09/15/92", "CENTRAL"});
    auto pages = pagesOf(b.printed());
    ASSERT_EQ(pages.size(), 3u);
    const std::string title = std::string(35, ' ') + "BOX SCORE\r\n\r\n" + std::string(29, ' ') + "09/15/92 Versus CENTRAL\r\n";
    EXPECT_EQ(pages[0].substr(0, title.size()), title);
    EXPECT_EQ(lineCount(pages[0]), 53);
    EXPECT_EQ(pages[1].substr(0, 2), "\r\n");
    // 170 serves in and 34 out are 17 players x 10 and 17 x 2 from the single match.
    EXPECT_NE(pages[1].find(" TOTALS                   3 170  34"), std::string::npos) << pages[1];
    // The second page, counting padding and footer, totals 57 lines.
    EXPECT_EQ(lineCount(pages[1]), 1 + 12 + 42 + 2);
    EXPECT_EQ(pages[2], "\r\n");
    EXPECT_FALSE(b.h.fileExists("Output.XXX"));
}

}  // namespace
}  // namespace ct::test
