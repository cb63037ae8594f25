/*
 * Shows the loaded player's match history as a paged list and, when a row is picked, opens the box
 * score of that match. The rows go through the report file: written and closed, read back into the
 * picker's tables, paged, then discarded before anything else runs. The screen saved in area 2 is
 * restored here only when nothing is picked; otherwise showBoxScore restores it.
 */
#include "stats/match_history.h"

#include <string>

#include "data/match_record.h"
#include "data/team.h"
#include "dialogs/list_picker.h"
#include "screen/draw.h"
#include "screen/video.h"
#include "stats/box_score.h"
#include "stats/player_totals.h"
#include "stats/report_file.h"
#include "stats/report_lines.h"

namespace ct {

namespace {

// Memory kept free beyond the body lines: with 100 matches the largest free block must exceed 1024
// + 100 * 133 = 14324 bytes.
constexpr int64_t historyMemoryReserve = 1024;

int historySlot() { return colourMode() ? slotWindow3 : slotWindow1; }

// Slot 0 holds no match, so rows are numbered from 1, and a row's number equals its slot index.
// Closing writes the gathered text to disk, which must happen before readReportBack reads the
// file.
void writeHistoryReport(ReportFile& report, const MatchList& matchList, int count) {
    for (std::string_view heading : matchHistoryHeadings) writeReportLine(report, heading);
    for (int i = 1; i <= count; ++i)
        writeReportLine(report, matchHistoryRow(i, matchList.slots[static_cast<size_t>(i)]));
    closeReportFile(report);
}

void drawHistoryPanel(const MatchList& matchList) {
    openPanel({.middle = 19, .width = 77, .back = PanelBack::plain});
    writeAt(4, 2, "MATCH HISTORY - " + matchList.playerName);
    writeAt(76, 2, "F9");
}

}  // namespace

bool showMatchHistory(Team& team, const BoxScorePrinter& print) {
    const MatchList& matchList = team.matchList;
    saveScreen(saveArea(2));
    setColorSlot(historySlot());
    ReportFile report;
    createReportFile(report);
    drawHistoryPanel(matchList);
    const int count = loadedMatchCount(matchList);
    writeHistoryReport(report, matchList, count);
    setColorSlot(slotWindow3);
    bool picked = false;
    BoxScoreMatch match;
    // On a memory shortage the message is shown and picked stays false, so the saved screen is
    // restored below.
    if (readReportBack(report, count, historyMemoryReserve, "Not enough memory to show file...press any key")) {
        // After a pick, currentLine is the 1-based row number, which is also the slot index of
        // that match.
        picked = pageReport(report, count, slotWindow3, BoxScoreOffer::yes);
        // The picked match's own stored texts, so that it always finds itself.
        if (picked) match = boxScoreMatchOfRecord(matchList.slots[static_cast<size_t>(report.picker.currentLine)]);
    }
    // The file is erased and the tables released before the box score, which creates a report file
    // of its own.
    discardReport(report);
    setWindow(1, 1, 80, 25);
    if (!picked) {
        restoreScreen(saveArea(2));
        return false;
    }
    // showBoxScore restores the saved screen itself when it is done.
    showBoxScore(team, print, match);
    return true;
}

}  // namespace ct
