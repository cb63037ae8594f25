/*
 * Draws the entry screen on a test harness and reads characters and attributes back cell by cell.
 * drawEntryScreen paints the title, frames, labels, blank field cells and key bar from the team's
 * setup. showMatch then writes a held match's values into the field cells and puts the cursor on
 * the first field. Attributes are compared with testSlotBytes: entry 0 for field cells and key
 * words, 1 for key names, 2 for labels and the title, and 3 for group titles.
 */
#include <gtest/gtest.h>

#include "data/match_record.h"
#include "data/setup.h"
#include "data/team.h"
#include "entry/entry_fields.h"
#include "entry/entry_form.h"
#include "entry/entry_support.h"
#include "screen/video.h"

namespace ct {
namespace {

using test::Harness;
using test::testSlotBytes;

struct Box {
    int left, top, right, bottom;
};

// Returns the four corner bytes in the order top-left, top-right, bottom-left, bottom-right.
std::string corners(const Harness& h, const Box& b) {
    return {static_cast<char>(h.ch(b.left, b.top)), static_cast<char>(h.ch(b.right, b.top)),
            static_cast<char>(h.ch(b.left, b.bottom)), static_cast<char>(h.ch(b.right, b.bottom))};
}

// The second draw puts the team name where the heading stood and blanks the title cells after it.
TEST(EntryForm, TitleWithoutAndWithTeamName) {
    Harness h;
    Team& team = h.team;
    drawEntryScreen(team);
    EXPECT_EQ(h.text(1, 2, 32), "\xBA Match Statistics Data Sheet   ");
    team.setup.teamName = "WESTVIEW HIGH";
    drawEntryScreen(team);
    EXPECT_EQ(h.text(1, 2, 20), "\xBA WESTVIEW HIGH     ");
    EXPECT_EQ(h.attr(3, 2), testSlotBytes[2]);
    EXPECT_EQ(h.text(1, 1, 3), "\xC9\xCD\xCD");
    EXPECT_EQ(h.ch(80, 3), 0xBC);
    EXPECT_EQ(h.ch(40, 4), 0xB0);  // the backdrop between title and form
}

TEST(EntryForm, MonochromeBackdrop) {
    // Built with 5, the harness gets a different backdrop byte with attribute 0x0F, while the
    // heading stays at column 3.
    Harness h(5);
    Team& team = h.team;
    drawEntryScreen(team);
    EXPECT_EQ(h.ch(40, 4), 0xB1);
    EXPECT_EQ(h.attr(40, 4), 0x0F);
    EXPECT_EQ(h.text(3, 2, 27), "Match Statistics Data Sheet");
}

TEST(EntryForm, LabelsGroupTitlesAndBlankFieldCells) {
    Harness h;
    Team& team = h.team;
    drawEntryScreen(team);
    // Each label gives its text, column, row and the width of the blank field after it. A width of
    // -1 marks a group title, drawn in slot 3 with no field cells.
    const FormLabel labels[] = {
        {"NAME ", 3, 6, 25},         {"SEASON ", 37, 6, 5},     {"NO. ", 52, 6, 4},
        {"CAREER MATCH ", 63, 6, 3}, {"SCHOOL ", 6, 9, 15},     {"GAMES PLAYED ", 38, 9, 1},
        {"DATE ", 62, 9, 8},         {"IN     ", 6, 13, 2},     {"OUT    ", 6, 15, 2},
        {"ACES   ", 6, 17, 2},       {"SCORED ", 6, 19, 2},     {"MADE      ", 23, 13, 2},
        {"ATTEMPTED ", 23, 15, 2},   {"MADE      ", 23, 19, 2}, {"ATTEMPTED ", 23, 21, 2},
        {"MADE      ", 43, 13, 2},   {"ATTEMPTED ", 43, 15, 2}, {"MADE      ", 43, 19, 2},
        {"ATTEMPTED ", 43, 21, 2},   {"MADE      ", 63, 13, 2}, {"ATTEMPTED ", 63, 15, 2},
        {"VIOLATED  ", 63, 19, 2},   {" Serves ", 5, 11, -1},   {" Service Rec ", 22, 11, -1},
        {" Blocks ", 22, 17, -1},    {" Kills ", 42, 11, -1},   {" Dinks ", 42, 17, -1},
        {" Digs ", 62, 11, -1},      {" Fouls ", 62, 17, -1},
    };
    for (const FormLabel& label : labels) {
        SCOPED_TRACE(std::string(label.text));
        EXPECT_EQ(h.text(label.column, label.row, static_cast<int>(label.text.size())), label.text);
        EXPECT_EQ(h.attr(label.column, label.row), testSlotBytes[label.width < 0 ? 3 : 2]);
        // Field cells start right after the label text: NAME at column 3 is 5 wide, so its 25
        // cells run from column 8 to 32.
        int cells = static_cast<int>(label.column + label.text.size());
        for (int c = cells; c < cells + label.width; ++c) {
            EXPECT_EQ(h.ch(c, label.row), ' ');
            EXPECT_EQ(h.attr(c, label.row), testSlotBytes[0]);
        }
    }
    // The Serves title is written over the group's top line, starting one cell right of the corner
    // at column 4.
    EXPECT_EQ(h.text(4, 11, 11), "\xDA Serves \xC4\xC4");
}

TEST(EntryForm, FramesDividerAndKeyBar) {
    Harness h;
    Team& team = h.team;
    drawEntryScreen(team);
    // The outer frame spans columns 1 to 80 and rows 5 to 23.
    EXPECT_EQ(corners(h, {1, 5, 80, 23}), "\xC9\xBB\xC8\xBC");
    // The match line, then Serves, Service Rec and Blocks, Kills and Dinks, Digs and Fouls.
    const Box groups[] = {{4, 8, 76, 10},   {4, 11, 16, 20},  {21, 11, 36, 16}, {21, 17, 36, 22},
                          {41, 11, 56, 16}, {41, 17, 56, 22}, {61, 11, 76, 16}, {61, 17, 76, 20}};
    for (const Box& b : groups) {
        // Group titles overwrite the top line, never the corners.
        EXPECT_EQ(corners(h, b), "\xDA\xBF\xC0\xD9") << b.left << "," << b.top;
    }
    // Row 7 is a full-width divider with its own end bytes at columns 1 and 80.
    EXPECT_EQ(h.text(1, 7, 80), "\xCC" + std::string(78, '\xCD') + "\xB9");
    // The backdrop shows between the slots.
    EXPECT_EQ(h.row(25), "F1    \xB0" "F2    \xB0" "F3    \xB0" "F4    \xB0" "F5    \xB0" "F6    \xB0"
                         "F7     \xB0" "F8    \xB0" "F9      \xB0" "F10    \xB0" "Esc   ");
    EXPECT_EQ(h.row(24), "HELP  \xB0" "FIND  \xB0" "SAVE  \xB0" "DELETE\xB0" "NEXT  \xB0" "NAME  \xB0"
                         "SEASON \xB0" "MATCH \xB0" "KEY DEF \xB0" "ROSTER \xB0" "QUIT  ");
    // Each key name on row 25 takes slot 1, and the word on row 24 at the same column takes slot
    // 0.
    for (const KeyBarItem& item : keyBarItems) {
        EXPECT_EQ(h.attr(item.column, 25), testSlotBytes[1]) << item.keyName;
        EXPECT_EQ(h.attr(item.column, 24), testSlotBytes[0]) << item.word;
    }
    EXPECT_EQ(h.attr(80, 25), testSlotBytes[0]);  // the corner cleared before Esc
}

TEST(EntryForm, CountsOpponentAndDateInTheirCells) {
    Harness h;
    Team& team = h.team;
    drawEntryScreen(team);
    team.matchList.held = true;
    MatchRecord& m = team.matchList.slots[3];
    m.opponent.assign("EASTSIDE");
    m.date.assign("09/15/90");
    m.games = 3;
    m.servesIn = 5;
    m.servesOut = 12;
    EntryScreen screen{team, EntryState{}};
    screen.state.edit.currentMatch = 3;
    // A stale two-digit value must not survive a one-digit count.
    h.machine.video().charAt(14, 13) = '9';
    // The one-digit 5 replaces the stale 9 with a blank, an unset count shows as 0, and the match
    // number 3 is right-aligned in three cells at column 76. The cursor ends on field 0 at column
    // 13, row 9.
    showMatch(screen, 3);
    EXPECT_EQ(h.text(13, 9, 15), "EASTSIDE       ");
    EXPECT_EQ(h.text(51, 9, 1), "3");
    EXPECT_EQ(h.text(67, 9, 8), "09/15/90");
    EXPECT_EQ(h.text(13, 13, 2), "5 ");
    EXPECT_EQ(h.text(13, 15, 2), "12");
    EXPECT_EQ(h.text(13, 17, 2), "0 ");
    EXPECT_EQ(h.text(76, 6, 3), "  3");
    EXPECT_EQ(h.attr(13, 13), testSlotBytes[0]);
    EXPECT_EQ(screen.state.edit.currentField, 0);
    EXPECT_EQ(h.cursorColumn(), 13);
    EXPECT_EQ(h.cursorRow(), 9);
}

}  // namespace
}  // namespace ct
