/*
 * Pins the fixed-column text of matchHistoryRow, seasonSummaryRow and the box score line builders,
 * using one sample record whose fifteen counts are listed in the comment above it. Rows are
 * compared whole and by substr at the columns the headings expect, so any width change in a
 * formatter shows up here. boxScoreReport is checked for its line order and count on screen and
 * printer. boxScoreMatchOfLine is checked for reading the date and padded opponent back out of a
 * history row, and isBoxScoreMatch for its exact comparison.
 */
#include "stats/report_lines.h"

#include <gtest/gtest.h>

#include <string>

#include "stats/review_support.h"

namespace ct {
namespace {

using test::makeMatch;

// in 12, out 3, aces 2, points 5, rec 5/9, blk 1/2, kills 12/15, dinks 3/7, digs 4/6, fouls 1
const MatchRecord sample =
    makeMatch("CENTRAL        ", "10/02/92", 3, {12, 3, 2, 5, 5, 9, 1, 2, 12, 15, 3, 7, 4, 6, 1}, 92);

TEST(MatchHistoryRow, ColumnsUnderTheHeadings) {
    std::string row = matchHistoryRow(7, sample);
    // The index is right-aligned in four columns, and the pairs come in the order receptions,
    // blocks, kills, digs, dinks, then fouls.
    EXPECT_EQ(row, "   7 10/02/92  CENTRAL          3  12   3   2   5    5-9   1-2  12-15  4-6   3-7    1");
    EXPECT_EQ(row.substr(52, 5), " 5-9 ");  // receptions in columns 53-57
    EXPECT_EQ(row.substr(70, 5), " 4-6 ");  // digs (71-75) before dinks (77-81)
    EXPECT_EQ(row.substr(76, 5), " 3-7 ");
    EXPECT_EQ(row.substr(64, 5), "12-15");
    EXPECT_EQ(row.substr(83, 2), " 1");
}

TEST(MatchHistoryRow, ShortOpponentKeepsItsColumnsAndThreeDigitCountsPush) {
    MatchRecord m = makeMatch("EASTSIDE", "09/02/92", 4, {}, 92);
    m.receptionsAttempted = 120;
    std::string row = matchHistoryRow(12, m);
    // A short opponent is padded to 16 columns, so games stay in columns 32 and 33.
    EXPECT_EQ(row.substr(15, 16), "EASTSIDE        ");
    EXPECT_EQ(row.substr(31, 2), " 4");
    // Receptions attempted of 120 widens the pair by one column, moving every later field right.
    EXPECT_EQ(row.substr(52, 7), " 0-120 ");  // three digits push the rest right
}

TEST(SeasonSummaryRow, NamesDotsAndLeftAlignedAttempts) {
    struct Case {
        std::string name;
        int attempted;
        std::string pair;
    };
    // Names of 25, 20 and 5 characters are dotted out to 25 columns; the attempted count is
    // left-aligned after the dash in an 8-column pair, with 7, 45 and 120 filling it differently.
    const Case cases[] = {{"ABCDEFGHIJKLMNOPQRSTUVWXY", 7, "   3-7  "},
                          {"ABCDEFGHIJKLMNOPQRST", 45, "   3-45 "},
                          {"SMITH", 120, "   3-120"}};
    for (const Case& c : cases) {
        StatLine t;
        t[stat::receptionsMade] = 3;
        t[stat::receptionsAttempted] = static_cast<int16_t>(c.attempted);
        std::string row = seasonSummaryRow(c.name, t);
        // Every row is 101 characters whatever the name or counts.
        ASSERT_EQ(row.size(), 101u) << c.name;
        std::string nameColumns = c.name + std::string(25 - c.name.size(), '.');
        EXPECT_EQ(row.substr(1, 25), nameColumns);
        EXPECT_EQ(row.substr(57, 8), c.pair) << c.name;
    }
}

TEST(SeasonSummaryRow, ZerosAndFiguresInTheirColumns) {
    StatLine zero;
    std::string pairs;
    for (int k = 0; k < 5; ++k) pairs += "   0-0  ";
    EXPECT_EQ(seasonSummaryRow("DOE", zero),
              " DOE" + std::string(22, '.') + "  0    0    0  0.000    0    0 " + pairs + "   0");
    StatLine t = statLineFromRecord(sample);
    std::string row = seasonSummaryRow("DOE", t);
    // From the sample: games 3, serves in 12 and out 3 at their fixed offsets.
    EXPECT_EQ(row.substr(26, 3), "  3");
    EXPECT_EQ(row.substr(30, 4), "  12");
    EXPECT_EQ(row.substr(35, 4), "   3");
    EXPECT_EQ(row.substr(41, 5), "0.800");
    // In the summary, dinks come before digs, unlike the history and box score rows.
    EXPECT_EQ(row.substr(81, 8), "   3-7  ");  // dinks, then digs
    EXPECT_EQ(row.substr(89, 8), "   4-6  ");
    EXPECT_EQ(row.substr(97, 4), "   1");
}

TEST(BoxScoreLines, MadeAttemptedTotalsAndTitle) {
    StatLine s = statLineFromRecord(sample);
    std::string made = boxScoreMadeLine("SMITH", 3, s);
    EXPECT_EQ(made, " SMITH                    3  12   3   2   5      5     1    12     4     3");
    // Games land at index 26, that is column 27, right after the name field.
    EXPECT_EQ(made[26], '3');  // games in column 27
    // The attempted line starts with 44 blanks, so each attempt sits under its made figure, with
    // fouls at the end.
    EXPECT_EQ(boxScoreAttemptedLine(s), std::string(44, ' ') + "     9     2    15     6     7     1");
    // TOTALS is laid out like a player name, with the highest games value in the games column.
    EXPECT_EQ(boxScoreMadeLine("TOTALS", 4, s).substr(0, 27), " TOTALS" + std::string(19, ' ') + "4");
    BoxScoreMatch match{"10/02/92", "CENTRAL        "};
    auto title = boxScoreTitleBlock(match);
    ASSERT_EQ(title.size(), 5u);
    EXPECT_EQ(title[0], std::string(35, ' ') + "BOX SCORE");
    // The date, " Versus " and the 15-character opponent make 31 characters; 40 - (7+16)/2 = 40 -
    // 11 = 29 leading blanks.
    EXPECT_EQ(title[2], std::string(40 - (7 + 16) / 2, ' ') + "10/02/92 Versus CENTRAL        ");
    EXPECT_EQ(title[4], std::string(80, '='));
}

TEST(BoxScoreLines, ReportOrderForScreenAndPrinter) {
    BoxScoreTally tally;
    tally.rows.push_back({"SMITH", statLineFromRecord(sample)});
    tally.totals = tally.rows[0].line;
    tally.highestGames = 3;
    BoxScoreMatch match{"10/02/92", "CENTRAL        "};
    ReportLines screen = boxScoreReport(match, tally, ReportOutput::screen);
    // Two heading lines, a rule, the player's three lines and six more; bodyLines is 10, the total
    // of 12 less the two headings.
    ASSERT_EQ(screen.lines.size(), 2u + 1 + 3 + 6);
    EXPECT_EQ(screen.bodyLines, 10);
    EXPECT_EQ(screen.lines[0], "                             --- Serves ---  ------ Made / Attempts ------");
    EXPECT_EQ(screen.lines[2], std::string(80, '-'));
    EXPECT_EQ(screen.lines[5], std::string(80, '-'));
    EXPECT_EQ(screen.lines[6], "");
    EXPECT_EQ(screen.lines[8], std::string(80, '='));
    EXPECT_EQ(screen.lines[9].substr(0, 7), " TOTALS");
    ReportLines printer = boxScoreReport(match, tally, ReportOutput::printer);
    // The printer report has five more lines at the front, so the headings start at index 5; its
    // rule under them is '=' where the screen uses '-'.
    ASSERT_EQ(printer.lines.size(), screen.lines.size() + 5);
    EXPECT_EQ(printer.lines[5], "                             --- Serves ---  ------ Made / Attempts ------");
    EXPECT_EQ(printer.lines[7], std::string(80, '='));
}

TEST(BoxScoreLines, MatchOfAHistoryLine) {
    // A history row's date and padded opponent are read back unchanged.
    BoxScoreMatch m = boxScoreMatchOfLine(matchHistoryRow(1, sample));
    EXPECT_EQ(m.date, "10/02/92");
    EXPECT_EQ(m.opponent, "CENTRAL        ");
    EXPECT_TRUE(isBoxScoreMatch(sample, m));
    MatchRecord shorter = sample;
    shorter.opponent.assign("CENTRAL");
    // Dropping the opponent's trailing blanks is enough to make the record no longer match.
    EXPECT_FALSE(isBoxScoreMatch(shorter, m));
    // A line too short to hold a date gives an empty date.
    EXPECT_EQ(boxScoreMatchOfLine("abc").date, "");
}

}  // namespace
}  // namespace ct
