/*
 * Prints two team reports: each ranged player's match history, and the season summary followed by
 * a team statistics page. Both entry points save the screen, load the roster and open the printer,
 * then release the roster, close the printer and restore the screen in that order. The page
 * printers send every line and page break through sendUnit and turn a true result into false, so
 * callers stop at once. Page breaks are counted here: a history page holds 45 matches, and a
 * summary page breaks after more than 42 lines at three lines per player.
 */
#include "print/printed_histories.h"

#include <string>

#include "data/player_file.h"
#include "data/roster.h"
#include "data/setup.h"
#include "platform/platform.h"
#include "print/print_range.h"
#include "print/printed_statistics.h"
#include "print/printer.h"
#include "print/printer_channel.h"
#include "screen/draw.h"
#include "screen/video.h"
#include "stats/player_totals.h"
#include "stats/report_lines.h"
#include "data/team.h"
#include "dialogs/team_files.h"

namespace ct {

namespace {

constexpr int historyPageMatches = 45;
constexpr int summaryPageLines = 42;

// The "Name:" label is emphasized while the name itself is plain. The italic title is indented 33
// columns. The column headings sit between two 80-character rules, and emphasis is cancelled after
// the closing rule.
void printHistoryHeading(Printer& printer, const MatchList& matches) {
    const PrinterDefinition& d = printCodes(printer);
    std::string rule(80, '=');
    printText(printer, d.selectPica);
    printText(printer, d.selectEmphasized);
    printText(printer, "Name: ");
    printText(printer, d.cancelEmphasized);
    printLine(printer, matches.playerName);
    printBlankLines(printer, 2);
    printText(printer, std::string(33, ' '));
    printText(printer, d.selectEmphasized);
    printText(printer, d.selectItalic);
    printText(printer, "MATCH HISTORY");
    printLine(printer, d.cancelItalic);
    printBlankLines(printer, 2);
    printLine(printer, rule);
    printLine(printer, "                                --- Serves ---  Rcpts Blcks Kills Digs  Dinks");
    printLine(printer, "No. Date     Opponent         G In Out Ace Pts   M-A   M-A   M-A   M-A   M-A   F");
    printText(printer, rule);
    printLine(printer, d.cancelEmphasized);
}

// Builds one made-attempted field for the M-A columns of the heading.
std::string madeAttempted(int made, int attempted) {
    return rightNumber(made, 2) + "-" + leftNumber(attempted, 2);
}

// i is the 1-based match number. It is both the index into slots and the "No." column, so slot 0
// is never printed.
std::string historyLine(const MatchList& matches, int i) {
    const MatchRecord& m = matches.slots[static_cast<size_t>(i)];
    std::string line = rightNumber(i, 3) + " " + leftAligned(m.date.text(), 8) + " " + leftAligned(m.opponent.text(), 15) + " ";
    line += rightNumber(m.games, 2) + rightNumber(m.servesIn, 3) + rightNumber(m.servesOut, 4) + rightNumber(m.aces, 4) + rightNumber(m.points, 4);
    line += "  " + madeAttempted(m.receptionsMade, m.receptionsAttempted) + " " +
            madeAttempted(m.blocksMade, m.blocksAttempted) + " " + madeAttempted(m.killsMade, m.killsAttempted) +
            " " + madeAttempted(m.digsMade, m.digsAttempted) + " " + madeAttempted(m.dinksMade, m.dinksAttempted);
    return line + rightNumber(m.fouls, 3);
}

// The matches of the loaded player; false when the printout ends.
bool printPlayerHistory(Printer& printer, const MatchList& matches) {
    if (sendUnit(printer, [&] { printHistoryHeading(printer, matches); })) return false;
    int lines = 0;
    for (int i = 1; i <= matches.matchCount; ++i) {
        platform().delay(100);
        // After 45 matches, a form feed and a fresh heading come before the 46th.
        if (lines == historyPageMatches) {
            if (sendUnit(printer, [&] {
                    printText(printer, formFeed);
                    printHistoryHeading(printer, matches);
                }))
                return false;
            lines = 0;
        }
        // The abort check runs before each match line, so a stopped printout never gets a partial
        // line.
        if (checkPrintAbort(printer)) return false;
        if (sendUnit(printer, [&] { printLine(printer, historyLine(matches, i)); })) return false;
        ++lines;
    }
    // Pads the last page to 47 lines before the form feed. For example, 10 matches on the page are
    // followed by 37 blank lines.
    return !sendUnit(printer, [&] {
        printBlankLines(printer, 47 - lines);
        printText(printer, formFeed);
    });
}

// The match list is released after every player, whether or not his history printed in full. The
// first failed unit ends the whole range.
void printHistoriesOfRange(Team& team, Printer& printer) {
    int first = firstPlayerInRange(team.roster, printer.range);
    if (first == 0) return;
    showPrintStatus("Printing History...");
    // The walk stops at the first position past the roster's end or past the stop ID.
    for (int p = first; inPrintRange(team.roster, printer.range, p); ++p) {
        showPrintedId(team.roster.entries[static_cast<size_t>(p - 1)].id);
        readPlayerMatches(team, p);
        bool goOn = printPlayerHistory(printer, team.matchList);
        releaseMatches(team.matchList);
        if (!goOn) return;
    }
}

void printSummaryHeading(Printer& printer, const std::string& name) {
    const PrinterDefinition& d = printCodes(printer);
    std::string rule(80, '=');
    printText(printer, d.selectPica);
    // Centres the title, which is the name plus the 15 characters of " SEASON SUMMARY". A
    // 10-character name gives 40 − 25/2 = 28 spaces, and an empty name gives 32.
    printText(printer, std::string(name.empty() ? 32 : static_cast<size_t>(40 - (static_cast<int>(name.size()) + 15) / 2), ' '));
    printText(printer, d.selectEmphasized);
    printText(printer, d.selectItalic);
    printText(printer, name + " SEASON SUMMARY");
    printLine(printer, d.cancelItalic);
    printBlankLines(printer, 3);
    printLine(printer, rule);
    printLine(printer, "                              -------- Serves --------   ---- Made/Atts ----");
    printLine(printer, "Name                       G  In  Out  Pct %  Ace  Pts   Rcp Blk Kll Dnk Dig   F");
    printText(printer, rule);
    printLine(printer, d.cancelEmphasized);
}

// Each player takes three lines: the main figures and made counts, then the attempt counts below
// them from column 56, then a dashed rule.
void printSummaryBlock(Printer& printer, const std::string& name, const StatLine& t) {
    // Names of 25 characters or more get no separating space before the leader dots.
    std::string first = name + (name.size() >= 25 ? "" : " ") + leaderDots(name, 23);
    first += rightNumber(t[stat::games], 3) + rightNumber(t[stat::servesIn], 4) + " " + rightNumber(t[stat::servesOut], 4) + "  ";
    first += formatStatRatio(t[stat::servesIn], totalServes(t)) + " " + rightNumber(t[stat::aces], 4) + " " +
             rightNumber(t[stat::points], 4) + "  ";
    std::string second(56, ' ');
    // This order matches the heading's "Rcp Blk Kll Dnk Dig". Each attempt count is read at the
    // made index plus stat::attemptedShift.
    for (int k : {stat::receptionsMade, stat::blocksMade, stat::killsMade, stat::dinksMade, stat::digsMade}) {
        first += rightNumber(t[k], 4);
        second += rightNumber(t[k + stat::attemptedShift], 4);
    }
    printLine(printer, first + rightNumber(t[stat::fouls], 4));
    printLine(printer, second);
    printLine(printer, std::string(80, '-'));
}

// The player blocks and the footer; false when the printout ends.
bool printSummaryPages(Team& team, Printer& printer, StatLine& teamTotals) {
    const std::string& name = team.setup.teamName;
    if (sendUnit(printer, [&] { printSummaryHeading(printer, name); })) return false;
    int lines = 0;
    // Totals cover the whole roster for the current season, not a print range. The match list is
    // released as soon as they are built.
    std::vector<NamedStatLine> players = seasonTotalsOfRoster(team, team.setup.currentSeason);
    releaseMatches(team.matchList);
    for (size_t p = 0; p < players.size(); ++p) {
        if (sendUnit(printer, [&] { printSummaryBlock(printer, players[p].name, players[p].line); })) return false;
        // The team page's totals are the sum of every player block that printed.
        addStatLine(players[p].line, teamTotals);
        lines += 3;
        // Three lines per player pass 42 after the 15th block, at 45 lines. A break happens only
        // when more players follow, so no heading is ever printed on an otherwise empty page.
        if (lines > summaryPageLines && p + 1 < players.size()) {
            if (sendUnit(printer, [&] {
                    printText(printer, formFeed);
                    printText(printer, lineEnd);
                    printSummaryHeading(printer, name);
                }))
                return false;
            lines = 0;
        }
    }
    // Pads to 45 lines before the footer. For example, 14 blocks give 42 lines, followed by 3
    // blank lines.
    return !sendUnit(printer, [&] {
        printBlankLines(printer, 45 - lines);
        printTitleFooter(printer);
        printText(printer, formFeed);
    });
}

// The result of sendUnit is not used here, because nothing else follows this page. The form feed
// is sent only when printStatBlock returns false.
void printTeamPage(Printer& printer, const std::string& teamName, const StatLine& teamTotals) {
    const PrinterDefinition& d = printCodes(printer);
    sendUnit(printer, [&] {
        printBlankLines(printer, 1);
        if (!teamName.empty()) printText(printer, " ");
        printText(printer, d.selectEmphasized);
        printText(printer, d.selectItalic);
        printText(printer, " " + teamName + " SEASON STATISTICS (Team)");
        printLine(printer, d.cancelItalic);
        printBlankLines(printer, 2);
        if (!printStatBlock(printer, teamTotals)) printText(printer, formFeed);
    });
}

}  // namespace

// When the range is cancelled, only the screen is restored, and neither the roster nor the printer
// is touched.
void printMatchHistories(Team& team, Printer& printer) {
    saveScreen(saveArea(3));
    keepMenuImage();
    askPrintRange(printer.range);
    if (printRangeCancelled(printer.range)) {
        restoreScreen(saveArea(3));
        return;
    }
    loadRoster(team.roster);
    openPrinter(printer);
    printHistoriesOfRange(team, printer);
    releaseRoster(team.roster);
    closePrinter(printer);
    restoreScreen(saveArea(3));
}

void printSeasonSummary(Team& team, Printer& printer) {
    saveScreen(saveArea(3));
    keepMenuImage();
    showPrintStatus("Computing Season Summary...");
    StatLine teamTotals;
    // teamTotals is cleared first, because printSummaryPages only adds to it.
    clearStatLine(teamTotals);
    loadRoster(team.roster);
    openPrinter(printer);
    // A single line end goes out first. If that unit already ends the printout, nothing more is
    // printed, but the roster, printer and screen are still released and restored.
    if (!sendUnit(printer, [&] { printText(printer, lineEnd); })) {
        setColorSlot(slotWindow1);
        writeCenteredShifted(13, "Printing Season Summary ...", -8);
        // The team page is printed only after every summary page and the footer went out.
        if (printSummaryPages(team, printer, teamTotals)) printTeamPage(printer, team.setup.teamName, teamTotals);
    }
    releaseRoster(team.roster);
    closePrinter(printer);
    restoreScreen(saveArea(3));
}

}  // namespace ct
