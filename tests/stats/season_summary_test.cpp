/*
 * Checks `showSeasonSummary` and `seasonTotalsOfRoster` against sums computed directly from the
 * fixture player files. Each test writes a roster and player files into a `Harness` and queues key
 * presses before the call, so the summary reads them as it runs. Afterwards the test inspects the
 * text and attributes recorded at each key and the screen left behind. The tests cover the rows
 * and headings, paging of a long roster, the empty roster, monochrome attributes and a shortage of
 * memory. They also check that the menu screen comes back, the roster is released and no output or
 * player file is left over.
 */
#include "stats/season_summary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/roster.h"
#include "data/setup.h"
#include "screen/draw.h"
#include "screen/video.h"
#include "stats/player_totals.h"
#include "stats/report_file.h"
#include "stats/review_support.h"
#include "support/harness.h"
#include "data/team.h"
#include "dialogs/team_files.h"

namespace ct {
namespace {

using test::count4;
using test::Harness;
using test::menuScreen;
using test::ratioText;
using test::Reference;
using test::screenNow;

// Pads on the left to `width` columns, so right(7, 3) gives "  7". A number longer than `width` is
// returned whole, not cut.
std::string right(int n, size_t width) {
    std::string s = std::to_string(n);
    return std::string(s.size() < width ? width - s.size() : 0, ' ') + s;
}

// Pads on the right to three columns, so 7 gives "7  ". A number longer than three digits is
// returned whole.
std::string left3(int n) {
    std::string s = std::to_string(n);
    return s + std::string(s.size() < 3 ? 3 - s.size() : 0, ' ');
}

// The row a player should get, column by column, from the reference sums.
std::string expectedRow(const std::string& name, const Reference& r) {
    // The name is dotted out to 25 columns, so "ADAMS" is followed by 20 dots, and games sit
    // right-aligned in three columns. The in ratio is taken over total serves, in plus out, as in
    // the screen's Pct % column.
    std::string row = " " + name + std::string(25 - name.size(), '.') + right(r.games, 3) + " " + count4(r.in) + " " +
                      count4(r.out) + "  " + ratioText(r.in, r.serves()) + " " + count4(r.aces) + " " +
                      count4(r.points) + " ";
    // Each pair is the made count, a dash and the attempted count left-aligned in three, so 0 made
    // of 7 ends in "-7  ". Five pairs follow in the heading's order.
    for (size_t k = 0; k < 5; ++k) row += count4(r.made[k]) + "-" + left3(r.attempted[k]);
    return row + count4(r.fouls);
}

// The headings as the page shows them: 75 characters.
std::string seasonHeadingForTest(int i) {
    // The heading lines run past the 75 visible columns; `substr` keeps what the page shows.
    const std::string lines[2] = {
        "                                -------- Serves --------   Rcpts   Blocks  Kills   Dinks    Digs",
        " Name                       G   In  Out  Pct %  Ace  Pts    M-A     M-A     M-A     M-A     M-A   Fouls"};
    return lines[i].substr(0, 75);
}

// Right, then Esc after a pause, are queued before the call. Esc ends the summary, so the call
// returns.
TEST(SeasonSummary, RowsEqualTheSeasonSumsOfThePlayerFiles) {
    Harness h;
    auto team = test::fixtureTeam();
    test::writeTeam(h, team);
    h.team.setup.currentSeason = test::fixtureSeason;
    h.team.setup.teamName = "WESTVIEW";
    auto before = menuScreen(h);
    h.press("Right").pause(5).press("Esc");
    showSeasonSummary(h.team);
    EXPECT_EQ(h.textAtKey(1, 29, 2, 23), "WESTVIEW SEASON SUMMARY");
    EXPECT_EQ(h.textAtKey(1, 3, 4, 75), std::string(seasonHeadingForTest(0)));
    // Only matches of `fixtureSeason` count toward a row. Rows start at screen row 6, one player
    // per row in roster order.
    for (size_t p = 0; p < team.size(); ++p) {
        Reference r;
        for (const auto& m : team[p].matches)
            if (m.season == test::fixtureSeason) r.add(m);
        std::string row = expectedRow(team[p].name, r);
        int screenRow = 6 + static_cast<int>(p);
        EXPECT_EQ(h.textAtKey(1, 3, screenRow, 75), row.substr(0, 75)) << team[p].name;
        // At the second key the same row is expected starting from its ninth character, in the
        // same place on screen.
        EXPECT_EQ(h.textAtKey(2, 3, screenRow, 75), row.substr(8, 75)) << team[p].name;
    }
    // Row 10 is expected blank across all 75 columns, so the fixture must have at most four
    // players.
    EXPECT_EQ(h.textAtKey(1, 3, 10, 75), std::string(75, ' '));
    EXPECT_EQ(h.attrAtKey(1, 3, 6), test::testSlotBytes[8]);
    EXPECT_EQ(h.attrAtKey(1, 2, 1), test::testSlotBytes[8]);
    // The screen must equal the menu screen captured before the call. No menu redraw may be
    // requested, and the roster must not stay held.
    EXPECT_EQ(screenNow(h), before);
    EXPECT_FALSE(menuRedrawWanted());
    EXPECT_FALSE(h.team.roster.held);
    EXPECT_FALSE(h.fileExists("Output.XXX"));
    // Player 0004 has no file in the fixture, and the summary must not create one while reading
    // totals.
    EXPECT_FALSE(h.fileExists("0004.V02"));
}

// No roster is written, so the summary has nothing to list and shows its message centred on row
// 13, under the heading.
TEST(SeasonSummary, EmptyRosterShowsNoData) {
    Harness h;
    auto before = menuScreen(h);
    h.press("Space");
    showSeasonSummary(h.team);
    EXPECT_EQ(h.textAtKey(1, 29, 13, 23), "-- No Data available --");
    EXPECT_EQ(h.textAtKey(1, 3, 4, 20), seasonHeadingForTest(0).substr(0, 20));
    EXPECT_EQ(screenNow(h), before);
}

TEST(SeasonSummary, MonochromeUsesTheWindowSlot) {
    // With the harness built with 1, both the frame and the first row are expected in the
    // monochrome attribute of `slotWindow1`.
    Harness h(1);
    test::writeTeam(h, test::fixtureTeam());
    h.press("Esc");
    showSeasonSummary(h.team);
    EXPECT_EQ(h.attrAtKey(1, 2, 1), monochromeSlotAttribute(slotWindow1));
    EXPECT_EQ(h.attrAtKey(1, 3, 6), monochromeSlotAttribute(slotWindow1));
}

// The ids run "0001" to "0100"; `i % 10000` keeps at most four digits, so `snprintf` fits in eight
// bytes. At 17 rows a page, 100 players make 6 pages.
TEST(SeasonSummary, HundredPlayersGiveHundredLines) {
    Harness h;
    std::vector<std::pair<std::string, std::string>> players;
    for (int i = 1; i <= 100; ++i) {
        char id[8];
        std::snprintf(id, sizeof id, "%04d", i % 10000);
        players.push_back({id, "PLAYER " + std::to_string(i)});
        test::writePlayer(h, id, {});
    }
    test::writeRoster(h, players);
    h.press("End").pause(5).press("Esc");
    showSeasonSummary(h.team);
    EXPECT_EQ(h.textAtKey(1, 5, 24, 12), "Page  1 of 6");
    // After End, player 100 is expected on row 22, the last of the 17 rows under the headings.
    EXPECT_EQ(h.textAtKey(2, 3, 22, 11), " PLAYER 100");
}

TEST(SeasonSummary, ShortMemoryShowsTheMessageAndCleansUp) {
    Harness h;
    test::writeTeam(h, test::fixtureTeam());
    auto before = menuScreen(h);
    // Free memory is set one below 2048 + 13300, which this test expects to be too little for the
    // summary.
    platform().setFreeMemory(2048 + 13300 - 1);
    h.press("Space");
    showSeasonSummary(h.team);
    EXPECT_EQ(h.textAtKey(1, 24, 13, 33), "Not enough memory...press any key");
    EXPECT_EQ(screenNow(h), before);
    EXPECT_FALSE(h.fileExists("Output.XXX"));
    EXPECT_FALSE(h.team.roster.held);
}

// Totals are requested for season 91 straight from the loaded roster, with no screen involved.
TEST(SeasonSummary, TotalsOfTheRosterForThePrintedReports) {
    Harness h;
    auto team = test::fixtureTeam();
    test::writeTeam(h, team);
    loadRoster(h.team.roster);
    h.team.roster.entries[2].active = false;  // inactive players are listed too
    auto totals = seasonTotalsOfRoster(h.team, 91);
    ASSERT_EQ(totals.size(), team.size());
    EXPECT_EQ(totals[0].name, "ADAMS, KELLY");
    EXPECT_EQ(totals[0].line[stat::games], 3);  // the one match of season 91
    EXPECT_EQ(totals[2].line[stat::games], 0);
    // After the pass the roster position is one past the last entry, which shows every entry,
    // active or not, was visited.
    EXPECT_EQ(h.team.roster.currentPlayer, static_cast<int>(team.size()) + 1);
    EXPECT_FALSE(h.fileExists("0004.V02"));
}

}  // namespace
}  // namespace ct
