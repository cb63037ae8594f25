/*
 * Shows every roster player's totals for the current season in a paged list, one line each. It
 * loads the roster and writes the headings and rows to the report file, loading each player's
 * matches in turn. It then reads the file back and pages it. Whether or not that read succeeds, it
 * discards the file, releases the roster and restores the screen saved in area 2.
 */
#include "stats/season_summary.h"

#include "data/team.h"
#include "screen/draw.h"
#include "screen/video.h"
#include "stats/player_totals.h"
#include "stats/report_file.h"
#include "stats/report_lines.h"
#include "dialogs/team_files.h"

namespace ct {

namespace {

// Beyond this reserve, the 100 body slots need 100 * 133 = 13300 bytes of free memory.
constexpr int64_t summaryMemoryReserve = 2048;
constexpr int summaryBodySlots = 100;  // the roster's capacity

int summarySlot() { return colourMode() ? slotWindow4 : slotWindow1; }

int writeSummaryReport(Team& team, ReportFile& report) {
    createReportFile(report);
    for (std::string_view heading : seasonSummaryHeadings) writeReportLine(report, heading);
    // The last player's matches remain loaded after this call and are released below.
    std::vector<NamedStatLine> totals = seasonTotalsOfRoster(team, team.setup.currentSeason);
    for (const NamedStatLine& player : totals) writeReportLine(report, seasonSummaryRow(player.name, player.line));
    releaseMatches(team.matchList);
    closeReportFile(report);
    // One row per roster player, so this is the body line count.
    return static_cast<int>(totals.size());
}

void leaveSummary(Team& team, ReportFile& report) {
    discardReport(report);
    releaseRoster(team.roster);
    setWindow(1, 1, 80, 25);
    restoreScreen(saveArea(2));
}

}  // namespace

void showSeasonSummary(Team& team) {
    saveScreen(saveArea(2));
    keepMenuImage();
    showMessageBox("Computing Season Summary ...");
    loadRoster(team.roster);
    ReportFile report;
    int count = writeSummaryReport(team, report);
    // The table is sized for a full roster, whatever the count.
    if (readReportBack(report, summaryBodySlots, summaryMemoryReserve, "Not enough memory...press any key")) {
        // The body is cut to the rows written, so paging shows no empty slots after them.
        report.picker.body.resize(static_cast<size_t>(count));
        setColorSlot(summarySlot());
        openPanel({.middle = 19, .width = 77, .back = PanelBack::plain});
        writeCentered(2, team.setup.teamName + " SEASON SUMMARY");
        // The result is ignored because the summary offers no pick.
        pageReport(report, count, slotWindow4);
    }
    leaveSummary(team, report);
}

}  // namespace ct
