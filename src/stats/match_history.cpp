#include "stats/match_history.h"

#include <string>

#include "data/match_record.h"
#include "dialogs/list_picker.h"
#include "screen/draw.h"
#include "screen/video.h"
#include "stats/box_score.h"
#include "stats/player_totals.h"
#include "stats/report_file.h"
#include "stats/report_lines.h"

namespace ct {

MatchHistoryState matchHistory;

namespace {

constexpr int64_t historyMemoryReserve = 1024;

int historySlot() { return screenState.colourMode ? slotWindow3 : slotWindow1; }

void writeHistoryReport(int count) {
    for (std::string_view heading : matchHistoryHeadings) writeReportLine(heading);
    for (int i = 1; i <= count; ++i) writeReportLine(matchHistoryRow(i, matchList.slots[static_cast<size_t>(i)]));
    closeReportFile();
}

void drawHistoryPanel() {
    openPanel(1, 19, 1, 77, false, 0, 0);
    writeAt(4, 2, "MATCH HISTORY - " + matchList.playerName);
    writeAt(76, 2, "F9");
}

}  // namespace

void showMatchHistory() {
    saveScreen(screenState.screenBuffer2);
    setColorSlot(historySlot());
    createReportFile();
    drawHistoryPanel();
    const int count = loadedMatchCount();
    writeHistoryReport(count);
    setColorSlot(slotWindow3);
    bool picked = false;
    BoxScoreMatch match;
    if (readReportBack(count, historyMemoryReserve, "Not enough memory to show file...press any key")) {
        picked = true;
        pageReport(count, slotWindow3, picked);
        // The picked match's own stored texts, so that it always finds itself.
        if (picked) match = boxScoreMatchOfRecord(matchList.slots[static_cast<size_t>(picker.currentLine)]);
    }
    discardReport();
    setWindow(1, 1, 80, 25);
    if (!picked) {
        restoreScreen(screenState.screenBuffer2);
        return;
    }
    showBoxScore(match);
    matchHistory.boxScoreShown = true;
}

}  // namespace ct
