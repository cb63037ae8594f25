/*
 * Tests pickFromList, the paged list that also scrolls sideways, by queuing keys in a Harness,
 * calling it and then checking the screen cells, the PickerState's currentLine and offset, and the
 * returned flag. Most runs end on a queued Esc; selection tests either pick with Enter or run
 * until the key script is used up, which throws ScriptExhausted with the list still drawn. Body
 * lines are built so that each column holds a distinct character, so a wrong offset shows up as a
 * text mismatch. showPageIndicator, pickerLine and the no-data notice are also checked on their
 * own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/list_picker.h"
#include "support/headless.h"
#include "screen/keyboard.h"
#include "screen/video.h"
#include "support/harness.h"

namespace ct {
namespace {

using test::Harness;

constexpr int firstBodyRow = 6;  // below the two heading lines

// Line i: its number, then a pattern that makes every column tell apart.
std::string bodyLine(int i) {
    static const std::string pattern = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    // The number is padded to two digits, then the pattern continues from the same index, so
    // bodyLine(7) is "L07defgh..." and every line is exactly 132 characters long.
    std::string line = "L" + std::string(i < 10 ? "0" : "") + std::to_string(i);
    while (line.size() < 132) line += pattern[line.size() % pattern.size()];
    return line;
}

// Line n of the list is body[n-1]; the second heading is a 132-dash rule as wide as the body
// lines.
PickerState fillPicker(int lines) {
    PickerState picker;
    picker.headings = {" No. Date      Opponent", std::string(132, '-')};
    for (int i = 1; i <= lines; ++i) picker.body.push_back(bodyLine(i));
    return picker;
}

// What a page row shows of a line: 75 characters from the offset, blank-filled.
std::string shown(const std::string& line, int offset) {
    // The offset is 1-based. An offset past the end of the line gives an empty part, so "SHORT" at
    // offset 9 shows as 75 blanks.
    std::string part =
        static_cast<size_t>(offset - 1) < line.size() ? line.substr(static_cast<size_t>(offset - 1), 75) : "";
    return part + std::string(75 - part.size(), ' ');
}

// Twelve characters at column 5 of row 24 hold the page text, for example "Page  1 of 3".
std::string indicator(const Harness& h) { return h.text(5, 24, 12); }

TEST(ListPicker, FirstPageWithHeadingsIndicatorAndHint) {
    Harness h;
    PickerState picker = fillPicker(40);
    BoxScoreOffer offer = BoxScoreOffer::no;
    h.press("Esc");
    // Seventeen rows per page over forty lines gives three pages; rows 6 to 22 are the seventeen
    // body rows.
    bool boxScore = pickFromList(picker, 17, 40, slotWindow4, offer);
    EXPECT_FALSE(boxScore);
    EXPECT_EQ(h.text(3, 4, 75), shown(picker.headings[0], 1));
    EXPECT_EQ(h.text(3, 5, 75), shown(picker.headings[1], 1));
    for (int row = firstBodyRow; row <= 22; ++row)
        EXPECT_EQ(h.text(3, row, 75), shown(bodyLine(row - firstBodyRow + 1), 1)) << row;
    EXPECT_EQ(h.attr(3, 4), 0x7F);  // bright white on the page background
    // When slotWindow4 is passed, colour body rows take test slot byte 8.
    EXPECT_EQ(h.attr(3, firstBodyRow), test::testSlotBytes[8]);
    EXPECT_EQ(indicator(h), "Page  1 of 3");
    // The characters at column 20 on rows 23 to 25 form the divider between the page indicator and
    // the key hint.
    EXPECT_EQ(h.ch(20, 23), 203);
    EXPECT_EQ(h.ch(20, 24), 186);
    EXPECT_EQ(h.ch(20, 25), 202);
    EXPECT_EQ(h.text(30, 24, 41), "Home  End  PgUp  PgDn  \x18 \x19 \x1b \x1a   Esc-Exit");
}

TEST(ListPicker, BoxScoreHintWhenCtrlBIsOffered) {
    Harness h;
    PickerState picker = fillPicker(5);
    BoxScoreOffer offer = BoxScoreOffer::yes;
    h.press("Esc");
    bool boxScore = pickFromList(picker, 5, 5, slotWindow3, offer);
    EXPECT_FALSE(boxScore);
    // With Ctrl-B offered the hint moves to column 23 and names CtrlB-Box Score.
    EXPECT_EQ(h.text(23, 24, 55), "Home End  PgUp PgDn  \x18 \x19 \x1b \x1a  CtrlB-Box Score  Esc-Exit");
    EXPECT_EQ(indicator(h), "Page  1 of 1");
    EXPECT_EQ(h.text(3, 11, 75), std::string(75, ' '));  // below the five lines
}

TEST(ListPicker, MonochromePageUsesWindowSlot) {
    // Adapter 1 is the monochrome case. The headings become 0x0F and the body uses slotWindow1's
    // monochrome attribute, even though slotWindow4 is passed.
    Harness h(1);
    PickerState picker = fillPicker(3);
    BoxScoreOffer offer = BoxScoreOffer::no;
    h.press("Esc");
    pickFromList(picker, 3, 3, slotWindow4, offer);
    EXPECT_EQ(h.attr(3, 4), 0x0F);
    EXPECT_EQ(h.attr(3, firstBodyRow), monochromeSlotAttribute(slotWindow1));
}

// Keys pressed before the closing Esc, then the expected top line, horizontal offset and page
// text.
struct MoveCase {
    std::vector<std::string> keys;
    int line, offset;
    const char* page;
};

TEST(ListPicker, KeysMoveByLinePageAndSideways) {
    auto repeat = [](const std::string& key, int n) { return std::vector<std::string>(static_cast<size_t>(n), key); };
    auto join = [](std::vector<std::string> a, const std::vector<std::string>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const MoveCase cases[] = {
        {{"PgDn"}, 18, 1, "Page  2 of 3"},
        {{"PgDn", "PgDn"}, 35, 1, "Page  3 of 3"},
        {{"PgDn", "PgDn", "PgDn"}, 35, 1, "Page  3 of 3"},
        {{"PgDn", "PgDn", "PgUp"}, 18, 1, "Page  2 of 3"},
        {{"PgUp"}, 1, 1, "Page  1 of 3"},
        {{"End"}, 24, 1, "Page  2 of 3"},
        {{"End", "Right", "Home"}, 1, 1, "Page  1 of 3"},
        {{"Up"}, 1, 1, "Page  1 of 3"},
        {{"Down", "Down"}, 3, 1, "Page  1 of 3"},
        {repeat("Down", 45), 40, 1, "Page  3 of 3"},
        {{"Right"}, 1, 9, "Page  1 of 3"},
        {repeat("Right", 13), 1, 105, "Page  1 of 3"},
        {repeat("Right", 14), 1, 105, "Page  1 of 3"},
        {join(repeat("Right", 13), {"Left"}), 1, 97, "Page  1 of 3"},
        {join(repeat("Right", 13), repeat("Left", 14)), 1, 1, "Page  1 of 3"},
        {{"Left"}, 1, 1, "Page  1 of 3"},
        {{"F1", "Ins"}, 1, 1, "Page  1 of 3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.keys));
        Harness h;
        PickerState picker = fillPicker(40);
        for (const auto& k : c.keys) h.press(k);
        h.press("Esc");
        BoxScoreOffer offer = BoxScoreOffer::no;
        bool boxScore = pickFromList(picker, 17, 40, slotWindow4, offer);
        EXPECT_EQ(picker.currentLine, c.line);
        EXPECT_EQ(picker.offset, c.offset);
        EXPECT_EQ(indicator(h), c.page);
        EXPECT_EQ(h.text(3, 4, 75), shown(picker.headings[0], c.offset));
        EXPECT_EQ(h.text(3, firstBodyRow, 75), shown(bodyLine(c.line), c.offset));
        int lastShown = std::min(c.line + 16, 40);
        EXPECT_EQ(h.text(3, firstBodyRow + lastShown - c.line, 75), shown(bodyLine(lastShown), c.offset));
        if (lastShown < c.line + 16) {
            EXPECT_EQ(h.text(3, 22, 75), std::string(75, ' '));
        }
        EXPECT_FALSE(boxScore);
    }
}

TEST(ListPicker, ShortLinesAndMissingLinesShowBlank) {
    Harness h;
    PickerState picker;
    picker.headings = {"AB"};
    picker.body = {"SHORT", bodyLine(2)};
    h.press({"Right", "Esc"});
    BoxScoreOffer offer = BoxScoreOffer::no;
    pickFromList(picker, 4, 4, slotWindow4, offer);  // more lines counted than held
    // One Right moves the offset to 9 even though no line here is that long.
    EXPECT_EQ(picker.offset, 9);
    EXPECT_EQ(h.text(3, 4, 75), std::string(75, ' '));
    EXPECT_EQ(h.text(3, 5, 75), std::string(75, ' '));
    EXPECT_EQ(h.text(3, 6, 75), shown(bodyLine(2), 9));
    EXPECT_EQ(h.text(3, 7, 75), std::string(75, ' '));
    // pickerLine is 1-based, so index 0 and index 3 (past the two lines held) both give an empty
    // string.
    EXPECT_EQ(pickerLine(picker, 0), "");
    EXPECT_EQ(pickerLine(picker, 3), "");
}

TEST(ListPicker, PageIndicatorTable) {
    struct Case {
        int current, count, rows;
        const char* text;
    };
    // The page count is the line count divided by rows, rounded up, and the page is
    // (current-1)/rows+1. For 171 of 200 with 17 rows: 170/17+1=11, and 200/17 rounds up to 12.
    const Case cases[] = {
        {1, 40, 17, "Page  1 of 3"},     {17, 40, 17, "Page  1 of 3"}, {18, 40, 17, "Page  2 of 3"},
        {35, 40, 17, "Page  3 of 3"},    {1, 17, 17, "Page  1 of 1"},  {1, 18, 17, "Page  1 of 2"},
        {171, 200, 17, "Page 11 of 12"}, {5, 10, 0, "Page  5 of 10"},  // a page of no rows counts as one row
    };
    for (const auto& c : cases) {
        Harness h;
        showPageIndicator(c.current, c.count, c.rows);
        // The indicator field is 13 wide and blank-filled, so a shorter text clears what a longer
        // one left behind.
        EXPECT_EQ(h.text(5, 24, 13), std::string(c.text) + std::string(13 - std::string(c.text).size(), ' '))
            << c.current << " " << c.count;
    }
}

// Without the offer Ctrl-B is ignored: no tone sounds, no selection heading appears, the hint
// stays at column 30 and the body keeps its normal colour.
TEST(ListPicker, CtrlBIgnoredWhenNotOffered) {
    Harness h;
    PickerState picker = fillPicker(40);
    h.press("Ctrl-B").pause(10).press("Esc");
    BoxScoreOffer offer = BoxScoreOffer::no;
    bool boxScore = pickFromList(picker, 17, 40, slotWindow4, offer);
    EXPECT_FALSE(boxScore);
    EXPECT_TRUE(h.tones().empty());
    EXPECT_EQ(h.find(2, "Select DATE"), 0);
    EXPECT_EQ(h.find(24, "Home  End"), 30);
    EXPECT_EQ(h.attr(3, firstBodyRow), test::testSlotBytes[8]);
}

// Ctrl-B must stand alone: a key typed right behind it is taken as its code.
void startSelection(Harness& h) { h.press("Ctrl-B").pause(10); }

TEST(ListPicker, CtrlBStartsSelectionWithBlinkingTopLine) {
    Harness h;
    PickerState picker = fillPicker(40);
    startSelection(h);
    h.press({"Down", "Down"});
    BoxScoreOffer offer = BoxScoreOffer::yes;
    // In selection mode the picker keeps waiting after the two Downs, so the used-up script throws
    // and the screen is left to inspect.
    EXPECT_THROW(pickFromList(picker, 17, 40, slotWindow3, offer), ScriptExhausted);
    EXPECT_EQ(h.find(2, "Select DATE and SCHOOL for Box Score to generate"), 16);
    EXPECT_EQ(h.text(25, 24, 50), "Home End  PgUp PgDn  \x18\x19\x1b\x1a  \x11\xbc to select   Esc-Exit");
    EXPECT_EQ(h.text(75, 24, 3), "   ");
    EXPECT_EQ(indicator(h), "Page  1 of 3");
    // Starting selection sounds one 1200 Hz tone lasting 150.
    EXPECT_EQ(h.tones(), (std::vector<SoundEvent>{{1200, 150}}));
    uint8_t page = test::testSlotBytes[7];
    EXPECT_EQ(h.text(3, firstBodyRow, 75), shown(bodyLine(3), 1));
    EXPECT_EQ(h.attr(3, firstBodyRow), page ^ 0x80);
    EXPECT_EQ(h.attr(77, firstBodyRow), page ^ 0x80);
    EXPECT_EQ(h.attr(3, firstBodyRow + 1), page);
    EXPECT_EQ(h.attr(3, 4), page | 0x0F);
}

TEST(ListPicker, EnterWhileSelectingPicksTheTopLine) {
    Harness h;
    PickerState picker = fillPicker(40);
    startSelection(h);
    h.press({"PgDn", "Down", "Enter"});
    BoxScoreOffer offer = BoxScoreOffer::yes;
    bool boxScore = pickFromList(picker, 17, 40, slotWindow3, offer);
    EXPECT_TRUE(boxScore);
    EXPECT_FALSE(keyWaiting());
    EXPECT_EQ(picker.currentLine, 19);
    EXPECT_EQ(pickerLine(picker, picker.currentLine), bodyLine(19));
}

TEST(ListPicker, EnterWithoutSelectionAndEscWhileSelectingPickNothing) {
    {
        Harness h;
        PickerState picker = fillPicker(40);
        // Enter before Ctrl-B picks nothing and the list stays open until Esc.
        h.press("Enter").pause(10).press("Esc");
        BoxScoreOffer offer = BoxScoreOffer::yes;
        bool boxScore = pickFromList(picker, 17, 40, slotWindow3, offer);
        EXPECT_FALSE(boxScore);
    }
    {
        Harness h;
        PickerState picker = fillPicker(40);
        startSelection(h);
        h.press({"Down", "Esc"});
        BoxScoreOffer offer = BoxScoreOffer::yes;
        bool boxScore = pickFromList(picker, 17, 40, slotWindow3, offer);
        EXPECT_FALSE(boxScore);
        // Esc in selection mode returns false but keeps the line moved to by Down.
        EXPECT_EQ(picker.currentLine, 2);
    }
}

// With zero lines, both with and without the offer, a notice replaces the page. The headings are
// still drawn, no page indicator appears, and any key closes it.
TEST(ListPicker, NoDataNoticeReturnsAfterAnyKey) {
    for (bool offered : {false, true}) {
        Harness h;
        PickerState picker = fillPicker(0);
        h.press("x");
        BoxScoreOffer offer = offered ? BoxScoreOffer::yes : BoxScoreOffer::no;
        bool boxScore = pickFromList(picker, 0, 0, slotWindow3, offer);
        EXPECT_FALSE(boxScore);
        EXPECT_FALSE(keyWaiting());  // the key that closed the notice was taken
        EXPECT_EQ(h.find(13, "-- No Data available --"), 29);
        EXPECT_EQ(h.find(24, "Press any key"), 34);
        EXPECT_EQ(h.find(24, "Page"), 0);
        EXPECT_EQ(h.text(3, 4, 23), " No. Date      Opponent");
    }
}

TEST(ListPicker, NoDataNoticeTakesAnExtendedKeyWhole) {
    Harness h;
    PickerState picker = fillPicker(0);
    h.press({"Down", "x"});
    BoxScoreOffer offer = BoxScoreOffer::no;
    pickFromList(picker, 0, 0, slotWindow3, offer);
    // Down is taken whole by the notice, so the next key read is the 'x' queued after it.
    EXPECT_EQ(readKey(), 'x');
}

}  // namespace
}  // namespace ct
