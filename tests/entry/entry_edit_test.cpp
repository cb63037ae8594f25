/*
 * Drives the data-entry screen through queued keystrokes and checks what each field shows and what
 * reaches the player file. Each fixture test queues keys on the harness and marks screen snapshots
 * with nextKey. It then leaves through quit or F3, and only afterwards runs the program with
 * runEntry, so every formField read and sweep count comes from the finished run. The other tests
 * call the form functions directly on an EntryScreen built over a held match list. They cover
 * field moves, the per-match checks with the place of their message popup, and the slash rewrite
 * after a passing check.
 */
#include <gtest/gtest.h>

#include "data/match_record.h"
#include "data/setup.h"
#include "data/team.h"
#include "dialogs/popups.h"
#include "entry/entry_help.h"
#include "entry/entry_edit.h"
#include "entry/entry_form.h"
#include "entry/entry_state.h"
#include "entry/entry_support.h"
#include "screen/video.h"

namespace ct {
namespace {

using test::Harness;
using test::MatchLine;
using test::Field;
using test::formField;
using test::nextKey;

constexpr int buzzFrom = 120;  // the refused-key sweep

class EntryEditing : public ::testing::Test {
protected:
    // Every fixture test starts from a folder holding the single player 0001, whose file 0001.V02
    // is what the save test reads back.
    void SetUp() override { test::writeEntryFolder(h, {{"0001", "ALVAREZ"}}); }
    // Leaves without saving.
    void quit() { h.press("Esc").type("N"); }
    Harness h;
};

// Six digits fill the date around its fixed separators, and the next key goes on to serves in.
// There a single digit shows left-aligned with a blank after it. No key is refused, so no sweep is
// counted.
TEST_F(EntryEditing, DateDigitsGetTheirSeparatorsAndMoveOnToServesIn) {
    // Two Enters step from the school field over games to the date.
    h.press({"Enter", "Enter"}).type("091590");
    // The returned key index names a snapshot that formField reads only after runEntry has played
    // every queued key.
    int afterDate = nextKey(h);
    h.type("7");
    int afterSeven = nextKey(h);
    quit();
    test::runEntry(h);
    EXPECT_EQ(formField(h, afterDate, Field::date), "09/15/90");
    EXPECT_EQ(formField(h, afterSeven, Field::servesIn), "7 ");
    EXPECT_EQ(test::countSweeps(h, buzzFrom, 2), 0);
}

// A slash is refused on digit cells and accepted on a separator cell, which keeps its own
// character. The two refused slashes give the two sweeps.
TEST_F(EntryEditing, SlashOnlyAtTheSeparators) {
    h.press({"Enter", "Enter"}).type("/");  // position 1
    int refused = nextKey(h);
    h.press({"Right", "Right", "Left"}).type("/");  // position 3, reached with Left
    int accepted = nextKey(h);
    h.type("/");  // position 4
    quit();
    test::runEntry(h);
    EXPECT_EQ(formField(h, refused, Field::date), "  /  /  ");
    EXPECT_EQ(formField(h, accepted, Field::date), "  /  /  ");
    EXPECT_EQ(test::countSweeps(h, buzzFrom, 2), 2);
}

// Two digits fill both cells of serves in and move on. Up comes back, and the single 3 replaces
// only the first cell, so 12 becomes 32.
TEST_F(EntryEditing, OverwriteChangesOneCharacterAndTwoDigitsMoveOn) {
    h.press({"Enter", "Enter", "Enter"}).type("12");  // serves in, then on to serves out
    int afterTwelve = nextKey(h);
    h.press("Up").type("3");
    int afterThree = nextKey(h);
    quit();
    test::runEntry(h);
    EXPECT_EQ(formField(h, afterTwelve, Field::servesIn), "12");
    EXPECT_EQ(formField(h, afterThree, Field::servesIn), "32");
}

// Lowercase letters are stored as capitals, with byte 0x81 shown as 0x9A. Byte 0x85 is kept, while
// 0x9B is refused with one sweep. The 15-cell school field is padded with blanks.
TEST_F(EntryEditing, OpponentTakesTheAccentedLettersInCapitals) {
    h.type("m\x81nchen \x85 \x9B");  // ¢ is no letter
    int typed = nextKey(h);
    quit();
    test::runEntry(h);
    EXPECT_EQ(formField(h, typed, Field::school), "M\x9ANCHEN \x85      ");
    EXPECT_EQ(test::countSweeps(h, buzzFrom, 2), 1);
}

// Only the comma is refused (one sweep); the keys after it still go in, capitalised, padded to the
// 15 school cells.
TEST_F(EntryEditing, OpponentInCapitalsCommaRefused) {
    h.type("east, side");
    int typed = nextKey(h);
    quit();
    test::runEntry(h);
    EXPECT_EQ(formField(h, typed, Field::school), "EAST SIDE      ");
    EXPECT_EQ(test::countSweeps(h, buzzFrom, 2), 1);
}

// After the 4 the cursor sits on the second cell of serves in, and Backspace there blanks the 4. A
// second Backspace on the first cell leaves for the date, and the 1 lands in the date's first
// cell.
TEST_F(EntryEditing, BackspaceBlanksTheCellOrMovesBack) {
    h.press({"Enter", "Enter", "Enter"}).type("4");
    h.press("Bksp");
    int blanked = nextKey(h);
    h.press("Bksp").type("1");  // position 1: back to the date, whose first digit is typed
    int inDate = nextKey(h);
    quit();
    test::runEntry(h);
    EXPECT_EQ(formField(h, blanked, Field::servesIn), "  ");
    EXPECT_EQ(formField(h, inDate, Field::date), "1 /  /  ");
}

TEST_F(EntryEditing, SavedValuesAreWhatTheFieldsShow) {
    // One digit and Enter over a 0; " 5" and "5 " both give 5.
    MatchLine m{"EASTSIDE", 3, "091590", {9, 2, 1, 3, 4, 6, 0, 0, 0, 0, 0, 0, 0, 0, 2}};
    // The 15 school cells and the one-cell games field fill and move on by themselves, so no Enter
    // is needed before the first count.
    h.type("EASTSIDE       3091590").type("9").press("Enter").type("2").press("Enter").type("1 ").type(" 3");
    h.type("4").press("Enter").type("6").press("Enter");
    // Eight Enters leave fields 9 to 16 at zero, giving the eight zeros in m before the final
    // count of 2.
    for (int f = 9; f <= 16; ++f) h.press("Enter");
    // F3 saves the match, so the file must hold exactly m; Esc then leaves.
    h.type("2").press("Enter").press("F3").press("Esc");
    test::runEntry(h);
    EXPECT_EQ(h.readFile("0001.V02"), test::playerFileBytes({m}));
}

struct NeighbourCase {
    int field;
    MoveKey key;
    int reached;
};

// Each case enters a field, presses one move key, and checks the landing field and the cursor
// against entryFields. The cases include the wraps: Up from 0 reaches 6, Left from 0 reaches 2,
// Enter from 17 returns to 0 and Backspace from 0 goes to 17.
TEST(EntryFieldMoves, ArrowsFollowTheFormAndWrap) {
    Harness h;
    Team& team = h.team;
    team.matchList.held = true;
    EntryScreen screen{team, EntryState{}};
    const NeighbourCase cases[] = {
        {0, moveDown, 3},  {0, moveUp, 6},      {0, moveLeft, 2},      {2, moveRight, 0},  {3, moveLeft, 15},
        {6, moveDown, 0},  {14, moveRight, 10}, {15, moveUp, 2},       {17, moveEnter, 0}, {0, moveBackspace, 17},
        {10, moveDown, 0}, {1, moveDown, 11},   {16, moveRight, 4},    {17, moveDown, 2},
    };
    for (const auto& c : cases) {
        // Resetting makes each case start with no current field, independent of where the previous
        // case ended.
        screen.state.edit.currentField = -1;
        enterField(screen, c.field);
        moveToNeighbour(screen, c.key);
        EXPECT_EQ(screen.state.edit.currentField, c.reached) << c.field << " key " << c.key;
        EXPECT_EQ(h.cursorColumn(), entryFields[static_cast<size_t>(c.reached)].column);
        EXPECT_EQ(h.cursorRow(), entryFields[static_cast<size_t>(c.reached)].row);
    }
}

// The checks on one match, shown through the form.
struct CheckCase {
    const char* name;
    MatchLine match;
    std::string message;  // empty: the match passes
    // The message is centred on this field's popup anchor; for a count check it is three past the
    // count's index, e.g. counts[6] of blocks gives field 9.
    int field;
};

// Passes every check. Aces 1 stay under serves in 9 and points 3, and each made/attempted pair
// (4/6, 2/5, 7/9, 1/1, 3/4) has enough attempts. Changing one value from here therefore trips
// exactly one check.
MatchLine good(const std::string& date = "091590") {
    return {"EASTSIDE", 3, date, {9, 2, 1, 3, 4, 6, 2, 5, 7, 9, 1, 1, 3, 4, 2}};
}

template <typename Change>
MatchLine with(Change change, MatchLine m = good()) {
    change(m);
    return m;
}

const std::string yearMessage = "The year in the DATE does not reflect season.";
const std::string dateMessage = "The DATE is not a valid date.";
const std::string attemptsMessage = "Must have more or equal ATTEMPTS than MADE.";

// With two faults, the cases fix the order of the checks: year before games, aces over serves in
// before aces over points, and an invalid date before games. A season accepts its own year and the
// next one (90 with 91, 99 with 00) but not 89 or 92, and serves out and fouls are never compared.
// A blank before a date digit passes, while a blank after one or a blank month fails.
std::vector<CheckCase> checkCases() {
    return {
        {"good", good(), "", 0},
        {"January 91 in season 90", good("011591"), "", 0},
        {"year 92 in season 90", good("011592"), yearMessage, 2},
        {"year 89 in season 90", good("091589"), yearMessage, 2},
        {"00 in season 99", with([](MatchLine& m) { m.season = 99; }, good("011500")), "", 0},
        {"99 in season 0", with([](MatchLine& m) { m.season = 0; }, good("091599")), yearMessage, 2},
        {"80 in season 79", with([](MatchLine& m) { m.season = 79; }, good("011580")), yearMessage, 2},
        {"year before games", with([](MatchLine& m) { m.games = 0; }, good("091592")), yearMessage, 2},
        {"games 0", with([](MatchLine& m) { m.games = 0; }), "GAMES PLAYED not specifed.", 1},
        {"aces over serves in before points",
         with([](MatchLine& m) { m.counts[0] = 4, m.counts[2] = 5, m.counts[3] = 3; }),
         "Cannot have more ACES than Serves IN", 5},
        {"aces over points", with([](MatchLine& m) { m.counts[2] = 4, m.counts[3] = 3; }),
         "Cannot have more ACES than Points SCORED", 5},
        {"points over serves in", with([](MatchLine& m) { m.counts[3] = 10; }),
         "Cannot have more Points SCORED than Serves IN", 6},
        {"receptions", with([](MatchLine& m) { m.counts[4] = 7; }), attemptsMessage, 7},
        {"blocks", with([](MatchLine& m) { m.counts[6] = 6; }), attemptsMessage, 9},
        {"kills", with([](MatchLine& m) { m.counts[8] = 10; }), attemptsMessage, 11},
        {"dinks", with([](MatchLine& m) { m.counts[10] = 2; }), attemptsMessage, 13},
        {"digs", with([](MatchLine& m) { m.counts[12] = 5; }), attemptsMessage, 15},
        {"serves out and fouls unchecked", with([](MatchLine& m) { m.counts[1] = 99, m.counts[14] = 99; }), "", 0},
        {"month 13", good("134590"), dateMessage, 2},
        {"30 February", good("023090"), dateMessage, 2},
        {"29 February 1990", good("022990"), dateMessage, 2},
        {"31 April", good("043190"), dateMessage, 2},
        {"day 0", good("090090"), dateMessage, 2},
        {"day typed with a leading blank", good("09 590"), "", 0},
        {"month typed with a leading blank", good(" 91590"), "", 0},
        {"year typed with a leading blank", with([](MatchLine& m) { m.season = 0; }, good("0915 0")), "", 0},
        {"blank after the day's digit", good("095 90"), dateMessage, 2},
        {"blank month digit", good("  1590"), dateMessage, 2},
        {"invalid date before games", with([](MatchLine& m) { m.games = 0; }, good("023090")), dateMessage, 2},
        {"29 February 1992", with([](MatchLine& m) { m.season = 92; }, good("022992")), "", 0},
        {"29 February 2000", with([](MatchLine& m) { m.season = 0; }, good("022900")), "", 0},
        {"blank date in season 0", with([](MatchLine& m) { m.season = 0; }, good("      ")), dateMessage, 2},
    };
}

// For each case a fresh screen gets the match in slot 1, and validateMatch runs with no current
// field. A failure must set errorShown and print its message centred on the anchor of the case's
// field.
TEST(EntryChecks, OrderMessagesAndPlaces) {
    for (const CheckCase& c : checkCases()) {
        SCOPED_TRACE(c.name);
        Harness h;
        Team& team = h.team;
        drawEntryScreen(team);
        team.matchList.held = true;
        EntryScreen screen{team, EntryState{}};
        MatchRecord& r = team.matchList.slots[1];
        r = test::matchRecordOf(c.match);
        // For these two cases the slot's date is set to the slashed text itself, blanks included.
        if (c.match.date == "      ") r.date.assign("  /  /  ");
        if (c.match.date == "09 590") r.date.assign("09/ 5/90");
        screen.state.edit.currentMatch = 1;
        screen.state.edit.currentField = -1;
        bool passed = validateMatch(screen);
        EXPECT_EQ(passed, c.message.empty());
        EXPECT_EQ(screen.state.edit.errorShown, !passed);
        if (passed) continue;
        PopupAnchor at = popupAnchorForField(c.field);
        // For the 26-character games message, column = x - 27/2 = x - 13, the offset
        // NextKeyOnlyTakesDownTheErrorPopup also uses. An odd y is rounded up before halving, so y
        // 9 gives row (9+1)/2 + 6 = 11.
        int row = (at.y + at.y % 2) / 2 + 6;
        int column = at.x - static_cast<int>(c.message.size() + 1) / 2;
        EXPECT_EQ(h.text(column, row, static_cast<int>(c.message.size())), c.message);
    }
}

// A passing check rewrites the separator positions, here a dash at index 2, so the stored date
// reads with slashes.
TEST(EntryChecks, PassingMatchGetsItsSlashes) {
    Harness h;
    Team& team = h.team;
    team.matchList.held = true;
    team.matchList.slots[1] = test::matchRecordOf(good());
    team.matchList.slots[1].date.chars[2] = '-';
    EntryScreen screen{team, EntryState{}};
    screen.state.edit.currentMatch = 1;
    EXPECT_TRUE(validateMatch(screen));
    EXPECT_EQ(team.matchList.slots[1].date.text(), "09/15/90");
}

// With games 0, F3 fails its check and shows the popup. The next key, a 7, only takes the popup
// down and is typed nowhere.
TEST_F(EntryEditing, NextKeyOnlyTakesDownTheErrorPopup) {
    h.type("EASTSIDE       0091590").press("F3");  // games 0
    int shown = nextKey(h);
    h.type("7");
    int after = nextKey(h);
    quit();
    test::runEntry(h);
    int column = popupAnchorForField(1).x - 13;
    EXPECT_EQ(h.textAtKey(shown, column, 16, 26), "GAMES PLAYED not specifed.");
    // Rows 12 to 22, where the popup stood, must read as they did at the first key.
    for (int row = 12; row <= 22; ++row) EXPECT_EQ(h.textAtKey(after, 1, row, 80), h.textAtKey(1, 1, row, 80)) << row;
    EXPECT_EQ(formField(h, after, Field::servesIn), "0 ");  // the 7 was not typed
    EXPECT_EQ(formField(h, after, Field::games), "0");
    // The refused save creates no .XXX file and leaves 0001.V02 at 46 bytes.
    EXPECT_FALSE(h.fileExists("0001.XXX"));
    EXPECT_EQ(h.readFile("0001.V02").size(), 46u);
}

}  // namespace
}  // namespace ct
