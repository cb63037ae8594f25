#include "stats/box_score.h"

#include <algorithm>

#include "data/match_record.h"
#include "data/player_file.h"
#include "data/roster.h"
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
    openPanel(1, 5, 1, 40, true, 0, 0);
    writeCentered(9, "BOX SCORE");
    writeCentered(11, matchTitle(match));
    writeCentered(13, "1. To the Screen ");
    writeCentered(14, "2. To the Printer");
    writeCentered(17, "Enter Output Choice    Esc-Quit");
    return readWholeKey();
}

void drawScreenPanel(const BoxScoreMatch& match) {
    setColorSlot(slotWindow1);
    openPanel(1, 19, 1, 77, false, 0, 0);
    writeAt(4, 2, "BOX SCORE");
    writeCentered(2, matchTitle(match));
}

void leaveBoxScore() {
    discardReport();
    releaseRoster(roster);
    setWindow(1, 1, 80, 25);
    restoreScreen(screenState.screenBuffer2);
}

}  // namespace

BoxScoreTally tallyBoxScore(const BoxScoreMatch& match) {
    BoxScoreTally tally;
    StatLine line;
    for (roster.currentPlayer = 1; roster.currentPlayer <= roster.rosterCount; ++roster.currentPlayer) {
        loadRosterPlayerMatches();
        for (int i = 1; i <= loadedMatchCount(); ++i) {
            const MatchRecord& record = matchList.slots[static_cast<size_t>(i)];
            if (!isBoxScoreMatch(record, match)) continue;
            statLineFromMatch(i, line);
            addStatLine(line, tally.totals);
            tally.highestGames = std::max<int>(tally.highestGames, record.games);
            tally.rows.push_back({matchList.playerName, line});
        }
    }
    return tally;
}

int writeBoxScoreReport(const BoxScoreMatch& match, ReportOutput output) {
    createReportFile();
    ReportLines report = boxScoreReport(match, tallyBoxScore(match), output);
    for (const std::string& line : report.lines) writeReportLine(line);
    releaseMatches(matchList);
    closeReportFile();
    return report.bodyLines;
}

void showBoxScore(std::string_view line) { showBoxScore(boxScoreMatchOfLine(line)); }

void showBoxScore(const BoxScoreMatch& match) {
    uint8_t choice = askOutputChoice(match);
    if (choice != '1' && choice != '2') {
        leaveBoxScore();
        return;
    }
    if (choice == '1') drawScreenPanel(match);
    showMessageBox("Computing Box Score...");
    int body = writeBoxScoreReport(match, choice == '1' ? ReportOutput::screen : ReportOutput::printer);
    if (readReportBack(body, boxScoreMemoryReserve, "Not enough memory...press any key")) {
        bool noPick = false;
        if (choice == '1')
            pageReport(body, slotWindow1, noPick);
        else
            printBoxScoreReport();
    }
    leaveBoxScore();
}

BoxScoreState boxScore;

void printBoxScoreReport() {
    if (boxScore.printer) boxScore.printer(reportFileLines());
}

}  // namespace ct
