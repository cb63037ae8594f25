/*
 * Drives the colour screens through a Harness that feeds keys and records each screen, checking
 * the list of colour slots, the per-slot palette and sample window, refusals with their bell, and
 * what is saved. changeColours shows the slot list and, after changes, asks whether to save;
 * chooseSlotColours handles one slot and returns whether any byte changed. Each test writes
 * SETUP.V02 with test::writeSetup, so every slot starts at testSlotBytes, and slotByte reads the
 * live colour back through slotColourToByte to compare. The last test checks that the byte form
 * survives slotColourFromByte and back for all 256 values.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "data/setup.h"
#include "screen/video.h"
#include "support/fixtures.h"
#include "support/harness.h"
#include "utility/colour_tables.h"
#include "utility/colours.h"
#include "shell/startup.h"

namespace ct {
namespace {

using test::Harness;
using test::testSlotBytes;

// Offset of the first colour byte in SETUP.V02: slot s is stored at bytes[coloursAt + s], so
// Window #1 (slot 5) is byte 19.
constexpr size_t coloursAt = 14;

// Reads the slot's current colour and turns it back into the stored byte form, so tests can
// compare against testSlotBytes.
uint8_t slotByte(int slot) { return slotColourToByte(slotColour(static_cast<size_t>(slot))); }

// Types a number into the field the screen waits in.
void enter(Harness& h, const std::string& number) { h.type(number).press("Enter"); }

TEST(ChangeColours, MonochromeOnlyTellsAndChimes) {
    Harness h(5);
    Team& team = h.team;
    test::writeSetup(h);
    auto before = h.readFile("SETUP.V02");
    // One key answers the notice; the setup file must stay byte for byte as it was.
    h.press("x");
    changeColours(team);
    EXPECT_NE(h.textAtKey(1, 1, 13, 80).find("Must have a color monitor to use this option..Press any key"),
              std::string::npos);
    EXPECT_EQ(h.tones(), (std::vector<SoundEvent>{{950, 300}, {1150, 300}, {1700, 300}}));
    EXPECT_EQ(h.readFile("SETUP.V02"), before);
    EXPECT_TRUE(menuRedrawWanted());
}

// Esc straight away leaves the list on screen at the first key, so its layout can be read there.
TEST(ChangeColours, SelectionsShowEverySlotInItsOwnColours) {
    Harness h;
    Team& team = h.team;
    test::writeSetup(h);
    h.press("Esc");
    changeColours(team);
    EXPECT_EQ(h.textAtKey(1, 1, 1, 1), "\xB0");
    EXPECT_EQ(h.attrAtKey(1, 1, 1), testSlotBytes[slotMain]);
    EXPECT_EQ(h.textAtKey(1, 21, 3, 1), "\xC9");
    EXPECT_EQ(h.textAtKey(1, 59, 23, 1), "\xBC");
    EXPECT_EQ(h.textAtKey(1, 21, 5, 1), "\xCC");
    EXPECT_EQ(h.textAtKey(1, 59, 21, 1), "\xB9");
    EXPECT_EQ(h.textAtKey(1, 32, 4, 16), "COLOR SELECTIONS");
    EXPECT_EQ(h.textAtKey(1, 27, 22, 27), "Enter # or <Esc> to QUIT   ");
    const char* const names[] = {"Edit Area           ", "Key Highlight       ", "Main Fore/Background",
                                 "Main Foreground #2  ", "Main Foreground #3  ", "Window #1           ",
                                 "Window #2           ", "Window #3           ", "Window #4           ",
                                 "Menu Area           ", "Menu Select         "};
    // Row 8 + s holds slot s; numbers below 10 get a leading blank, so s = 0 gives " 1)" and s = 9
    // gives "10)".
    for (int s = 0; s < colorSlotCount; ++s) {
        std::string number = (s < 9 ? " " : "") + std::to_string(s + 1) + ")";
        EXPECT_EQ(h.textAtKey(1, 28, 8 + s, 3), number);
        // The number is drawn in one fixed attribute, while the name and the cell at column 51
        // take the slot's own colours.
        EXPECT_EQ(h.attrAtKey(1, 28, 8 + s), 0x0F);
        EXPECT_EQ(h.textAtKey(1, 32, 8 + s, 20), names[s]);
        EXPECT_EQ(h.attrAtKey(1, 32, 8 + s), testSlotBytes[s]);
        EXPECT_EQ(h.attrAtKey(1, 51, 8 + s), testSlotBytes[s]);
    }
    // Columns 53 and 54 on row 22 are the two-digit entry field, drawn in the edit-area colours.
    EXPECT_EQ(h.attrAtKey(1, 53, 22), testSlotBytes[slotEditArea]);
    EXPECT_EQ(h.attrAtKey(1, 54, 22), testSlotBytes[slotEditArea]);
    EXPECT_TRUE(menuRedrawWanted());
}

class LeavingSelections : public ::testing::TestWithParam<std::vector<std::string>> {};

// Each key list leaves the screen without a real change, so changeColours must not ask to save and
// must read every queued key.
TEST_P(LeavingSelections, WithoutAChangeAsksNothingAndWritesNothing) {
    Harness h;
    Team& team = h.team;
    test::writeSetup(h);
    auto before = h.readFile("SETUP.V02");
    for (const auto& k : GetParam()) h.press(k);
    changeColours(team);
    EXPECT_EQ(h.machine.pendingKeys(), 0u);
    EXPECT_EQ(h.readFile("SETUP.V02"), before);
}

// The cases are: Esc alone; 12, which is no slot; 0, 13 and 99 refused before Esc; and slot 4 with
// background 3, refused and dismissed by x, then two Esc.
INSTANTIATE_TEST_SUITE_P(Keys, LeavingSelections,
                         ::testing::Values(std::vector<std::string>{"Esc"}, std::vector<std::string>{"12", "Enter"},
                                           std::vector<std::string>{"0", "Enter", "13", "Enter", "99", "Enter", "Esc"},
                                           std::vector<std::string>{"4", "Enter", "3", "Enter", "x", "Esc", "Esc"}));

TEST(ChooseSlotColours, ListsAndSampleLayout) {
    Harness h;
    test::writeSetup(h);
    h.press("Esc");
    // Esc on the first key returns false and leaves the palette and sample for slot Window #1
    // drawn.
    bool changed = chooseSlotColours(slotWindow1);
    EXPECT_FALSE(changed);
    const uint8_t main = testSlotBytes[slotMain];
    // The palette is drawn on the main colours' background: the upper four bits of the main byte.
    const uint8_t mainBackground = main & 0xF0;
    EXPECT_EQ(h.textAtKey(1, 5, 2, 1), "\xC9");
    EXPECT_EQ(h.textAtKey(1, 21, 14, 1), "\xBC");
    EXPECT_EQ(h.textAtKey(1, 5, 4, 1), "\xCC");
    EXPECT_EQ(h.textAtKey(1, 5, 13, 1), "\xCC");
    EXPECT_EQ(h.textAtKey(1, 8, 3, 10), "BACKGROUND");
    EXPECT_EQ(h.textAtKey(1, 6, 5, 12), " 1) \xDB\xDB Black");
    EXPECT_EQ(h.textAtKey(1, 6, 12, 12), " 8) \xDB\xDB White");
    EXPECT_EQ(h.attrAtKey(1, 6, 5), main);
    // Each swatch combines the main background with its own low value, so row 9 (choice 5) carries
    // mainBackground | 4.
    EXPECT_EQ(h.attrAtKey(1, 11, 9), mainBackground | 4);
    EXPECT_EQ(h.attrAtKey(1, 13, 9), main);
    EXPECT_EQ(h.textAtKey(1, 35, 2, 1), "\xC9");
    EXPECT_EQ(h.textAtKey(1, 75, 14, 1), "\xBC");
    EXPECT_EQ(h.textAtKey(1, 50, 3, 10), "FOREGROUND");
    // Choices 9 to 24 are foregrounds in two columns of eight; 17 to 24 sit beside 9 to 16 from
    // column 54.
    EXPECT_EQ(h.textAtKey(1, 38, 5, 12), " 9) \xDB\xDB Black");
    EXPECT_EQ(h.textAtKey(1, 54, 5, 11), "17) \xDB\xDB Gray");
    EXPECT_EQ(h.textAtKey(1, 38, 12, 12), "16) \xDB\xDB White");
    EXPECT_EQ(h.textAtKey(1, 54, 12, 19), "24) \xDB\xDB Bright White");
    EXPECT_EQ(h.attrAtKey(1, 58, 12), mainBackground | 15);
    EXPECT_EQ(h.attrAtKey(1, 42, 6), mainBackground | 1);
    // The sample, in the slot's own colours.
    const uint8_t window = testSlotBytes[slotWindow1];
    EXPECT_EQ(h.textAtKey(1, 19, 17, 1), "\xC9");
    EXPECT_EQ(h.textAtKey(1, 61, 23, 1), "\xBC");
    EXPECT_EQ(h.textAtKey(1, 19, 19, 1), "\xCC");
    EXPECT_EQ(h.textAtKey(1, 61, 21, 1), "\xB9");
    EXPECT_EQ(h.attrAtKey(1, 19, 17), window);
    EXPECT_EQ(h.textAtKey(1, 36, 18, 9), "Window #1");
    EXPECT_EQ(h.textAtKey(1, 34, 20, 12), "COLOR SAMPLE");
    EXPECT_EQ(h.textAtKey(1, 23, 22, 34), "Enter Selection or <Esc> to QUIT: ");
    EXPECT_EQ(h.attrAtKey(1, 23, 22), window);
}

// The typed digit is echoed at column 57 on row 22, straight after the question, before Esc leaves
// without a change.
TEST(ChooseSlotColours, NumberIsTypedRightAfterTheQuestion) {
    Harness h;
    test::writeSetup(h);
    h.type("2").press("Esc");
    bool changed = chooseSlotColours(slotMain);
    EXPECT_EQ(h.textAtKey(1, 27, 18, 26), "Main Foreground/BackGround");
    EXPECT_EQ(h.textAtKey(2, 57, 22, 1), "2");
    EXPECT_FALSE(changed);
}

// One palette entry in one slot: numbers are typed each with Enter, changes lists every slot
// expected to differ from testSlotBytes afterwards, and bells counts refusals.
struct ChoiceCase {
    const char* name;
    int slot;
    std::vector<std::string> numbers;
    std::map<int, uint8_t> changes;  // slot -> attribute byte afterwards
    int bells;
};

void PrintTo(const ChoiceCase& c, std::ostream* out) { *out << c.name; }

class ColourChoices : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(ColourChoices, ChangeTheSlotAndItsLinkedSlotsOnly) {
    const ChoiceCase& c = GetParam();
    Harness h;
    test::writeSetup(h);
    for (const auto& n : c.numbers) {
        enter(h, n);
        // A refusal shows a message that waits for a key, so one extra x is queued after each
        // number when bells are expected.
        if (c.bells > 0) h.press("x");
    }
    h.press("Esc");
    bool changed = chooseSlotColours(c.slot);
    // chooseSlotColours reports a change exactly when some slot byte moved.
    EXPECT_EQ(changed, !c.changes.empty());
    EXPECT_EQ(h.machine.bells, c.bells);
    EXPECT_EQ(h.machine.pendingKeys(), 0u);
    // Every slot not listed in changes must still hold its testSlotBytes value, which proves
    // linked slots change only where listed.
    for (int s = 0; s < colorSlotCount; ++s) {
        auto it = c.changes.find(s);
        EXPECT_EQ(slotByte(s), it == c.changes.end() ? testSlotBytes[s] : it->second) << "slot " << s;
    }
}

// Choices 1 to 8 are backgrounds and 9 to 24 foregrounds; a background on Main #2, Main #3 or Key
// Highlight is refused with a bell, and 0, 25, 99 or an empty entry is ignored.
INSTANTIATE_TEST_SUITE_P(
    Cases, ColourChoices,
    ::testing::Values(ChoiceCase{"BlueEditAreaReachesKeyHighlight", slotEditArea, {"2"}, {{0, 0x1F}, {1, 0x1E}}, 0},
                      ChoiceCase{"RedMainReachesMainTwoAndThree", slotMain, {"5"}, {{2, 0x47}, {3, 0x4E}, {4, 0x43}}, 0},
                      ChoiceCase{"MainForegroundTwoRefusesBackground", slotMain2, {"3"}, {}, 1},
                      ChoiceCase{"MainForegroundThreeRefusesBackground", slotMain3, {"8"}, {}, 1},
                      ChoiceCase{"KeyHighlightRefusesBackground", slotKeyHighlight, {"1"}, {}, 1},
                      ChoiceCase{"TwentyFourIsBrightWhite", slotWindow1, {"24"}, {{5, 0x7F}}, 0},
                      ChoiceCase{"NineIsBlack", slotMenuSelect, {"9"}, {{10, 0x10}}, 0},
                      ChoiceCase{"LinkedSlotsTakeForegrounds", slotMain3, {"22"}, {{4, 0x1D}}, 0},
                      ChoiceCase{"ZeroAndTwentyFiveChangeNothing", slotWindow1, {"0", "25", "99", ""}, {}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Background 4 on a slot tied to another slot's background is refused; the message must name the
// ruling slot and the screen must come back when the message goes.
TEST(ChooseSlotColours, RefusalsSayWhichBackgroundRulesAndRestoreTheScreen) {
    struct Case {
        int slot;
        const char* message;
        int column;  // the bell before the text widens the box by one cell
    };
    // Each message is 53 characters; with the bell cell half the width is (53 + 1) / 2 = 27,
    // putting the box corners at columns 37 - 27 = 10 and 27 + 43 = 70.
    for (Case c : {Case{slotMain2, "Background must be set to what MAIN is..press any key", 13},
                   Case{slotKeyHighlight, "Background must be set to what EDIT AREA is..press any key", 11}}) {
        Harness h;
        test::writeSetup(h);
        enter(h, "4");
        h.press("x").press("Esc");
        EXPECT_FALSE(chooseSlotColours(c.slot));
        std::string message = c.message;
        // Key 3 is the x that dismisses the message, so the screen at that key still shows it in
        // the Window #4 colours.
        EXPECT_EQ(h.textAtKey(3, c.column, 13, static_cast<int>(message.size()) + 1), message + " ");
        EXPECT_EQ(h.attrAtKey(3, c.column, 13), testSlotBytes[slotWindow4]);
        int h2 = static_cast<int>(message.size() + 1) / 2;
        EXPECT_EQ(h.textAtKey(3, 37 - h2, 11, 1), "\xDA");
        EXPECT_EQ(h.textAtKey(3, h2 + 43, 15, 1), "\xD9");
        // Above the sample window (whose shadow darkens again), the screen is as before.
        for (int row = 1; row <= 16; ++row) EXPECT_EQ(h.textAtKey(4, 1, row, 80), h.textAtKey(1, 1, row, 80));
        // Key 4 is Esc, after the message has gone, and the cell where it stood has its earlier
        // attribute back.
        EXPECT_EQ(h.attrAtKey(4, c.column, 13), h.attrAtKey(1, c.column, 13));
    }
}

// Slot 6 (Window #1) gets foreground 24 and then background 3; only byte coloursAt + 5 of the file
// may change, and no SETUP.XXX may remain.
TEST(ChangeColours, SaveWritesTheColourBytesAndTheListShowsTheNewColours) {
    Harness h;
    Team& team = h.team;
    test::writeSetup(h, 92, 4, "CENTRAL");
    auto expected = h.readFile("SETUP.V02");
    enter(h, "6");
    enter(h, "24");
    enter(h, "3");
    h.press("Esc").press("Esc").press("y");
    changeColours(team);
    expected[coloursAt + 5] = 0x2F;
    EXPECT_EQ(h.readFile("SETUP.V02"), expected);
    EXPECT_FALSE(h.fileExists("SETUP.XXX"));
    // Keys are counted one per typed character here, so key 6 is the 3 typed after 24 was entered
    // and key 9 is the second Esc.
    EXPECT_EQ(h.attrAtKey(6, 19, 17), 0x7F);  // the sample drawn again after 24
    EXPECT_EQ(h.attrAtKey(9, 32, 13), 0x2F);  // COLOR SELECTIONS after the change
    EXPECT_NE(h.textAtKey(10, 1, 13, 80).find(" Save changes to file?  (Y/N)"), std::string::npos);
    EXPECT_TRUE(menuRedrawWanted());
}

// N keeps the new key-highlight colour live but leaves the file alone, so loading the setup again
// restores the stored byte.
TEST(ChangeColours, NoKeepsTheColoursForTheRunOnly) {
    Harness h;
    Team& team = h.team;
    test::writeSetup(h);
    auto before = h.readFile("SETUP.V02");
    enter(h, "1");
    enter(h, "2");
    h.press("Esc").press("Esc").press("N");
    changeColours(team);
    EXPECT_EQ(h.readFile("SETUP.V02"), before);
    EXPECT_EQ(slotByte(slotKeyHighlight), 0x1E);
    ASSERT_TRUE(loadSetupColours(h.team.setup, h.printer));
    EXPECT_EQ(slotByte(slotKeyHighlight), testSlotBytes[slotKeyHighlight]);
}

// Bytes with the high bit set on untouched slots must be written back unchanged when another slot
// is saved.
TEST(ChangeColours, BlinkingBytesOfUntouchedSlotsAreWrittenBackAsStored) {
    Harness h;
    Team& team = h.team;
    auto bytes = test::setupBytes();
    bytes[coloursAt + slotWindow3] = 0x9E;  // blinking yellow on blue
    bytes[coloursAt + slotMenu] = 0xF0;
    bytes[coloursAt + slotMenuSelect] = 0xC5;
    h.writeFile("SETUP.V02", bytes);
    ASSERT_TRUE(loadSetupColours(h.team.setup, h.printer));
    enter(h, "6");
    enter(h, "24");
    h.press("Esc");
    // Slot 11, Menu Select, starts at 0xC5; choosing background 3 stores 0x25, keeping foreground
    // 5 but not the stored high bits.
    enter(h, "11");
    enter(h, "3");  // a chosen colour shows and stores no blink
    h.press("Esc").press("Esc").press("Y");
    changeColours(team);
    bytes[coloursAt + slotWindow1] = 0x7F;
    bytes[coloursAt + slotMenuSelect] = 0x25;
    EXPECT_EQ(h.readFile("SETUP.V02"), bytes);
    EXPECT_EQ(slotColour(slotMenuSelect).foreground, 5);
}

// Checks that slotColourFromByte and slotColourToByte lose nothing for any of the 256 byte values,
// which the write-back test above relies on.
TEST(ColourBytes, EveryStoredByteSurvivesTheRoundTrip) {
    for (int b = 0; b < 256; ++b)
        EXPECT_EQ(slotColourToByte(slotColourFromByte(static_cast<uint8_t>(b))), b) << b;
}

}  // namespace
}  // namespace ct
