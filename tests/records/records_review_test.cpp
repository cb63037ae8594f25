/*
 * Drives the team-records review screens through the test harness. Each test writes a record file,
 * queues keys, calls reviewYearToDateRecords or reviewLifetimeRecords, then checks the screen as
 * it stood when the nth queued key was read, along with the tones, sounds and file left behind.
 * Keys count from 1 in the order pressed or typed, so textAtKey(k, ...) shows the effect of keys 1
 * to k-1. Each page shows one category, headed on row 6, with places listed from row 8 in a
 * 53-column band starting at column 14. Ctrl-D opens the deletion editor. Its changes are written
 * when the editor and the review are left with Esc, while Ctrl-U after a deletion ends the review
 * without writing.
 */
#include "records/records_review.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/files.h"
#include "records/records_support.h"
#include "records/team_records.h"
#include "screen/draw.h"
#include "screen/video.h"
#include "base/program.h"
#include "stats/review_support.h"
#include "support/harness.h"

namespace ct {
namespace {

using test::entry;
using test::Harness;
using test::menuScreen;
using test::screenNow;

// Screen geometry shared by the checks: the band starts at column 14, the heading sits on row 6,
// and place p is drawn on row 8 + p - 1, so place 10 lands on row 17.
constexpr int pageLeft = 14;
constexpr int headingRow = 6;
constexpr int firstPlaceRow = 8;

// Category c of a table holds the values in places 1, 2, ..., each held by
// a player of its own.
TeamRecordTable tableWith(RecordTableKind kind, int c, const std::vector<int>& values, const std::string& label = "") {
    // c counts from 1, so category 3 is categories[2]; values must not outnumber the places, and
    // places past the last value stay as emptyTeamRecordTable left them.
    TeamRecordTable table = emptyTeamRecordTable(kind);
    // Place i gets ID 1001 + i and a lettered name, so the third value goes to "1003", "PLAYER C".
    auto& places = table.categories[static_cast<size_t>(c - 1)].places;
    for (size_t i = 0; i < values.size(); ++i)
        places[i] = entry(std::to_string(1001 + i), "PLAYER " + std::string(1, static_cast<char>('A' + i)),
                          static_cast<int16_t>(values[i]), label);
    return table;
}

void writeTable(const Harness& h, const TeamRecordTable& table) {
    h.writeFile(teamRecordFileName(table.kind), encodeTeamRecordTable(table));
}

// Reads the full 53-column row of a place as it stood when key number key was read; place 1 is row
// 8.
std::string placeText(const Harness& h, int key, int place) {
    return h.textAtKey(key, pageLeft, firstPlaceRow + place - 1, 53);
}

// Right-pads to the 53-column band; s must be at most 53 long, because the size difference is
// unsigned.
std::string padded(std::string s) { return s + std::string(53 - s.size(), ' '); }

// Counts the tones sounded during the run at exactly this frequency.
int countTones(const Harness& h, int frequency) {
    int n = 0;
    for (const auto& t : h.tones()) n += t.frequency == frequency;
    return n;
}

// Values 9, 8, 8, 8, 5 show standings 1, 2, blank, blank, 5: a tie repeats no number, and the
// place after a tie shows its own position rather than 3, while place 6 holds no value and reads
// blank.
TEST(RecordsReview, TiesShareTheirStandingAndTheNextSkips) {
    Harness h;
    writeTable(h, tableWith(RecordTableKind::yearToDate, 1, {9, 8, 8, 8, 5}));
    writeTable(h, emptyTeamRecordTable(RecordTableKind::lifetime));
    // Captured before the review so the final check proves the review puts back the menu screen it
    // covered.
    auto before = menuScreen(h);
    h.press("Esc");
    reviewYearToDateRecords(h.team.records);
    EXPECT_EQ(h.textAtKey(1, pageLeft, headingRow, 53), padded("  (1)  -  Most Serve Attempts"));
    // Only the low nibble of the attribute on the heading number is checked.
    EXPECT_EQ(h.attrAtKey(1, pageLeft + 2, headingRow) & 0x0F, 15);
    EXPECT_EQ(h.textAtKey(1, pageLeft, headingRow + 1, 53), std::string(53, ' '));
    // Category 1 is kind 3, so the value 9 prints as a space and then 9 right-aligned in three
    // columns, after the name and a run of twenty dots.
    EXPECT_EQ(placeText(h, 1, 1), padded("   1.  PLAYER A " + std::string(20, '.') + "   9"));
    EXPECT_EQ(placeText(h, 1, 2).substr(0, 5), "   2.");
    EXPECT_EQ(placeText(h, 1, 3).substr(0, 16), "       PLAYER C ");
    EXPECT_EQ(placeText(h, 1, 4).substr(0, 5), "     ");
    EXPECT_EQ(placeText(h, 1, 5).substr(0, 5), "   5.");
    EXPECT_EQ(placeText(h, 1, 6), std::string(53, ' '));
    // The banner and the two key-hint rows of the page view; the first hint row takes the
    // harness's slot byte 1 at column 17 and slot byte 0 at column 21.
    EXPECT_EQ(h.textAtKey(1, 30, 4, 20), "YEAR-TO-DATE RECORDS");
    EXPECT_EQ(h.textAtKey(1, 17, 20, 50), "PgDn-Next  PgUp-Previous  Home-First  End-Last    ");
    EXPECT_EQ(h.textAtKey(1, 21, 21, 30), "Ctrl-D-Deletion Editor        ");
    EXPECT_EQ(h.textAtKey(1, 51, 21, 8), "Esc-QUIT");
    EXPECT_EQ(h.attrAtKey(1, 17, 20), test::testSlotBytes[1]);
    EXPECT_EQ(h.attrAtKey(1, 21, 20), test::testSlotBytes[0]);
    EXPECT_EQ(screenNow(h), before);
    // Leaving with Esc sets no flag for a menu redraw.
    EXPECT_FALSE(menuRedrawWanted());
}

// Lifetime category 2 is a season category, so its heading adds " - SEASON" and each place shows
// its season label after the value; 1234 in kind 4 prints as " 1234".
TEST(RecordsReview, LifetimeSeasonCategoryShowsTheSeasonLabel) {
    Harness h;
    TeamRecordTable table = tableWith(RecordTableKind::lifetime, 2, {1234}, "90-91");
    table.categories[20].places[0] = entry("1001", "ABCDEFGHIJKLMNOPQRSTUVWXY", 857, "91-92");
    writeTable(h, table);
    // Keys: PgDn 1, End 2, Home 3, twenty-two I's, Esc 26, then one more Home; the review returns
    // on Esc, so that last Home stays queued.
    h.press({"PgDn", "End", "Home"}).type("IIIIIIIIIIIIIIIIIIIIII").press("Esc");  // I: PgUp
    h.press({"Home"});
    reviewLifetimeRecords(h.team.records);
    // Key 2 follows the PgDn, now on page 2.
    EXPECT_EQ(h.textAtKey(2, pageLeft, headingRow, 40), "  (2)  -  Most Serve Attempts - SEASON  ");
    EXPECT_EQ(placeText(h, 2, 1), padded("   1.  PLAYER A " + std::string(20, '.') + " 1234     90-91"));
    // Key 3 follows the End, now on the last page, category 30, whose title is cut by the
    // 30-column read.
    EXPECT_EQ(h.textAtKey(3, pageLeft, headingRow, 30), "  (30)  -  Highest Dig Pct. (%");
    EXPECT_EQ(h.textAtKey(1, 32, 4, 16), "LIFETIME RECORDS");
    EXPECT_EQ(h.machine.pendingKeys(), 1u);
}

// PgUp on the first page and PgDn on the last page stay put and sound a sweep instead; Q steps
// forward, q and O leave the last page in place, and G returns to page 1.
TEST(RecordsReview, PagingPastEitherEndSweepsAndPlainLettersPage) {
    Harness h;
    TeamRecordTable ytd = emptyTeamRecordTable(RecordTableKind::yearToDate);
    ytd.categories[9].places[0] = entry("1001", "KILLER", 857);
    writeTable(h, ytd);
    // Keys: PgUp 1, Q 2, End 3, PgDn 4, q 5, O 6, G 7, Esc 8.
    h.press("PgUp").type("Q").press("End").press("PgDn").type("qO").type("G").press("Esc");
    reviewYearToDateRecords(h.team.records);
    EXPECT_EQ(countTones(h, 660), 2);
    EXPECT_EQ(countTones(h, 780), 1);  // the sweep to 770 at the first page
    EXPECT_EQ(countTones(h, 770), 2);  // 660-760 at the last page ends on 770
    // Key 2 follows PgUp on page 1, which stayed; key 3 follows Q, which moved to page 2.
    EXPECT_EQ(h.textAtKey(2, pageLeft, headingRow, 7), "  (1)  ");
    EXPECT_EQ(h.textAtKey(3, pageLeft, headingRow, 7), "  (2)  ");
    // Key 5 follows End and then PgDn on the last page, which stayed on 15.
    EXPECT_EQ(h.textAtKey(5, pageLeft, headingRow, 8), "  (15)  ");
    EXPECT_EQ(h.textAtKey(7, pageLeft, headingRow, 8), "  (15)  ");  // "q" is no key
    // Key 8 follows G, back on page 1; only category 10 has an entry, so place 1 here is blank.
    EXPECT_EQ(h.textAtKey(8, pageLeft, headingRow, 8), "  (1)  -");
    EXPECT_EQ(placeText(h, 8, 1), std::string(53, ' '));
}

// Fifteen places with values 25 down to 11 fill category 9; deleting place 1 in the editor moves
// places 2 to 15 up by one and empties place 15, and the file written on leaving matches that
// shifted table.
TEST(RecordsReview, DeletingPlaceOneMovesPlaceElevenUpAndIsWrittenOnLeaving) {
    Harness h;
    std::vector<int> values;
    for (int v = 25; v > 10; --v) values.push_back(v);  // fifteen places
    TeamRecordTable table = tableWith(RecordTableKind::yearToDate, 9, values);
    writeTable(h, table);
    // Saved before the keys run: the name in place 11, "PLAYER K", which the last page check
    // expects as place 10.
    std::string beforePlaceEleven(table.categories[8].places[10].name.text());
    // End then Home return to page 1, and eight Qs step to page 9, category 9; keys 11 to 14 are
    // then Ctrl-D, Del, Esc, Esc.
    h.press({"End", "Home"});
    h.type("QQQQQQQQ");  // to page 9
    h.press({"Ctrl-D", "Del", "Esc", "Esc"});
    reviewYearToDateRecords(h.team.records);
    const int editorKey = 12;  // the Del key, taken with the editor open
    // In the editor the character \xFE at column 15 marks the selected place, here place 1.
    EXPECT_EQ(h.textAtKey(editorKey, 15, firstPlaceRow, 1), "\xFE");
    EXPECT_EQ(h.textAtKey(editorKey, 17, 20, 47), "Up/Dn-Select Name   DEL-Delete Name  CtrlU-Undo");
    EXPECT_EQ(h.textAtKey(editorKey, 25, 21, 31), "F1-Help   Esc-Exit Edit Records");
    EXPECT_EQ(countTones(h, 880), 1);
    // After Del: the rows moved up, the marker beside the new place 1.
    EXPECT_EQ(h.textAtKey(13, 15, firstPlaceRow, 1), "\xFE");
    EXPECT_EQ(h.textAtKey(13, 21, firstPlaceRow, 8), "PLAYER B");
    // Key 13 follows the Del: the editor's tenth row, row 17, reads blank.
    EXPECT_EQ(h.textAtKey(13, 14, 17, 53), std::string(53, ' '));
    // Back on the page: the old place 11 is now place 10 and listed.
    EXPECT_EQ(h.textAtKey(14, 14, 17, 16), "  10.  " + beforePlaceEleven + " ");
    EXPECT_EQ(h.textAtKey(14, 17, 20, 4), "PgDn");
    // The expected table is built by hand: the same shift by one, with a fresh empty entry in
    // place 15.
    TeamRecordTable expected = table;
    auto& places = expected.categories[8].places;
    for (int k = 0; k < 14; ++k) places[static_cast<size_t>(k)] = places[static_cast<size_t>(k) + 1];
    places[14] = emptyRecordEntry(RecordTableKind::yearToDate);
    EXPECT_EQ(h.readFile("YTD.V02"), encodeTeamRecordTable(expected));
    // The write leaves no YTD.XXX side file behind.
    EXPECT_FALSE(h.fileExists("YTD.XXX"));
}

// Ctrl-U with nothing deleted leaves the editor open and the file unchanged; with only two places,
// Down moves from place 1 to place 2 and then stops.
TEST(RecordsReview, UndoWithoutDeletionIsIgnoredAndNothingIsWritten) {
    Harness h;
    TeamRecordTable table = tableWith(RecordTableKind::yearToDate, 1, {9, 8});
    writeTable(h, table);
    auto original = h.readFile("YTD.V02");
    h.machine.files().failNext(FileOp::create, io::writeError);  // any write would end the test
    // Keys: Ctrl-D 1, Ctrl-U 2, Down 3, Down 4, Esc 5, Esc 6.
    h.press({"Ctrl-D", "Ctrl-U", "Down", "Down", "Esc", "Esc"});
    reviewYearToDateRecords(h.team.records);
    EXPECT_EQ(h.textAtKey(4, 15, firstPlaceRow + 1, 1), "\xFE");  // Down after Ctrl-U still moves
    EXPECT_EQ(h.textAtKey(5, 15, firstPlaceRow + 1, 1), "\xFE");  // no third place to move to
    EXPECT_EQ(h.readFile("YTD.V02"), original);
}

// After Del removes place 2 of three, Ctrl-U ends the review at once: the file keeps its old
// bytes, the menu screen comes back, and a 750 ms sound at frequency 0 is among the sounds played.
TEST(RecordsReview, UndoAfterDeletionEndsTheReviewWithoutWriting) {
    Harness h;
    TeamRecordTable table = tableWith(RecordTableKind::lifetime, 1, {30, 20, 10}, "91-92");
    writeTable(h, table);
    auto original = h.readFile("LIFE.V02");
    auto before = menuScreen(h);
    // Keys: Ctrl-D 1, Down 2, Del 3, Ctrl-U 4; at key 4 the deletion shows PLAYER C moved up to
    // row 9.
    h.press({"Ctrl-D", "Down", "Del", "Ctrl-U"});
    reviewLifetimeRecords(h.team.records);
    EXPECT_EQ(h.textAtKey(4, 21, firstPlaceRow, 8), "PLAYER A");
    EXPECT_EQ(h.textAtKey(4, 21, firstPlaceRow + 1, 8), "PLAYER C");
    EXPECT_EQ(h.readFile("LIFE.V02"), original);
    EXPECT_EQ(screenNow(h), before);
    bool delayed = false;
    for (const auto& s : h.machine.sounds) delayed = delayed || (s.frequency == 0 && s.milliseconds == 750);
    EXPECT_TRUE(delayed);
}

// Place 2 has a name but value 0, so it is not listed and PLAYER C shows on the second row; yet
// Down then Del delete that hidden place, so on disk PLAYER C becomes place 2.
TEST(RecordsReview, ZeroValueWithANameIsHiddenButCanBeDeleted) {
    Harness h;
    TeamRecordTable table = tableWith(RecordTableKind::yearToDate, 1, {9, 0, 7});
    writeTable(h, table);
    // Keys: Ctrl-D 1, Down 2, Del 3, Esc 4, Esc 5.
    h.press({"Ctrl-D", "Down", "Del", "Esc", "Esc"});
    reviewYearToDateRecords(h.team.records);
    EXPECT_EQ(h.textAtKey(1, 21, firstPlaceRow + 1, 8), "PLAYER C");  // place 2 not listed
    TeamRecordTable onDisk = decodeTeamRecordTable(h.readFile("YTD.V02").data(), RecordTableKind::yearToDate);
    EXPECT_EQ(onDisk.categories[0].places[1].name.text(), "PLAYER C");
    // After leaving the editor the page still shows PLAYER C on the second row, since only the
    // hidden entry went.
    EXPECT_EQ(h.textAtKey(5, 21, firstPlaceRow + 1, 8), "PLAYER C");
}

// F1 in the editor shows the help panel until a key is pressed; key 3, Space, is read with the
// panel up, and key 4 finds the editor marker back on place 1.
TEST(RecordsReview, HelpPanelAndBackToTheMarker) {
    Harness h;
    writeTable(h, tableWith(RecordTableKind::yearToDate, 1, {9, 8}));
    h.press({"Ctrl-D", "F1", "Space", "Esc", "Esc"});
    reviewYearToDateRecords(h.team.records);
    EXPECT_EQ(h.textAtKey(3, 34, 6, 12), "EDIT RECORDS");
    EXPECT_EQ(h.textAtKey(3, 34, 19, 13), "Press any key");
    EXPECT_EQ(h.textAtKey(3, 14, 8, 51), "Use Up/Dn arrow keys to move the cursor to the name");
    EXPECT_EQ(h.textAtKey(3, 14, 11, 28), "deletions will not be saved.");
    EXPECT_EQ(h.textAtKey(3, 23, 16, 34), "Use this Edit feature carefully !!");
    EXPECT_EQ(h.attrAtKey(3, 23, 16), test::testSlotBytes[1]);
    EXPECT_EQ(h.textAtKey(4, 15, firstPlaceRow, 1), "\xFE");
}

// An open failure shows an A)bort R)etry prompt on row 16; R retries, the open then succeeds, and
// by key 2 the page lists PLAYER A.
TEST(RecordsReview, OpenFailureAsksAbortOrRetry) {
    Harness h;
    writeTable(h, tableWith(RecordTableKind::yearToDate, 1, {9}));
    h.machine.files().failNext(FileOp::open, io::accessDenied);
    h.pause(5).press("R").pause(5).press("Esc");
    reviewYearToDateRecords(h.team.records);
    EXPECT_NE(h.textAtKey(1, 1, 16, 80).find("A)bort  R)etry"), std::string::npos);
    EXPECT_EQ(h.textAtKey(2, 21, firstPlaceRow, 8), "PLAYER A");
}

}  // namespace
}  // namespace ct
