/*
 * Produces a match's box score on the screen or the printer. showBoxScore asks for the output,
 * then writeBoxScoreReport tallies every roster player's records of that match, writes the
 * formatted lines to a report file and returns the body line count. The file is read back and
 * either paged in the window-1 colours or handed to the printer. Every path ends in leaveBoxScore,
 * which restores the image kept in save area 2.
 */
#include "stats/box_score.h"

#include <algorithm>

#include "data/match_record.h"
#include "data/player_file.h"
#include "data/roster.h"
#include "data/team.h"
#include "screen/draw.h"
#include "screen/keyboard.h"
#include "screen/video.h"
#include "stats/player_totals.h"
#include "stats/report_file.h"

namespace ct {

namespace {

constexpr int64_t boxScoreMemoryReserve = 2048;

std::string matchTitle(const BoxScoreMatch& match) {
    return match.date + " Versus " + trimTrailingBlanks(match.opponent);
}

// The output choice panel; the key pressed.
uint8_t askOutputChoice(const BoxScoreMatch& match) {
    fillBackdrop(2, 176);
    setColorSlot(slotWindow1);
    openPanel({.middle = 5, .width = 40});
    writeCentered(9, "BOX SCORE");
    writeCentered(11, matchTitle(match));
    writeCentered(13, "1. To the Screen ");
    writeCentered(14, "2. To the Printer");
    writeCentered(17, "Enter Output Choice    Esc-Quit");
    return readWholeKey();
}

void drawScreenPanel(const BoxScoreMatch& match) {
    setColorSlot(slotWindow1);
    openPanel({.middle = 19, .width = 77, .back = PanelBack::plain});
    writeAt(4, 2, "BOX SCORE");
    writeCentered(2, matchTitle(match));
}

void leaveBoxScore(Team& team, ReportFile& report) {
    discardReport(report);
    releaseRoster(team.roster);
    // The full-screen window comes back before the restore, so later writes are no longer confined
    // to the panel.
    setWindow(1, 1, 80, 25);
    restoreScreen(saveArea(2));
}

}  // namespace

BoxScoreTally tallyBoxScore(Team& team, const BoxScoreMatch& match) {
    BoxScoreTally tally;
    StatLine line;
    RosterState& roster = team.roster;
    const MatchList& matchList = team.matchList;
    // The loop drives the roster's own currentPlayer field, which is left at rosterCount + 1
    // afterwards.
    for (roster.currentPlayer = 1; roster.currentPlayer <= roster.rosterCount; ++roster.currentPlayer) {
        loadRosterPlayerMatches(team);
        // Match slots are numbered from 1.
        for (int i = 1; i <= loadedMatchCount(matchList); ++i) {
            const MatchRecord& record = matchList.slots[static_cast<size_t>(i)];
            if (!isBoxScoreMatch(record, match)) continue;
            statLineFromMatch(matchList, i, line);
            addStatLine(line, tally.totals);
            // Each matching record adds one row, and highestGames tracks the most games any of
            // them recorded.
            tally.highestGames = std::max<int>(tally.highestGames, record.games);
            tally.rows.push_back({matchList.playerName, line});
        }
    }
    return tally;
}

int writeBoxScoreReport(Team& team, ReportFile& report, const BoxScoreMatch& match, ReportOutput output) {
    createReportFile(report);
    ReportLines lines = boxScoreReport(match, tallyBoxScore(team, match), output);
    for (const std::string& line : lines.lines) writeReportLine(report, line);
    releaseMatches(team.matchList);
    closeReportFile(report);
    return lines.bodyLines;
}

void showBoxScore(Team& team, const BoxScorePrinter& print, const BoxScoreMatch& match) {
    ReportFile report;
    uint8_t choice = askOutputChoice(match);
    // Any key other than 1 or 2, Esc included, leaves without computing.
    if (choice != '1' && choice != '2') {
        leaveBoxScore(team, report);
        return;
    }
    if (choice == '1') drawScreenPanel(match);
    showMessageBox("Computing Box Score...");
    int body = writeBoxScoreReport(team, report, match, choice == '1' ? ReportOutput::screen : ReportOutput::printer);
    // If the report cannot be read back, the output is skipped but the screen is still restored.
    if (readReportBack(report, body, boxScoreMemoryReserve, "Not enough memory...press any key")) {
        // The printer is used only when the print function tests true.
        if (choice == '1')
            pageReport(report, body, slotWindow1);
        else if (print)
            print(reportFileLines());
    }
    leaveBoxScore(team, report);
}

}  // namespace ct
