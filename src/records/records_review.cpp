/*
 * Shows a records table one category per page. The table is read from its file, a frame and key
 * bar are drawn, and paging keys move review.page until Esc or the editor's exit request ends the
 * loop. Ctrl-D hands the same RecordsReviewState to editRecords, whose deletions are written only
 * once the review ends and only when modified is still set. ReviewTexts supplies the loading
 * message, title and sweep for either the year-to-date or the lifetime table.
 */
#include "records/records_review.h"

#include <array>
#include <string_view>

#include "data/io_error.h"
#include "records/records_editor.h"
#include "screen/draw.h"
#include "screen/keyboard.h"
#include "screen/video.h"
#include "dialogs/file_errors.h"

namespace ct {

namespace {

// Declared ahead because showRecordPage uses it and its definition comes later in the file.
std::vector<std::string> recordPageLines(const TeamRecordTable& table, int c);

struct ReviewTexts {
    std::string_view loading;
    std::string_view title;
    int lastSweepTop;  // the sweep when paging past the last category
};
constexpr ReviewTexts yearToDateTexts = {"Loading Year-To-Date Records ...", "YEAR-TO-DATE RECORDS", 760};
constexpr ReviewTexts lifetimeTexts = {"Loading Lifetime Records ...", "LIFETIME RECORDS", 770};

struct KeyBarPiece {
    int column;  // 0: at the cursor
    int row;
    std::string_view text;
    int slot;
};
// Pieces with column 0 continue where the previous text ended: -Next follows PgDn, which starts at
// column 17 of row 20.
constexpr std::array<KeyBarPiece, 12> keyBarPieces = {{
    {17, 20, "PgDn", slotKeyHighlight},
    {0, 20, "-Next  ", slotEditArea},
    {0, 20, "PgUp", slotKeyHighlight},
    {0, 20, "-Previous  ", slotEditArea},
    {0, 20, "Home", slotKeyHighlight},
    {0, 20, "-First  ", slotEditArea},
    {0, 20, "End", slotKeyHighlight},
    {0, 20, "-Last", slotEditArea},
    {21, 21, "Ctrl-D", slotKeyHighlight},
    {0, 21, "-Deletion Editor", slotEditArea},
    {51, 21, "Esc", slotKeyHighlight},
    {0, 21, "-QUIT", slotEditArea},
}};

// PgDn, PgUp, Home and End deliver these as their second character, so
// the plain letters Q, I, G and O act like them.
constexpr uint8_t pageKeys[] = {key::ctrlD, key::escape, key::home, key::pageUp, key::end, key::pageDown};

constexpr int listedColumns = 28;  // name and dots, so that the values line up

std::string placeLine(const RecordEntry& place, int standing, bool numbered, const TeamRecordTable& table, int c) {
    // Standing 3 gives "   3." and 12 gives "  12."; an unnumbered line gets five blanks of the
    // same width.
    std::string line =
        numbered ? "  " + std::string(standing < 10 ? " " : "") + std::to_string(standing) + "." : "     ";
    std::string name(place.name.text());
    // The dots fill out to listedColumns: a 10-character name gets 18, so every value starts in
    // the same column.
    line += "  " + name + " " + repeatChar('.', listedColumns - static_cast<int>(name.size()));
    line += recordValueText(recordTitle(table, c).kind, place.value);
    if (isSeasonCategory(table, c)) line += "     " + std::string(place.seasonLabel.text());
    return line;
}

void loadReviewTable(TeamRecordTable& table, const ReviewTexts& texts) {
    for (;;) {
        showMessageBox(texts.loading);
        int code = readTeamRecordFile(table);
        // On an error the report is shown, the screen saved by reviewRecords is put back and the
        // read is tried again.
        if (code == io::ok) return;
        reportIoError(code);
        restoreScreen(saveArea(2));
    }
}

void drawReviewFrame(const ReviewTexts& texts) {
    fillCheckerBackdrop(178);
    setColorSlot(slotWindow1);
    openPanel({.middle = 13, .foot = 2, .width = 54});
    writeCentered(4, texts.title);
    drawRecordsKeyBar();
}

void showRecordPage(const TeamRecordTable& table, int c) {
    setColorSlot(slotWindow1);
    clearWindow();
    std::vector<std::string> lines = recordPageLines(table, c);
    pickForeground(15, 15);
    writeText(lines[0]);
    newLine();
    setColorSlot(slotWindow1);
    newLine();
    for (size_t i = 2; i < lines.size(); ++i) {
        writeText(lines[i]);
        newLine();
    }
}

// Waits, discarding every key but the six in pageKeys.
uint8_t readPageKey() {
    for (;;) {
        uint8_t k = readKey();
        for (uint8_t wanted : pageKeys)
            if (k == wanted) return k;
    }
}

// Applies a paging key; false when the review is to end.
bool turnPage(uint8_t k, TeamRecordTable& table, const ReviewTexts& texts, RecordsReviewState& review) {
    int last = categoryCount(table);
    int& n = review.page;
    switch (k) {
        case key::escape:
            return false;
        case key::pageDown:
            ++n;
            break;
        case key::pageUp:
            --n;
            break;
        case key::home:
            n = 1;
            break;
        case key::end:
            n = last;
            break;
        case key::ctrlD:
            editRecords(table, review);
            break;
        default:
            break;
    }
    // Checked after the editor returns, so that Ctrl-U ends the review at once.
    if (review.exitRequested) return false;
    // Out-of-range pages are pulled back with a sweep: PgUp on page 1 makes 0, which becomes 1
    // again.
    if (n < 1) {
        n = 1;
        playSweep(660, 770, 10, 1, 1, 1);
    } else if (n > last) {
        n = last;
        playSweep(660, texts.lastSweepTop, 10, 1, 1, 1);
    }
    return true;
}

void reviewRecords(TeamRecordTable& table, const ReviewTexts& texts) {
    // Saved before loading, so that loadReviewTable can restore it after an error and the exit can
    // put it back.
    saveScreen(saveArea(2));
    keepMenuImage();
    RecordsReviewState review;
    loadReviewTable(table, texts);
    drawReviewFrame(texts);
    // The page is shown before the first key is read.
    do showRecordPage(table, review.page);
    while (turnPage(readPageKey(), table, texts, review));
    // Deletions reach the file only now, by the safe replacement.
    if (review.modified) writeTeamRecordFile(table);
    setWindow(1, 1, 80, 25);
    restoreScreen(saveArea(2));
}

}  // namespace

namespace {

std::vector<std::string> recordPageLines(const TeamRecordTable& table, int c) {
    std::string heading = "  (" + std::to_string(c) + ")  -  " + std::string(recordTitle(table, c).title);
    if (isSeasonCategory(table, c)) heading += " - SEASON";
    std::vector<std::string> lines = {heading, ""};
    const auto& places = table.categories[static_cast<size_t>(c - 1)].places;
    int lastPrinted = 0;
    for (const RecordStanding& s : recordStandings(table.categories[static_cast<size_t>(c - 1)])) {
        // A tie shows no number.
        const RecordEntry& place = places[static_cast<size_t>(s.place - 1)];
        // Standings 1, 2, 2 show the second 2 without its number.
        lines.push_back(placeLine(place, s.standing, s.standing != lastPrinted, table, c));
        lastPrinted = s.standing;
    }
    return lines;
}

}  // namespace

void setRecordsWindow() {
    setWindow(14, 6, 66, 18);
    setColorSlot(slotWindow1);
}

void drawRecordsKeyBar() {
    // The key bar rows lie outside the records window, so the whole screen is the window while
    // drawing; the records window is set again at the end.
    setWindow(1, 1, 80, 25);
    setColorSlot(slotEditArea);
    clearArea(14, 20, 66, 21);
    for (const KeyBarPiece& piece : keyBarPieces) {
        setColorSlot(piece.slot);
        if (piece.column != 0) moveCursor(piece.column, piece.row);
        writeText(piece.text);
    }
    setRecordsWindow();
}

void reviewYearToDateRecords(TeamRecordState& records) { reviewRecords(records.yearToDate, yearToDateTexts); }
void reviewLifetimeRecords(TeamRecordState& records) { reviewRecords(records.lifetime, lifetimeTexts); }

}  // namespace ct
