/*
 * Runs the deletion editor over the page a records review shows. A marker beside a place moves
 * with Up and Down. Del removes that place from the screen and from the table in memory and sets
 * review.modified. F1 shows help and Esc returns. Ctrl-U after a deletion clears the flag and asks
 * the review to end. Extended keys arrive as a 0 followed by their scan code.
 */
#include "records/records_editor.h"

#include <array>
#include <string_view>

#include "platform/platform.h"
#include "records/record_update.h"
#include "records/records_review.h"
#include "screen/draw.h"
#include "screen/keyboard.h"
#include "screen/video.h"

namespace ct {

namespace {

constexpr uint8_t undoKey = 21;  // Ctrl-U
constexpr uint8_t helpKey = 59;  // F1
constexpr char markerGlyph = '\xFE';
constexpr int markerColumn = 2;
constexpr int firstPlaceRow = 3;  // the page's row of place 1

constexpr std::array<std::string_view, 4> helpLines = {
    "Use Up/Dn arrow keys to move the cursor to the name",
    "you wish to delete. Press the DEL key to delete the",
    "name. If you make a mistake, press Ctl-U and your",
    "deletions will not be saved.",
};

void drawMarker(int place, bool shown) {
    // Place 1 sits on row firstPlaceRow of the records window, and place p on the row p-1 below
    // it.
    moveCursor(markerColumn, firstPlaceRow + place - 1);
    writeText(shown ? std::string_view(&markerGlyph, 1) : std::string_view(" "));
}

void showEditorHelp() {
    saveScreen(saveArea(3));
    setWindow(1, 1, 80, 25);
    setColorSlot(slotEditArea);
    openPanel({.middle = 10, .width = 60});
    writeCentered(6, "EDIT RECORDS");
    writeCentered(19, "Press any key");
    for (size_t i = 0; i < helpLines.size(); ++i) writeAt(14, 8 + static_cast<int>(i), helpLines[i]);
    setColorSlot(slotKeyHighlight);
    writeCentered(16, "Use this Edit feature carefully !!");
    readWholeKey();
    restoreScreen(saveArea(3));
}

struct Editor {
    TeamRecordTable& table;
    RecordsReviewState& review;
    int category;
    int place = 1;

    const RecordEntry& entry(int p) const {
        return table.categories[static_cast<size_t>(category - 1)].places[static_cast<size_t>(p - 1)];
    }

    void moveTo(int p) {
        drawMarker(place, false);
        place = p;
        drawMarker(place, true);
    }

    void deletePlace() {
        moveCursor(1, firstPlaceRow + place - 1);
        // The screen line is deleted so the lines below move up, as removeRecordPlace moves the
        // places; the marker then stands on the entry that took the deleted one's place.
        deleteLine();
        removeRecordPlace(table, place, category);
        review.modified = true;
        drawMarker(place, true);
    }

    void extendedKey(uint8_t scanCode) {
        switch (scanCode) {
            case key::up:
                if (place > 1) moveTo(place - 1);
                break;
            case key::down:
                // Down stops at the last listed place and before an entry bearing emptyRecordName.
                if (place < listedPlaces && entry(place + 1).name.text() != emptyRecordName) moveTo(place + 1);
                break;
            case key::del:
                deletePlace();
                break;
            case helpKey:
                showEditorHelp();
                // The help switched to a full-screen window, so the records window is set again
                // before the marker is drawn.
                setRecordsWindow();
                drawMarker(place, true);
                break;
            default:
                break;
        }
    }

    // Undo: forget the deletions and end the review; ignored without any.
    bool undo() {
        // Clearing modified keeps reviewRecords from writing the file, though the table in memory
        // still lacks the deleted places.
        if (!review.modified) return false;
        review.modified = false;
        review.exitRequested = true;
        showMessageBox("Changes not saved...");
        platform().delay(750);
        return true;
    }
};

void drawEditorKeyBar() {
    setWindow(1, 1, 80, 25);
    setColorSlot(slotEditArea);
    clearArea(14, 20, 66, 21);
    playTone(880);
    writeCentered(20, "Up/Dn-Select Name   DEL-Delete Name  CtrlU-Undo");
    writeCentered(21, "F1-Help   Esc-Exit Edit Records");
}

}  // namespace

void editRecords(TeamRecordTable& table, RecordsReviewState& review) {
    review.exitRequested = false;
    drawEditorKeyBar();
    setRecordsWindow();
    // The category edited is the review's current page.
    Editor editor{table, review, review.page};
    drawMarker(editor.place, true);
    for (;;) {
        uint8_t k = readKey();
        if (k == 0)
            editor.extendedKey(readKey());
        else if (k == key::escape || (k == undoKey && editor.undo()))
            break;
    }
    drawRecordsKeyBar();
}

}  // namespace ct
