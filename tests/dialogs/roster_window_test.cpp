/*
 * Tests showRosterWindow and rosterLine on rosters written to disk and loaded with loadRoster. A
 * test either queues keys ending in Esc, so the window closes and restores the screen, or lets the
 * script run out, so ScriptExhausted leaves the window drawn for inspection. The window shows 14
 * players on rows 6 to 19 and scrolls one line per key. Keys it cannot act on sound a rising sweep
 * of short tones, and the sweep's length tells a refused key from one at the end of the list.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "data/roster.h"
#include "dialogs/roster_window.h"
#include "support/headless.h"
#include "screen/draw.h"
#include "screen/keyboard.h"
#include "screen/video.h"
#include "support/fixtures.h"
#include "support/harness.h"
#include "dialogs/team_files.h"

namespace ct {
namespace {

using test::Harness;
using Sounds = std::vector<SoundEvent>;

// Players 0001 "PLAYER A", 0002 "PLAYER B", ... loaded into the roster.
void loadPlayers(Harness& h, int count) {
    // IDs are zero-padded to four digits and names take letters from A, so 20 players end at
    // "PLAYER T", 0020.
    std::vector<std::pair<std::string, std::string>> players;
    for (int i = 1; i <= count; ++i) {
        std::string id = std::to_string(i);
        players.push_back(
            {std::string(4 - id.size(), '0') + id, std::string("PLAYER ") + static_cast<char>('A' + i - 1)});
    }
    test::writeRoster(h, players);
    loadRoster(h.team.roster);
}

// Runs the window until the key script runs out, leaving it on the screen.
void runUntilScriptEnds(Harness& h, std::string_view tag = "   ") {
    // The window waits for another key after the script ends, which throws ScriptExhausted and
    // leaves it drawn.
    EXPECT_THROW(showRosterWindow(h.team.roster, tag), ScriptExhausted);
}

std::string listName(const Harness& h, int row) { return h.text(25, row, 8); }

// Tones run upward in steps of 10 up to to+10, each lasting 1: sweep(660, 670) gives 660, 670 and
// 680, while sweep(660, 770) gives 13 tones.
Sounds sweep(int from, int to) {
    Sounds s;
    for (int f = from; f <= to + 10; f += 10) s.push_back({f, 1});
    return s;
}
const Sounds endOfList = sweep(660, 670);
const Sounds refused = sweep(660, 770);

Sounds times(const Sounds& s, int n) {
    Sounds out;
    for (int i = 0; i < n; ++i) out.insert(out.end(), s.begin(), s.end());
    return out;
}

TEST(RosterWindow, LineKeepsIdColumnAndMarksDeactivated) {
    Harness h;
    // A 25-letter name and an empty name test the edges of the padding.
    test::writeRoster(h, {{"0007", "SMITH"}, {"0012", "ABCDEFGHIJKLMNOPQRSTUVWXY"}, {"0100", "LEE"}, {"0005", ""}});
    loadRoster(h.team.roster);
    h.team.roster.entries[2].active = false;
    // The name is followed by dots up to index 27 and the ID at index 28. A 25-letter name leaves
    // room for no dots, and an inactive player gets " *" after the ID.
    const char* expected[] = {
        " SMITH .................... 0007",
        " ABCDEFGHIJKLMNOPQRSTUVWXY  0012",
        " LEE ...................... 0100 *",
        "  ......................... 0005",
    };
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(rosterLine(h.team.roster, i), expected[i - 1]);
        EXPECT_EQ(rosterLine(h.team.roster, i).substr(28, 4), h.team.roster.entries[static_cast<size_t>(i - 1)].id);
    }
    // Indexes are 1-based; 0 and 101 fall outside the roster and give an empty line.
    EXPECT_EQ(rosterLine(h.team.roster, 0), "");
    EXPECT_EQ(rosterLine(h.team.roster, 101), "");
}

TEST(RosterWindow, LayoutOfFourteenPlayers) {
    Harness h;
    loadPlayers(h, 14);
    h.team.roster.entries[13].active = false;
    // The redraw flag is cleared first, so the check afterward sees only what the window did.
    takeMenuRedraw();
    runUntilScriptEnds(h);
    EXPECT_FALSE(menuRedrawWanted());
    EXPECT_FALSE(h.cursorVisible());
    // Frame 20-60 x 2-22 with separators on rows 4 and 20.
    EXPECT_EQ(h.ch(20, 2), 0xC9);
    EXPECT_EQ(h.ch(60, 22), 0xBC);
    EXPECT_EQ(h.ch(20, 4), 0xCC);
    EXPECT_EQ(h.ch(60, 20), 0xB9);
    EXPECT_EQ(h.find(3, "ROSTER"), 37);
    EXPECT_EQ(h.text(56, 3, 3), "   ");
    EXPECT_EQ(h.text(24, 5, 31), " NAME                       NO.");
    EXPECT_EQ(h.attr(25, 5), 0x7F);
    // The hint, with the key names in the key colour.
    EXPECT_EQ(h.text(21, 21, 39), " \x18-Scroll Up   \x19-Scroll Down  Esc-EXIT ");
    // Within the hint, the key characters take test slot byte 1 and the rest takes byte 0.
    for (int column : {22, 36, 51, 52, 53}) EXPECT_EQ(h.attr(column, 21), test::testSlotBytes[1]) << column;
    for (int column : {21, 23, 35, 37, 54, 59}) EXPECT_EQ(h.attr(column, 21), test::testSlotBytes[0]) << column;
    // All fourteen players, IDs in column 52, in the window colour.
    EXPECT_EQ(listName(h, 6), "PLAYER A");
    EXPECT_EQ(listName(h, 19), "PLAYER N");
    EXPECT_EQ(h.text(24, 6, 32), " PLAYER A ................. 0001");
    EXPECT_EQ(h.text(52, 19, 6), "0014 *");
    EXPECT_EQ(h.attr(30, 6), test::testSlotBytes[5]);
}

TEST(RosterWindow, TagAndWindowColour) {
    struct Case {
        int adapter;
        const char* tag;
        uint8_t windowAttribute;
    };
    // On the colour adapter, tag "F10" gives slot byte 6 and a blank tag gives byte 5; on
    // monochrome both use slotWindow1's attribute.
    const Case cases[] = {
        {6, "F10", test::testSlotBytes[6]},
        {6, "   ", test::testSlotBytes[5]},
        {1, "F10", monochromeSlotAttribute(slotWindow1)},
        {1, "   ", monochromeSlotAttribute(slotWindow1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.adapter) + " [" + c.tag + "]");
        Harness h(c.adapter);
        loadPlayers(h, 3);
        runUntilScriptEnds(h, c.tag);
        EXPECT_EQ(h.text(56, 3, 3), c.tag);
        EXPECT_EQ(h.attr(37, 3), c.windowAttribute);
        EXPECT_EQ(h.attr(56, 3), c.windowAttribute);
        EXPECT_EQ(h.attr(30, 6), c.windowAttribute);
    }
}

TEST(RosterWindow, EscRestoresTheScreenItFound) {
    Harness h;
    loadPlayers(h, 20);
    fillBackdrop(2, 176);
    test::ScreenBufferSnapshot before(h);
    h.press({"Down", "Esc"});
    // Esc restores every cell, the full-screen window and leaves no queued key.
    showRosterWindow(h.team.roster, "   ");
    EXPECT_TRUE(before.equals(h.machine.video().cells));
    EXPECT_EQ(currentWindow().left, 1);
    EXPECT_EQ(currentWindow().top, 1);
    EXPECT_EQ(currentWindow().right, 80);
    EXPECT_EQ(currentWindow().bottom, 25);
    EXPECT_EQ(h.machine.pendingKeys(), 0u);
}

TEST(RosterWindow, FourteenDoNotScrollAndEveryKeyButEscIsRefused) {
    struct Case {
        bool clock;
        // A refused key sounds one refused sweep. x plus the two halves of Down makes three
        // without the clock, two with it.
        int sweeps;  // without the clock an arrow key comes as two keys
    };
    for (Case c : {Case{false, 3}, Case{true, 2}}) {
        SCOPED_TRACE(c.clock ? "clock" : "no clock");
        Harness h;
        loadPlayers(h, 14);
        enableClock(c.clock);
        h.machine.setIdleLimit(500);
        h.press({"x", "Down"});
        runUntilScriptEnds(h);
        EXPECT_EQ(listName(h, 6), "PLAYER A");
        EXPECT_EQ(listName(h, 19), "PLAYER N");
        EXPECT_EQ(h.tones(), times(refused, c.sweeps));
    }
}

TEST(RosterWindow, EmptyRosterWaitsForEsc) {
    Harness h;
    test::ScreenBufferSnapshot before(h);
    h.press({"x", "Esc"});
    showRosterWindow(h.team.roster, "   ");
    // The empty roster still opens: x is refused with one sweep and Esc closes it, restoring the
    // screen.
    EXPECT_EQ(h.tones(), refused);
    EXPECT_TRUE(before.equals(h.machine.video().cells));
}

TEST(RosterWindow, TwentyScrollOneLineAtATime) {
    // Twenty players leave 6 lines to scroll: after n Downs the top is letter A+n and the bottom
    // is N+n. At 6 Downs that is G to T, with no tone.
    for (int downs = 0; downs <= 6; ++downs) {
        SCOPED_TRACE(downs);
        Harness h;
        loadPlayers(h, 20);
        for (int i = 0; i < downs; ++i) h.press("Down");
        runUntilScriptEnds(h);
        EXPECT_EQ(listName(h, 6), std::string("PLAYER ") + static_cast<char>('A' + downs));
        EXPECT_EQ(listName(h, 19), std::string("PLAYER ") + static_cast<char>('N' + downs));
        EXPECT_EQ(h.text(52, 19, 4), "00" + std::to_string(14 + downs));
        EXPECT_EQ(h.attr(30, 19), test::testSlotBytes[5]);
        EXPECT_TRUE(h.tones().empty());
    }
}

TEST(RosterWindow, EndsSoundWithoutScrolling) {
    Harness h;
    loadPlayers(h, 20);
    // Up at the top and the seventh Down at the bottom each sound the end-of-list sweep without
    // moving; the final Up scrolls back one, leaving F to S.
    h.press({"Up", "Down", "Down", "Down", "Down", "Down", "Down", "Down", "Up"});
    runUntilScriptEnds(h);
    EXPECT_EQ(listName(h, 6), "PLAYER F");
    EXPECT_EQ(listName(h, 19), "PLAYER S");
    EXPECT_EQ(h.tones(), times(endOfList, 2));
}

TEST(RosterWindow, CapitalHAndPScrollLikeUpAndDown) {
    Harness h;
    loadPlayers(h, 20);
    // P scrolls down and H scrolls up, so P, P, H leaves B on top; the lowercase p neither moves
    // the list nor sounds a tone.
    h.type("P").pause(10).type("P").pause(10).type("H").pause(10).type("p");
    runUntilScriptEnds(h);
    EXPECT_EQ(listName(h, 6), "PLAYER B");
    EXPECT_TRUE(h.tones().empty());
}

TEST(RosterWindow, ClockRunsWhileWaitingAndWindowColourComesBack) {
    Harness h;
    loadPlayers(h, 20);
    enableClock(true);
    h.machine.setIdleLimit(3000);
    h.pause(1500).press("Down");
    runUntilScriptEnds(h, "F10");
    // After the pause the clock has drawn the time and the date on row 2. The Down still scrolls,
    // and row 19 gets the F10 window colour again.
    EXPECT_EQ(h.text(76, 2, 4), " am ");
    EXPECT_NE(h.find(2, "September 30, 1992"), 0);
    EXPECT_EQ(listName(h, 6), "PLAYER B");
    EXPECT_EQ(listName(h, 19), "PLAYER O");
    EXPECT_EQ(h.attr(30, 19), test::testSlotBytes[6]);
}

}  // namespace
}  // namespace ct
