#include "stats/season_summary.h"

#include "data/match_record.h"
#include "data/player_file.h"
#include "data/roster.h"
#include "data/setup.h"
#include "dialogs/list_picker.h"
#include "screen/draw.h"
#include "screen/video.h"
#include "stats/match_history.h"
#include "stats/player_totals.h"
#include "stats/report_file.h"
#include "stats/report_lines.h"

namespace ct {

namespace {

constexpr int64_t summaryMemoryReserve = 2048;
constexpr int summaryBodySlots = 100;  // the roster's capacity

int summarySlot() { return screenState.colourMode ? slotWindow4 : slotWindow1; }

int writeSummaryReport() {
    createReportFile();
    for (std::string_view heading : seasonSummaryHeadings) writeReportLine(heading);
    std::vector<NamedStatLine> totals = seasonTotalsOfRoster(setup.currentSeason);
    for (const NamedStatLine& player : totals) writeReportLine(seasonSummaryRow(player.name, player.line));
    releaseMatches(matchList);
    closeReportFile();
    return static_cast<int>(totals.size());
}

void leaveSummary() {
    discardReport();
    releaseRoster(roster);
    setWindow(1, 1, 80, 25);
    restoreScreen(screenState.screenBuffer2);
}

}  // namespace

void showSeasonSummary() {
    saveScreen(screenState.screenBuffer2);
    screenState.menuRedraw = false;
    matchHistory.boxScoreShown = false;
    showMessageBox("Computing Season Summary ...");
    loadRoster(roster);
    int count = writeSummaryReport();
    // The table is sized for a full roster, whatever the count.
    if (readReportBack(summaryBodySlots, summaryMemoryReserve, "Not enough memory...press any key")) {
        picker.body.resize(static_cast<size_t>(count));
        setColorSlot(summarySlot());
        openPanel(1, 19, 1, 77, false, 0, 0);
        writeCentered(2, setup.teamName + " SEASON SUMMARY");
        bool noPick = false;
        pageReport(count, slotWindow4, noPick);
    }
    leaveSummary();
}

}  // namespace ct
