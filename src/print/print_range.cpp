#include "print/print_range.h"

#include "data/file_set.h"
#include "stats/player_totals.h"
#include "data/roster.h"
#include "screen/draw.h"
#include "screen/keyboard.h"
#include "screen/video.h"
#include "data/team.h"

namespace ct {

PrintRange printRange;

namespace {

constexpr int rangeShiftX = 18;
constexpr int fieldColumn = 68;

std::string readRangeId(int row, std::string_view prompt) {
    writeInSlot(45, row, prompt, slotWindow3);
    clearInputField(fieldColumn, row, 4);
    std::string id;
    readText(id, printRange.lastKey, 4);
    return id.substr(0, 4);
}

}  // namespace

void askPrintRange() {
    setColorSlot(slotWindow3);
    openPanel({.middle = 4, .width = 30, .xShift = rangeShiftX, .yShift = 10});
    writeCenteredShifted(14, "PRINT RANGE", rangeShiftX);
    setColorSlot(slotEditArea);
    writeCenteredShifted(21, "           Esc-EXIT          ", rangeShiftX);
    printRange.startId = readRangeId(17, "Enter Start ID Number: ");
    if (printRange.startId != "    ") printRange.stopId = readRangeId(18, "Enter Stop ID Number : ");
    if (printRange.startId > printRange.stopId) printRange.startId = printRange.stopId = "0000";
}

bool printRangeCancelled() { return printRange.lastKey == key::escape || printRange.stopId == "0000"; }

void showPrintedId(const std::string& id) {
    writeInSlot(27, 14, "ID Num ", slotWindow1);
    clearInputField(34, 14, 4);
    writeInSlot(34, 14, id, slotEditArea);
}

int firstPlayerInRange() {
    for (int p = 1; p <= roster.rosterCount; ++p)
        if (roster.entries[static_cast<size_t>(p - 1)].id >= printRange.startId) return p;
    return 0;
}

bool inPrintRange(int position) {
    return position >= 1 && position <= roster.rosterCount &&
           roster.entries[static_cast<size_t>(position - 1)].id <= printRange.stopId;
}

bool readPlayerMatches(int position) {
    roster.currentPlayer = position;
    return loadRosterPlayerMatches(legacyTeam) || playerFileName(currentPlayerId(roster)).has_value();
}

}  // namespace ct
