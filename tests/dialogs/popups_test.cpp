/*
 * Tests the fixed-position popups: the field error box, the prompts chosen by PromptKind, the
 * season list, the key-definition screen and the field help. Each test draws a popup in a fresh
 * Harness and checks frame corners, text columns found with h.find (1-based, 0 when absent),
 * attributes, tones and, for the error box, that the screen beneath it was saved.
 */
#include <gtest/gtest.h>

#include "dialogs/popups.h"
#include "entry/entry_help.h"
#include "entry/entry_state.h"
#include "screen/draw.h"
#include "screen/video.h"
#include "support/harness.h"

namespace ct {
namespace {

using test::Harness;

TEST(Popups, FieldErrorForSchoolField) {
    Harness h;
    // The screen is filled first so the saved area has known contents to compare with.
    fillBackdrop(2, 176);
    test::ScreenBufferSnapshot before(h);
    // The second argument is the field. Field 0 puts the box at columns 16 to 59, rows 13 to 20,
    // and the first argument selects the message.
    showFieldError(0, 0);
    EXPECT_EQ(h.ch(16, 13), 0xC9);
    EXPECT_EQ(h.ch(59, 20), 0xBC);
    EXPECT_EQ(h.find(14, " ERROR"), 35);
    EXPECT_EQ(h.find(16, "You must be within"), 18);
    EXPECT_EQ(h.find(17, "the executable code"), 18);
    EXPECT_EQ(h.find(19, " PRESS ANY KEY"), 31);
    EXPECT_EQ(h.attr(18, 16), test::testSlotBytes[6]);
    // The error sounds as four alternating 440 Hz and 441 Hz tones, 25 each.
    EXPECT_EQ(h.tones(), (std::vector<SoundEvent>{{440, 25}, {441, 25}, {440, 25}, {441, 25}}));
    // The first save area must hold the screen exactly as it was before the box was drawn.
    EXPECT_TRUE(before.equals(saveArea(1)));
}

TEST(Popups, FieldErrorForFoulsFieldSitsAbove) {
    Harness h;
    // Field 17's anchor is (45, 8), which puts this box at rows 7 to 13, above the field's row,
    // instead of at rows 13 to 20 as for field 0.
    showFieldError(5, 17);
    EXPECT_EQ(h.find(10, "Cannot have more ACES than Points SCORED"), 25);
    EXPECT_EQ(h.ch(23, 7), 0xC9);
    EXPECT_EQ(h.ch(66, 13), 0xBC);
    EXPECT_EQ(popupAnchorForField(17).x, 45);
    EXPECT_EQ(popupAnchorForField(17).y, 8);
}

TEST(Popups, NotInRosterLine) {
    Harness h;
    showFieldError(99, 3);
    int row = 0;
    // The row of this message is not pinned, so every row from 1 to 25 is searched for it.
    for (int r = 1; r <= 25 && row == 0; ++r)
        if (h.find(r, "That number is not in the current roster.")) row = r;
    EXPECT_NE(row, 0);
}

// A zero title column or an empty key means that part is not checked; lineRow and lineColumn give
// where the "Enter" (or "Save") line starts.
struct PromptCase {
    PromptKind kind;
    int frameLeft, frameTop, frameRight, frameBottom, titleRow;
    const char* title;
    int titleColumn;
    const char* key;
    int keyColumn;
    int lineRow, lineColumn, footRow, footColumn;
    const char* footer;
};

TEST(Popups, PromptGeometryTable) {
    const PromptCase cases[] = {
        {PromptKind::changeMatch, 26, 14, 53, 20, 15, " CHANGE MATCH", 34, "F8", 50, 17, 28, 19, 36, " Esc-EXIT"},
        {PromptKind::verifySave, 28, 10, 50, 16, 11, "VERIFY ", 0, "", 0, 13, 30, 15, 38, " Y/N"},
        {PromptKind::changeName, 17, 14, 62, 20, 15, " CHANGE NAME", 0, "F6", 59, 17, 19, 19, 36, " Esc-EXIT"},
        {PromptKind::findPlayer, 25, 14, 54, 20, 15, " FIND", 0, "F2", 51, 17, 27, 19, 36, " Esc-EXIT"},
        {PromptKind::deleteMatch, 21, 13, 58, 22, 14, " DELETE MATCH", 0, "F4", 55, 16, 23, 21, 36, " Esc-EXIT"},
    };
    for (const auto& c : cases) {
        Harness h;
        openPrompt(c.kind);
        SCOPED_TRACE(c.title);
        EXPECT_EQ(h.ch(c.frameLeft, c.frameTop), 0xC9);
        EXPECT_EQ(h.ch(c.frameRight, c.frameBottom), 0xBC);
        int at = h.find(c.titleRow, c.title);
        EXPECT_NE(at, 0);
        if (c.titleColumn) {
            EXPECT_EQ(at, c.titleColumn);
        }
        if (*c.key) {
            EXPECT_EQ(h.find(c.titleRow, c.key), c.keyColumn);
        }
        // The verify prompt has no "Enter" line, so its "Save" line is looked for instead.
        EXPECT_EQ(h.find(c.lineRow, "Enter") ? h.find(c.lineRow, "Enter") : h.find(c.lineRow, "Save"), c.lineColumn);
        EXPECT_EQ(h.find(c.footRow, c.footer), c.footColumn);
    }
}

TEST(Popups, SeasonListPositionsAndSlots) {
    Harness h;
    openPrompt(PromptKind::seasonList);
    // Entries run from 0 to 99, each with its two-digit season span; 99 wraps to "99-00".
    EXPECT_EQ(h.text(6, 5, 9), "  0=00-01");
    EXPECT_EQ(h.text(16, 5, 9), " 15=15-16");
    EXPECT_EQ(h.text(66, 14, 9), " 99=99-00");
    EXPECT_EQ(h.text(66, 16, 8), "Esc=Exit");
    EXPECT_EQ(h.find(21, "Enter Season Number:"), 28);
    EXPECT_EQ(h.find(3, " CHANGE SEASON "), 33);
    EXPECT_EQ(h.ch(5, 2), 0xC9);
    EXPECT_EQ(h.ch(76, 22), 0xBC);
    // The plain season list colours entries with test slot byte 5, the entry variant with byte 6,
    // and the numbers get foreground 15.
    EXPECT_EQ(h.attr(10, 5), test::testSlotBytes[5]);
    EXPECT_EQ(h.attr(8, 5) & 0x0F, 15);
    EXPECT_TRUE(h.cursorVisible());
    openPrompt(PromptKind::seasonListEntry);
    EXPECT_EQ(h.attr(10, 5), test::testSlotBytes[6]);
}

TEST(Popups, SeasonListsLookAlikeInMonochrome) {
    // In monochrome both season-list kinds produce the same screen and the same entry attribute.
    Harness h(5);
    openPrompt(PromptKind::seasonList);
    std::string first = h.dump();
    uint8_t attr = h.attr(10, 5);
    openPrompt(PromptKind::seasonListEntry);
    EXPECT_EQ(h.dump(), first);
    EXPECT_EQ(h.attr(10, 5), attr);
}

TEST(Popups, KeyDefinitionsWithSpecialKeysInInverseColours) {
    Harness h;
    // With the main slot at foreground 14 on background 1, the special keys swap these: background
    // 14 keeps its low three bits (6) and the foreground becomes 1, giving 0x61.
    setSlotColour(slotMain, {14, 1});
    showSpecialKeys();
    EXPECT_EQ(h.ch(5, 4), 0xC9);
    EXPECT_EQ(h.ch(75, 23), 0xBC);
    EXPECT_EQ(h.find(5, "KEY DEFINITIONS "), 33);
    EXPECT_EQ(h.find(5, "F9"), 72);
    EXPECT_EQ(h.find(7, "F1  - Help"), 7);
    EXPECT_EQ(h.find(20, "Ctrl-A:"), 7);
    // Row 18 is a separator joined to both sides of the frame, under the SPECIAL KEYS title.
    EXPECT_EQ(h.ch(5, 18), 0xCC);
    EXPECT_EQ(h.ch(75, 18), 0xB9);
    EXPECT_EQ(h.ch(6, 18), 0xCD);
    EXPECT_EQ(h.find(18, " SPECIAL KEYS "), 33);
    EXPECT_EQ(h.find(22, " PRESS ANY KEY TO CONTINUE"), 27);
    EXPECT_EQ(h.attr(7, 7), 0x61);  // blue on brown
}

TEST(Popups, FieldHelpAndEndOfRoster) {
    Harness h;
    EntryState state;
    state.edit.currentField = 1;
    showFieldHelp(state);
    EXPECT_EQ(h.find(5, "HELP               F1"), 51);
    EXPECT_EQ(h.find(7, "GAMES PLAYED"), 33);
    EXPECT_EQ(h.find(9, "Enter the number of games played in the"), 33);
    EXPECT_EQ(h.find(10, "match."), 33);
    EXPECT_EQ(h.find(14, "Press any key to continue"), 40);
    EXPECT_EQ(h.ch(31, 4), 0xC9);
    EXPECT_EQ(h.ch(73, 15), 0xBC);
    // With the end-of-roster flag set, the help shows the end-of-roster text instead of the
    // field's help.
    state.endOfRoster = true;
    showFieldHelp(state);
    EXPECT_EQ(h.find(7, "You are at the \"END OF ROSTER\", meaning"), 33);
    EXPECT_EQ(h.find(12, "Roster\" option."), 33);
}

}  // namespace
}  // namespace ct
