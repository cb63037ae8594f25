#include "print/printed_histories.h"

#include <string>

#include "data/player_file.h"
#include "data/roster.h"
#include "data/setup.h"
#include "platform/platform.h"
#include "print/print_range.h"
#include "print/printed_statistics.h"
#include "print/printer_channel.h"
#include "print/printer_definition.h"
#include "screen/draw.h"
#include "screen/video.h"
#include "stats/player_totals.h"
#include "stats/report_lines.h"
#include "data/team.h"

namespace ct {

namespace {

constexpr int historyPageMatches = 45;
constexpr int summaryPageLines = 42;

void printHistoryHeading() {
    const PrinterDefinition& d = printCodes();
    std::string rule(80, '=');
    printText(d.selectPica);
    printText(d.selectEmphasized);
    printText("Name: ");
    printText(d.cancelEmphasized);
    printLine(matchList.playerName);
    printBlankLines(2);
    printText(std::string(33, ' '));
    printText(d.selectEmphasized);
    printText(d.selectItalic);
    printText("MATCH HISTORY");
    printLine(d.cancelItalic);
    printBlankLines(2);
    printLine(rule);
    printLine("                                --- Serves ---  Rcpts Blcks Kills Digs  Dinks");
    printLine("No. Date     Opponent         G In Out Ace Pts   M-A   M-A   M-A   M-A   M-A   F");
    printText(rule);
    printLine(d.cancelEmphasized);
}

std::string madeAttempted(int made, int attempted) {
    return rightNumber(made, 2) + "-" + leftNumber(attempted, 2);
}

std::string historyLine(int i) {
    const MatchRecord& m = matchList.slots[static_cast<size_t>(i)];
    std::string line = rightNumber(i, 3) + " " + leftAligned(m.date.text(), 8) + " " + leftAligned(m.opponent.text(), 15) + " ";
    line += rightNumber(m.games, 2) + rightNumber(m.servesIn, 3) + rightNumber(m.servesOut, 4) + rightNumber(m.aces, 4) + rightNumber(m.points, 4);
    line += "  " + madeAttempted(m.receptionsMade, m.receptionsAttempted) + " " +
            madeAttempted(m.blocksMade, m.blocksAttempted) + " " + madeAttempted(m.killsMade, m.killsAttempted) +
            " " + madeAttempted(m.digsMade, m.digsAttempted) + " " + madeAttempted(m.dinksMade, m.dinksAttempted);
    return line + rightNumber(m.fouls, 3);
}

// The matches of the loaded player; false when the printout ends.
bool printPlayerHistory() {
    if (sendUnit(printHistoryHeading)) return false;
    int lines = 0;
    for (int i = 1; i <= matchList.matchCount; ++i) {
        platform().delay(100);
        if (lines == historyPageMatches) {
            if (sendUnit([] {
                    printText(formFeed);
                    printHistoryHeading();
                }))
                return false;
            lines = 0;
        }
        if (checkPrintAbort()) return false;
        if (sendUnit([&] { printLine(historyLine(i)); })) return false;
        ++lines;
    }
    return !sendUnit([&] {
        printBlankLines(47 - lines);
        printText(formFeed);
    });
}

void printHistoriesOfRange() {
    int first = firstPlayerInRange();
    if (first == 0) return;
    showPrintStatus("Printing History...");
    for (int p = first; inPrintRange(p); ++p) {
        showPrintedId(roster.entries[static_cast<size_t>(p - 1)].id);
        readPlayerMatches(p);
        bool goOn = printPlayerHistory();
        releaseMatches(matchList);
        if (!goOn) return;
    }
}

void printSummaryHeading() {
    const PrinterDefinition& d = printCodes();
    const std::string& name = setup.teamName;
    std::string rule(80, '=');
    printText(d.selectPica);
    printText(std::string(name.empty() ? 32 : static_cast<size_t>(40 - (static_cast<int>(name.size()) + 15) / 2), ' '));
    printText(d.selectEmphasized);
    printText(d.selectItalic);
    printText(name + " SEASON SUMMARY");
    printLine(d.cancelItalic);
    printBlankLines(3);
    printLine(rule);
    printLine("                              -------- Serves --------   ---- Made/Atts ----");
    printLine("Name                       G  In  Out  Pct %  Ace  Pts   Rcp Blk Kll Dnk Dig   F");
    printText(rule);
    printLine(d.cancelEmphasized);
}

void printSummaryBlock(const std::string& name, const StatLine& t) {
    std::string first = name + (name.size() >= 25 ? "" : " ") + leaderDots(name, 23);
    first += rightNumber(t[stat::games], 3) + rightNumber(t[stat::servesIn], 4) + " " + rightNumber(t[stat::servesOut], 4) + "  ";
    first += formatStatRatio(t[stat::servesIn], totalServes(t)) + " " + rightNumber(t[stat::aces], 4) + " " +
             rightNumber(t[stat::points], 4) + "  ";
    std::string second(56, ' ');
    for (int k : {stat::receptionsMade, stat::blocksMade, stat::killsMade, stat::dinksMade, stat::digsMade}) {
        first += rightNumber(t[k], 4);
        second += rightNumber(t[k + stat::attemptedShift], 4);
    }
    printLine(first + rightNumber(t[stat::fouls], 4));
    printLine(second);
    printLine(std::string(80, '-'));
}

// The player blocks and the footer; false when the printout ends.
bool printSummaryPages(StatLine& team) {
    if (sendUnit(printSummaryHeading)) return false;
    int lines = 0;
    std::vector<NamedStatLine> players = seasonTotalsOfRoster(legacyTeam, setup.currentSeason);
    releaseMatches(matchList);
    for (size_t p = 0; p < players.size(); ++p) {
        if (sendUnit([&] { printSummaryBlock(players[p].name, players[p].line); })) return false;
        addStatLine(players[p].line, team);
        lines += 3;
        if (lines > summaryPageLines && p + 1 < players.size()) {
            if (sendUnit([] {
                    printText(formFeed);
                    printText(lineEnd);
                    printSummaryHeading();
                }))
                return false;
            lines = 0;
        }
    }
    return !sendUnit([&] {
        printBlankLines(45 - lines);
        printTitleFooter();
        printText(formFeed);
    });
}

void printTeamPage(const StatLine& team) {
    const PrinterDefinition& d = printCodes();
    bool escaped = false;
    sendUnit([&] {
        printBlankLines(1);
        if (!setup.teamName.empty()) printText(" ");
        printText(d.selectEmphasized);
        printText(d.selectItalic);
        printText(" " + setup.teamName + " SEASON STATISTICS (Team)");
        printLine(d.cancelItalic);
        printBlankLines(2);
        printStatBlock(team, escaped);
        if (!escaped) printText(formFeed);
    });
}

}  // namespace

void printMatchHistories() {
    saveScreen(screenState.screenBuffer3);
    screenState.menuRedraw = false;
    askPrintRange();
    if (printRangeCancelled()) {
        restoreScreen(screenState.screenBuffer3);
        return;
    }
    loadRoster(roster);
    openPrinter();
    printHistoriesOfRange();
    releaseRoster(roster);
    closePrinter();
    restoreScreen(screenState.screenBuffer3);
}

void printSeasonSummary() {
    saveScreen(screenState.screenBuffer3);
    screenState.menuRedraw = false;
    showPrintStatus("Computing Season Summary...");
    StatLine team;
    clearStatLine(team);
    loadRoster(roster);
    openPrinter();
    if (!sendUnit([] { printText(lineEnd); })) {
        setColorSlot(slotWindow1);
        writeCenteredShifted(13, "Printing Season Summary ...", -8);
        if (printSummaryPages(team)) printTeamPage(team);
    }
    releaseRoster(roster);
    closePrinter();
    restoreScreen(screenState.screenBuffer3);
}

}  // namespace ct
