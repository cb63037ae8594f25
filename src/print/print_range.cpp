/*
 * Asks for a range of four-character player IDs and walks the roster positions that fall inside
 * it. askPrintRange fills a PrintRange that callers test with printRangeCancelled before printing.
 * firstPlayerInRange and inPrintRange then use its start and stop IDs as text bounds: the first
 * finds the first entry at or past the start, and the second ends a walk at the first entry past
 * the stop or past the roster's end.
 */
#include "print/print_range.h"

#include "data/file_set.h"
#include "stats/player_totals.h"
#include "data/roster.h"
#include "screen/draw.h"
#include "screen/keyboard.h"
#include "screen/video.h"
#include "data/team.h"

namespace ct {

namespace {

constexpr int rangeShiftX = 18;
constexpr int fieldColumn = 68;

std::string readRangeId(PrintRange& range, int row, std::string_view prompt) {
    writeInSlot(45, row, prompt, slotWindow3);
    clearInputField(fieldColumn, row, 4);
    std::string id;
    // lastKey records the key that ended the entry, which is how printRangeCancelled sees Esc.
    readText(id, range.lastKey, 4);
    return id.substr(0, 4);
}

}  // namespace

void askPrintRange(PrintRange& range) {
    setColorSlot(slotWindow3);
    openPanel({.middle = 4, .width = 30, .xShift = rangeShiftX, .yShift = 10});
    writeCenteredShifted(14, "PRINT RANGE", rangeShiftX);
    setColorSlot(slotEditArea);
    writeCenteredShifted(21, "           Esc-EXIT          ", rangeShiftX);
    range.startId = readRangeId(range, 17, "Enter Start ID Number: ");
    // A blank start ID skips the stop prompt and leaves the previous stopId in place.
    if (range.startId != "    ") range.stopId = readRangeId(range, 18, "Enter Stop ID Number : ");
    // A reversed range becomes "0000" to "0000", which printRangeCancelled treats as nothing to
    // print. For example, start "0200" with stop "0100" is reset this way.
    if (range.startId > range.stopId) range.startId = range.stopId = "0000";
}

bool printRangeCancelled(const PrintRange& range) { return range.lastKey == key::escape || range.stopId == "0000"; }

void showPrintedId(const std::string& id) {
    writeInSlot(27, 14, "ID Num ", slotWindow1);
    clearInputField(34, 14, 4);
    writeInSlot(34, 14, id, slotEditArea);
}

// Positions are 1-based. The result is 0 for an empty roster or when every ID sorts below the
// start.
int firstPlayerInRange(const RosterState& players, const PrintRange& range) {
    for (int p = 1; p <= players.rosterCount; ++p)
        if (players.entries[static_cast<size_t>(p - 1)].id >= range.startId) return p;
    return 0;
}

bool inPrintRange(const RosterState& players, const PrintRange& range, int position) {
    return position >= 1 && position <= players.rosterCount &&
           players.entries[static_cast<size_t>(position - 1)].id <= range.stopId;
}

bool readPlayerMatches(Team& team, int position) {
    team.roster.currentPlayer = position;
    // Loading the matches is attempted first. The result is still true when loading fails, as long
    // as the current player's ID yields a file name.
    return loadRosterPlayerMatches(team) || playerFileName(currentPlayerId(team.roster)).has_value();
}

}  // namespace ct
