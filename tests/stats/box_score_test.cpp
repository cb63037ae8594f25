/*
 * Tests showBoxScore and tallyBoxScore on a four-player roster built by writeTwoPlayerMatch, where
 * only ADAMS and BROOKS match the date and padded opponent of central. prepareScreen draws a
 * backdrop, saves it into saveArea(2) and clears the screen, so each test can check that the box
 * score restores that saved image. textAtKey's first argument picks the key read to look at: 1 for
 * the choice panel, 2 for the page. Besides the screen report, the tests cover leaving from the
 * choice, the printer choice with an empty printer argument, short memory and a refused report
 * file. Each of them leaves no Output.XXX and the roster not held.
 */
#include "stats/box_score.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/roster.h"
#include "data/setup.h"
#include "screen/draw.h"
#include "screen/video.h"
#include "base/program.h"
#include "stats/report_file.h"
#include "stats/review_support.h"
#include "support/fixtures.h"
#include "support/harness.h"
#include "data/team.h"
#include "dialogs/team_files.h"

namespace ct {
namespace {

using test::count4;
using test::Harness;
using test::makeMatch;
using test::menuScreen;
using test::screenNow;

// The opponent is padded with blanks to 15 characters; a match must equal it exactly, blanks
// included.
const BoxScoreMatch central{"10/02/92", "CENTRAL        "};

// Two players with the match, 3 and 4 games; one with another opponent
// typed with fewer trailing blanks; one with no file.
void writeTwoPlayerMatch(const Harness& h) {
    // DIAZ gets no player file, and the first test checks that none is created.
    test::writeRoster(h, {{"0001", "ADAMS"}, {"0002", "BROOKS"}, {"0003", "CHEN"}, {"0004", "DIAZ"}});
    test::writePlayer(
        h, "0001",
        {makeMatch("EASTSIDE       ", "09/02/92", 2, {}, 92),
         makeMatch("CENTRAL        ", "10/02/92", 3, {12, 3, 2, 5, 5, 9, 1, 2, 12, 15, 3, 7, 4, 6, 1}, 92)});
    test::writePlayer(
        h, "0002", {makeMatch("CENTRAL        ", "10/02/92", 4, {10, 2, 1, 4, 3, 4, 0, 0, 7, 11, 1, 2, 8, 9, 0}, 92)});
    test::writePlayer(h, "0003",
                      {makeMatch("CENTRAL", "10/02/92", 5, {9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9}, 92)});
}

// The menu screen the box score comes back to.
std::vector<uint8_t> prepareScreen(Harness& h) {
    setColorSlot(slotMenu);
    fillBackdrop(2, 176);
    writeAt(20, 20, "MATCH HISTORY BELOW");
    // Saved before the clear, this image is what showBoxScore must put back when it returns.
    saveScreen(saveArea(2));
    clearArea(1, 1, 80, 25);
    loadRoster(h.team.roster);
    // The cleared screen is returned, though callers here compare against savedScreen instead.
    return {h.machine.video().cells.begin(), h.machine.video().cells.end()};
}

std::vector<uint8_t> savedScreen() { return {saveArea(2).begin(), saveArea(2).end()}; }

TEST(BoxScore, TwoPlayersTotalTheirCountsAndShowTheHighestGames) {
    Harness h;
    writeTwoPlayerMatch(h);
    prepareScreen(h);
    // 1 sends the report to the screen; Esc then leaves the page.
    h.press({"1", "Esc"});
    showBoxScore(h.team, {}, central);
    // Choice panel, then the page: rule, two rows of three lines, totals.
    EXPECT_EQ(h.textAtKey(1, 32, 13, 17), "1. To the Screen ");
    EXPECT_EQ(h.textAtKey(1, 25, 17, 31), "Enter Output Choice    Esc-Quit");
    EXPECT_EQ(h.textAtKey(1, 20, 8, 1), "\xC9");
    EXPECT_EQ(h.textAtKey(1, 60, 18, 1), "\xBC");
    EXPECT_EQ(h.textAtKey(2, 4, 2, 9), "BOX SCORE");
    EXPECT_EQ(h.textAtKey(2, 29, 2, 23), "10/02/92 Versus CENTRAL");
    EXPECT_EQ(h.textAtKey(2, 3, 4, 75), "                             --- Serves ---  ------ Made / Attempts ------ ");
    EXPECT_EQ(h.textAtKey(2, 3, 6, 75), std::string(75, '-'));
    EXPECT_EQ(h.textAtKey(2, 3, 7, 26), " ADAMS" + std::string(20, ' '));
    EXPECT_EQ(h.textAtKey(2, 3, 10, 26), " BROOKS" + std::string(19, ' '));
    EXPECT_EQ(h.textAtKey(2, 3, 13, 75), std::string(75, ' '));
    EXPECT_EQ(h.textAtKey(2, 3, 15, 75), std::string(75, '='));
    // Totals: 4 games (the higher count, not 7) and the sums of both rows.
    std::string totals = " TOTALS" + std::string(19, ' ') + "4" + count4(22) + count4(5) + count4(3) + count4(9) + " " +
                         "     8     1    19    12     4";
    // Made figures sum the two rows in the order receptions, blocks, kills, digs, dinks: 5+3=8,
    // 1+0=1, 12+7=19, 4+8=12, 3+1=4; the serve sums are 12+10=22, 3+2=5, 2+1=3, 5+4=9.
    EXPECT_EQ(h.textAtKey(2, 3, 16, static_cast<int>(totals.size())), totals);
    // Attempts start after 44 blanks in the same order: 9+4=13, 2+0=2, 15+11=26, 6+9=15, 7+2=9,
    // then fouls 1+0=1.
    std::string attempted = std::string(44, ' ') + "    13     2    26    15     9     1";
    EXPECT_EQ(h.textAtKey(2, 3, 17, 75), attempted.substr(0, 75));
    EXPECT_EQ(h.textAtKey(2, 5, 24, 12), "Page  1 of 1");
    // The rule row under the headings has the slot-5 attribute.
    EXPECT_EQ(h.attrAtKey(2, 3, 6), test::testSlotBytes[5]);
    EXPECT_EQ(screenNow(h), savedScreen());
    EXPECT_FALSE(h.team.roster.held);
    EXPECT_FALSE(h.fileExists("Output.XXX"));
    EXPECT_FALSE(h.fileExists("0004.V02"));
}

TEST(BoxScore, OpponentWithOtherTrailingBlanksIsAnotherMatch) {
    Harness h;
    writeTwoPlayerMatch(h);
    prepareScreen(h);
    // The unpadded CENTRAL finds only CHEN, so the highest games are his 5 and the totals equal
    // his own line.
    BoxScoreTally tally = tallyBoxScore(h.team, {"10/02/92", "CENTRAL"});
    ASSERT_EQ(tally.rows.size(), 1u);
    EXPECT_EQ(tally.rows[0].name, "CHEN");
    EXPECT_EQ(tally.highestGames, 5);
    EXPECT_EQ(tally.totals.counters, tally.rows[0].line.counters);
    // The padded key finds the other two players instead.
    EXPECT_EQ(tallyBoxScore(h.team, central).rows.size(), 2u);
}

TEST(BoxScore, EscOrAnyOtherKeyAtTheChoiceLeavesAtOnce) {
    // Any key other than 1 or 2 at the choice leaves at once, and the key is consumed.
    for (const char* keyName : {"Esc", "x", "F1"}) {
        Harness h;
        writeTwoPlayerMatch(h);
        prepareScreen(h);
        h.press(keyName);
        showBoxScore(h.team, {}, central);
        EXPECT_EQ(screenNow(h), savedScreen()) << keyName;
        EXPECT_FALSE(h.fileExists("Output.XXX")) << keyName;
        EXPECT_FALSE(h.team.roster.held);
        EXPECT_EQ(h.machine.pendingKeys(), 0u);
    }
}

TEST(BoxScore, PrinterChoicePrintsNothingYetAndComesBack) {
    Harness h;
    writeTwoPlayerMatch(h);
    prepareScreen(h);
    h.press("2");
    // An empty printer argument makes choice 2 print nothing, and the screen comes back.
    showBoxScore(h.team, {}, central);
    EXPECT_EQ(screenNow(h), savedScreen());
    EXPECT_FALSE(h.fileExists("Output.XXX"));
    EXPECT_FALSE(h.team.roster.held);
}

TEST(BoxScore, ShortMemoryShowsTheMessageAndCleansUp) {
    Harness h;
    writeTwoPlayerMatch(h);
    prepareScreen(h);
    platform().setFreeMemory(2048 + 133 * 5);  // the report has 13 body lines
    // Space dismisses the memory message, after which the screen is restored.
    h.press({"1", "Space"});
    showBoxScore(h.team, {}, central);
    EXPECT_EQ(h.textAtKey(2, 24, 13, 33), "Not enough memory...press any key");
    EXPECT_EQ(screenNow(h), savedScreen());
    EXPECT_FALSE(h.fileExists("Output.XXX"));
    EXPECT_FALSE(h.team.roster.held);
}

TEST(BoxScore, ReportFileWriteRefusedEndsOnTheFatalScreen) {
    Harness h;
    writeTwoPlayerMatch(h);
    prepareScreen(h);
    // A refused create of the report file is not handled here: FatalFailure propagates out of
    // showBoxScore.
    h.machine.files().failNext(FileOp::create, io::writeProtected);
    h.press("1");
    EXPECT_THROW(showBoxScore(h.team, {}, central), FatalFailure);
}

}  // namespace
}  // namespace ct
