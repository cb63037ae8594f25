/*
 * Checks `reviewStatistics`, the per-player form with a year-to-date half and a lifetime half, and
 * its match history view. Each test writes a roster and player files, queues keys such as F5
 * (next), F2 (find), F9 (history), F10 (roster) and Esc, then runs the review once. It compares
 * the text and attributes recorded at each key with figures summed from the fixture data. Later
 * tests follow history paging, picking a box score, a failed write of the report file and short
 * memory. Every test expects no report file to remain.
 */
#include "stats/statistics_review.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/roster.h"
#include "data/setup.h"
#include "screen/draw.h"
#include "screen/video.h"
#include "stats/match_history.h"
#include "stats/report_file.h"
#include "stats/review_support.h"
#include "support/fixtures.h"
#include "support/harness.h"
#include "data/team.h"

namespace ct {
namespace {

using test::count4;
using test::Counts;
using test::Harness;
using test::makeMatch;
using test::ratioText;
using test::Reference;

using test::fixtureTeam;
using test::writeTeam;
constexpr int season = test::fixtureSeason;

// The review reads the current season from setup, and the full 80×25 window is set so screen
// coordinates are absolute.
void startReview(Harness& h) {
    h.team.setup.currentSeason = season;
    setWindow(1, 1, 80, 25);
}

// The figures of one half as the screen should show them, from the reference sums.
std::vector<std::pair<int, std::string>> expectedFigures(const Reference& r) {
    std::vector<std::pair<int, std::string>> rows = {
        {7, count4(r.games)},
        {9, count4(r.serves())},
        {10, count4(r.in) + "     " + ratioText(r.in, r.serves())},
        {11, count4(r.aces) + "     " + ratioText(r.aces, r.serves())},
        {12, count4(r.points) + "     " + ratioText(r.points, r.serves())},
        {22, count4(r.fouls)},
    };
    for (size_t k = 0; k < 5; ++k)
        rows.push_back({16 + static_cast<int>(k), count4(r.made[k]) + "  " + count4(r.attempted[k]) + "    " +
                                                      ratioText(r.made[k], r.attempted[k])});
    return rows;
}

// Puts one space between letters, so "ADAMS" becomes "A D A M S". A name of n letters grows to 2n
// − 1 characters.
std::string spaced(const std::string& name) {
    std::string out;
    for (char c : name) out += out.empty() ? std::string(1, c) : std::string(" ") + c;
    return out;
}

TEST(StatisticsReview, EveryFigureEqualsTheSumsOfThePlayerFiles) {
    Harness h;
    auto team = fixtureTeam();
    writeTeam(h, team);
    startReview(h);
    // One F5 per player, so key p + 1 shows player p and the key after the last F5 shows the
    // end-of-roster page.
    for (size_t i = 0; i < team.size(); ++i) h.press("F5");
    h.press("Esc");
    reviewStatistics(h.team, {});
    for (size_t p = 0; p < team.size(); ++p) {
        const int key = static_cast<int>(p) + 1;
        Reference ytd, life;
        // Lifetime sums every match of the player; year-to-date sums only those of the current
        // season.
        for (const auto& m : team[p].matches) {
            life.add(m);
            if (m.season == season) ytd.add(m);
        }
        std::string name = spaced(team[p].name);
        // The spelled name is centred on column 40, so "A D A M S" (9 characters) starts at column
        // 36.
        EXPECT_EQ(h.textAtKey(key, 40 - static_cast<int>(name.size()) / 2, 2, static_cast<int>(name.size())), name);
        EXPECT_EQ(h.textAtKey(key, 36, 3, 8), "No. " + team[p].id);
        for (const auto& [row, text] : expectedFigures(ytd))
            EXPECT_EQ(h.textAtKey(key, 16, row, static_cast<int>(text.size())), text) << team[p].name << " row " << row;
        for (const auto& [row, text] : expectedFigures(life))
            EXPECT_EQ(h.textAtKey(key, 54, row, static_cast<int>(text.size())), text) << team[p].name << " row " << row;
        EXPECT_EQ(h.attrAtKey(key, 16, 7), test::testSlotBytes[3]);
    }
    EXPECT_FALSE(h.fileExists("0004.V02"));  // the player without a file stays without one
    // Key 5 is the Esc after four F5 presses, so it sees the end-of-roster page with number 0000.
    EXPECT_EQ(h.textAtKey(5, 28, 2, 25), "E N D   O F   R O S T E R");
    EXPECT_EQ(h.textAtKey(5, 36, 3, 8), "No. 0000");
}

TEST(StatisticsReview, PlayerWithoutMatchesShowsZerosEverywhere) {
    Harness h;
    auto team = fixtureTeam();
    writeTeam(h, team);
    startReview(h);
    h.press({"F5", "Esc"});
    reviewStatistics(h.team, {});
    for (int column : {16, 54}) {
        EXPECT_EQ(h.textAtKey(2, column, 10, 14), "   0     0.000");
        EXPECT_EQ(h.textAtKey(2, column, 20, 19), "   0     0    0.000");
        EXPECT_EQ(h.textAtKey(2, column, 22, 4), "   0");
    }
}

TEST(StatisticsReview, FormLabelsDividerAndKeyBar) {
    Harness h;
    // An empty roster still draws the whole form, so labels, divider and key bar can be checked
    // with no player shown.
    test::writeRoster(h, {});
    startReview(h);
    h.press("Esc");
    reviewStatistics(h.team, {});
    EXPECT_EQ(h.textAtKey(1, 11, 5, 23), "YEAR-TO-DATE STATISTICS");
    EXPECT_EQ(h.textAtKey(1, 51, 5, 19), "LIFETIME STATISTICS");
    EXPECT_EQ(h.textAtKey(1, 4, 9, 26), "Serves    :          Pct %");
    EXPECT_EQ(h.textAtKey(1, 42, 14, 31), "            Made  Atts.   Pct %");
    EXPECT_EQ(h.textAtKey(1, 42, 22, 11), "Fouls     :");
    // The divider and the frame joints are checked as single bytes at column 40 and at the frame's
    // edges.
    EXPECT_EQ(h.textAtKey(1, 40, 4, 1), "\xD1");
    EXPECT_EQ(h.textAtKey(1, 40, 6, 1), "\xD8");
    EXPECT_EQ(h.textAtKey(1, 40, 12, 1), "\xB3");
    EXPECT_EQ(h.textAtKey(1, 40, 23, 1), "\xCF");
    EXPECT_EQ(h.textAtKey(1, 2, 4, 1), "\xCC");
    EXPECT_EQ(h.textAtKey(1, 79, 4, 1), "\xB9");
    EXPECT_EQ(h.textAtKey(1, 5, 24, 64), "  F2-Find     F5-Next     F9-Match history     F10-Roster    Esc");
    EXPECT_EQ(h.textAtKey(1, 69, 24, 7), "-QUIT  ");
    EXPECT_EQ(h.attrAtKey(1, 7, 24), test::testSlotBytes[1]);
    EXPECT_EQ(h.attrAtKey(1, 9, 24), test::testSlotBytes[0]);
    EXPECT_EQ(h.attrAtKey(1, 4, 9), test::testSlotBytes[4]);
}

// 25 letters spell out to 49 characters starting at 40 − 49/2 = 16, so columns 15 and 65 stay
// blank.
TEST(StatisticsReview, LongNameIsSpelledOutInFortyNineCharacters) {
    Harness h;
    const std::string name = "ABCDEFGHIJKLMNOPQRSTUVWXY";
    test::writeRoster(h, {{"0007", name}});
    test::writePlayer(h, "0007", {});
    startReview(h);
    h.press("Esc");
    reviewStatistics(h.team, {});
    std::string spelled = spaced(name);
    ASSERT_EQ(spelled.size(), 49u);
    EXPECT_EQ(h.textAtKey(1, 16, 2, 49), spelled);
    EXPECT_EQ(h.textAtKey(1, 15, 2, 1), " ");
    EXPECT_EQ(h.textAtKey(1, 65, 2, 1), " ");
}

TEST(StatisticsReview, EndOfRosterStaysPutAndF9OnlySweeps) {
    Harness h;
    auto team = fixtureTeam();
    writeTeam(h, team);
    startReview(h);
    for (int i = 0; i < 120; ++i) h.press("F5");  // far past the end
    // With 120 F5 presses first, key 121 is F9 and key 122 is F2. Then come "3" and Enter, and key
    // 125, Esc, sees player 0003 found.
    h.press({"F9", "F2"}).type("3").press({"Enter", "Esc"});
    reviewStatistics(h.team, {});
    EXPECT_EQ(h.textAtKey(121, 28, 2, 25), "E N D   O F   R O S T E R");
    // F9 at the end: one sweep at 660 Hz and no history.
    EXPECT_EQ(h.textAtKey(122, 28, 2, 25), "E N D   O F   R O S T E R");
    int f9Sweeps = 0;
    // Only the F9 at the end of the roster should give the 660 Hz, 50 ms tone, and exactly once.
    for (const auto& t : h.tones()) f9Sweeps += t.frequency == 660 && t.milliseconds == 50;
    EXPECT_EQ(f9Sweeps, 1);
    // Find works from the end of the roster.
    EXPECT_EQ(h.textAtKey(125, 36, 3, 8), "No. 0003");
    EXPECT_FALSE(h.fileExists("Output.XXX"));
}

TEST(StatisticsReview, FindUnknownNumberShowsTheErrorAndStays) {
    Harness h;
    auto team = fixtureTeam();
    writeTeam(h, team);
    startReview(h);
    // Keys 1–4 are F2, 9, 9 and Enter, so key 5, the Space, sees the error. Space dismisses it
    // before the second F2.
    h.press("F2").type("99").press("Enter").press("Space");
    h.press("F2").press("Enter");  // empty field gives 0000: nothing happens
    h.press("Esc");
    reviewStatistics(h.team, {});
    // Textual reads are expected at full row width even when the row is mostly blank.
    EXPECT_EQ(h.textAtKey(2, 1, 1, 80).size(), 80u);
    bool found = false;
    for (int row = 1; row <= 25; ++row)
        found =
            found || h.textAtKey(5, 1, row, 80).find("That number is not in the current roster.") != std::string::npos;
    EXPECT_TRUE(found);
    EXPECT_EQ(h.textAtKey(6, 36, 3, 8), "No. 0001");  // still the first player
    EXPECT_EQ(h.textAtKey(8, 36, 3, 8), "No. 0001");
}

// The menu screen is compared byte for byte, text and attributes, before and after a visit to the
// roster (F10) and a step to the next player.
TEST(StatisticsReview, EscRestoresTheMenuScreenExactly) {
    Harness h;
    auto team = fixtureTeam();
    writeTeam(h, team);
    startReview(h);
    setColorSlot(slotMenu);
    fillBackdrop(2, 176);
    writeAt(30, 12, " MAIN MENU ");
    std::vector<uint8_t> before(h.machine.video().cells.begin(), h.machine.video().cells.end());
    h.press({"F10", "Esc", "F5", "Esc"});
    reviewStatistics(h.team, {});
    std::vector<uint8_t> after(h.machine.video().cells.begin(), h.machine.video().cells.end());
    EXPECT_EQ(after, before);
    EXPECT_FALSE(menuRedrawWanted());
    EXPECT_FALSE(h.team.roster.held);
    // Key 2 is the Esc read on the roster screen that F10 opened.
    EXPECT_NE(h.textAtKey(2, 1, 3, 80).find("ROSTER"), std::string::npos);
}

// Matches 1 to n of one opponent each, on different dates.
std::vector<MatchRecord> manyMatches(int n) {
    std::vector<MatchRecord> out;
    for (int i = 1; i <= n; ++i) {
        char date[9];
        std::snprintf(date, sizeof date, "09/%02d/92", i % 100);
        out.push_back(makeMatch("TEAM " + std::to_string(i) + std::string(i < 10 ? 9 : 8, ' '), date, 3,
                                {i, 1, 0, 0, 0, 7, 0, 0, 0, 12, 0, 0, 0, 0, 0}, season));
    }
    return out;
}

// 18 matches fill the 17 rows from 6 to 22 on the first page, so the history has two pages.
TEST(MatchHistory, EighteenMatchesShowSeventeenRowsUnderTheHeadings) {
    Harness h;
    test::writeRoster(h, {{"0001", "ADAMS"}});
    test::writePlayer(h, "0001", manyMatches(18));
    startReview(h);
    h.press("F9").press("Esc").pause(5).press("Esc");
    reviewStatistics(h.team, {});
    EXPECT_EQ(h.textAtKey(2, 4, 2, 21), "MATCH HISTORY - ADAMS");
    EXPECT_EQ(h.textAtKey(2, 76, 2, 2), "F9");
    EXPECT_EQ(
        h.textAtKey(2, 3, 4, 75),
        std::string("                                   --- Serves ---   Rcpts Blcks Kills  Digs Dinks").substr(0, 75));
    EXPECT_EQ(h.textAtKey(2, 3, 5, 75),
              std::string(" No. Date      Opponent         G  In Out Ace Pts    M-A   M-A   M-A   M-A   M-A   Fouls")
                  .substr(0, 75));
    EXPECT_EQ(h.textAtKey(2, 3, 6, 41), "   1 09/01/92  TEAM 1           3   1   1");
    EXPECT_EQ(h.textAtKey(2, 3, 22, 13), "  17 09/17/92");
    EXPECT_EQ(h.textAtKey(2, 5, 24, 12), "Page  1 of 2");
    // The attempted 7 of receptions is followed by a blank; 12 kills fill both places.
    EXPECT_EQ(h.textAtKey(2, 3 + 52, 6, 5), " 0-7 ");
    EXPECT_EQ(h.textAtKey(2, 3 + 64, 6, 5), " 0-12");
    EXPECT_EQ(h.attrAtKey(2, 3, 6), test::testSlotBytes[7]);
    EXPECT_FALSE(h.fileExists("Output.XXX"));
}

// Player 0002's file exists but holds no record, so its history shows the no-data message at key
// 5, the Space.
TEST(MatchHistory, FiveMatchesShowFiveRowsAndThePlayerWithoutMatchesNoData) {
    Harness h;
    test::writeRoster(h, {{"0001", "ADAMS"}, {"0002", "BROOKS"}});
    test::writePlayer(h, "0001", manyMatches(5));
    h.writeFile("0002.V02", {});  // a file without any record
    startReview(h);
    h.press("F9").press("Esc").pause(5).press("F5").press("F9").press("Space").press("Esc");
    reviewStatistics(h.team, {});
    EXPECT_EQ(h.textAtKey(2, 3, 10, 13), "   5 09/05/92");
    EXPECT_EQ(h.textAtKey(2, 3, 11, 75), std::string(75, ' '));
    EXPECT_EQ(h.textAtKey(2, 5, 24, 12), "Page  1 of 1");
    EXPECT_EQ(h.textAtKey(5, 29, 13, 23), "-- No Data available --");
    EXPECT_FALSE(h.fileExists("Output.XXX"));
}

TEST(MatchHistory, PickingALineShowsItsBoxScoreAndEndsTheReview) {
    Harness h;
    test::writeRoster(h, {{"0001", "ADAMS"}, {"0002", "BROOKS"}});
    test::writePlayer(h, "0001", manyMatches(3));
    // BROOKS played only the second of the generated matches, so both players appear in its box
    // score.
    test::writePlayer(h, "0002", {manyMatches(2)[1]});
    startReview(h);
    setColorSlot(slotMenu);
    fillBackdrop(2, 176);
    std::vector<uint8_t> before(h.machine.video().cells.begin(), h.machine.video().cells.end());
    // Down moves to the second line, match 2 on 09/02/92, and Enter asks for its box score.
    h.press("F9").press("Ctrl-B").pause(5).press("Down").pause(5).press("Enter").pause(5);
    h.press("1").press("Esc");
    reviewStatistics(h.team, {});
    EXPECT_EQ(h.textAtKey(4, 3, 6, 13), "   2 09/02/92");
    EXPECT_EQ(h.textAtKey(5, 36, 9, 9), "BOX SCORE");
    EXPECT_EQ(h.textAtKey(5, 29, 11, 22), "09/02/92 Versus TEAM 2");
    EXPECT_EQ(h.textAtKey(6, 4, 2, 9), "BOX SCORE");
    EXPECT_EQ(h.textAtKey(6, 3, 7, 6), " ADAMS");
    EXPECT_EQ(h.textAtKey(6, 3, 10, 7), " BROOKS");
    std::vector<uint8_t> after(h.machine.video().cells.begin(), h.machine.video().cells.end());
    // After the box score the review ends, and the menu screen is back unchanged. No queued key is
    // left unread, so the final Esc was consumed too.
    EXPECT_EQ(after, before);
    EXPECT_FALSE(h.fileExists("Output.XXX"));
    EXPECT_EQ(h.machine.pendingKeys(), 0u);
}

// A full disk while the report file is written is retried, not fatal.
TEST(MatchHistory, FullDiskForTheReportFileIsRetried) {
    Harness h;
    test::writeRoster(h, {{"0001", "ADAMS"}});
    test::writePlayer(h, "0001", manyMatches(18));
    startReview(h);
    // Only the next write fails, so pressing R retries it and the history then shows as in the
    // 18-match test.
    h.machine.files().failNext(FileOp::write, io::writeError);
    h.press("F9").pause(10).press("R").pause(10).press("Esc").pause(5).press("Esc");
    reviewStatistics(h.team, {});
    EXPECT_EQ(h.textAtKey(2, 32, 13, 16), "Disk write error");
    EXPECT_EQ(h.textAtKey(3, 4, 2, 21), "MATCH HISTORY - ADAMS");
    EXPECT_EQ(h.textAtKey(3, 3, 22, 13), "  17 09/17/92");
    EXPECT_FALSE(h.fileExists("Output.XXX"));
    EXPECT_EQ(h.machine.pendingKeys(), 0u);
}

TEST(MatchHistory, ShortMemoryShowsTheMessageAndComesBackWithoutTheFile) {
    Harness h;
    test::writeRoster(h, {{"0001", "ADAMS"}});
    test::writePlayer(h, "0001", manyMatches(18));
    startReview(h);
    platform().setFreeMemory(1024 + 133 * 17);  // one line short
    h.press({"F9", "Space", "Esc"});
    reviewStatistics(h.team, {});
    // Key 2, the Space, sees the message. Key 3, the Esc, sees the statistics screen again.
    EXPECT_EQ(h.textAtKey(2, 17, 13, 46), "Not enough memory to show file...press any key");
    EXPECT_EQ(h.textAtKey(3, 36, 2, 9), "A D A M S");
    EXPECT_EQ(h.textAtKey(3, 16, 7, 4), h.textAtKey(1, 16, 7, 4));  // the statistics screen is back
    EXPECT_FALSE(h.fileExists("Output.XXX"));
}

}  // namespace
}  // namespace ct
