/*
 * Prints one statistics page for each player in a chosen range, and the labelled statistics block
 * that the season summary's team page also uses. printIndividualStatistics asks for the range and
 * loads the roster. printStatisticsOfRange then reads each player's matches, totals them for the
 * current season and for life, and releases them. printPlayerPage sends the name line and the two
 * blocks as two units. printStatBlock lays out the block in eleven steps followed by the fouls
 * line, checking for Esc before each step.
 */
#include "print/printed_statistics.h"

#include <array>
#include <string>

#include "data/match_record.h"
#include "data/player_file.h"
#include "data/roster.h"
#include "data/setup.h"
#include "platform/platform.h"
#include "print/print_range.h"
#include "print/printer.h"
#include "print/printer_channel.h"
#include "screen/draw.h"
#include "screen/video.h"
#include "stats/player_totals.h"
#include "stats/statistics_review.h"
#include "dialogs/team_files.h"

namespace ct {

namespace {

// A row of made and attempted counts: made is an index into a StatLine, and the attempted count
// sits stat::attemptedShift further on.
struct PairRow {
    std::string_view label;
    int made;
};
// Steps 8 to 11 of printBlockStep print these rows in this order.
constexpr std::array<PairRow, 4> pairRows = {{{"  Blocks    : ", stat::blocksMade},
                                               {"  Kills     : ", stat::killsMade},
                                               {"  Dinks     : ", stat::dinksMade},
                                               {"  Digs      : ", stat::digsMade}}};

std::string count(int value) { return formatStatCount(value); }

void printLabel(Printer& printer, std::string_view label) {
    printText(printer, printCodes(printer).selectEmphasized);
    printText(printer, label);
    printText(printer, printCodes(printer).cancelEmphasized);
}

// Prints made, attempted and their ratio, taking both counts from the same StatLine.
void printMadeAttempted(Printer& printer, const StatLine& line, int made) {
    int attempted = made + stat::attemptedShift;
    printLine(printer, count(line[made]) + "   " + count(line[attempted]) + "   " + formatStatRatio(line[made], line[attempted]));
}

// The percentage of a serve row is taken against all serves, not against serves in.
void printServeRow(Printer& printer, std::string_view label, int value, int total) {
    printLabel(printer, label);
    printLine(printer, count(value) + "   " + formatStatRatio(value, total));
}

// Step k of the block (1 to 11).
void printBlockStep(Printer& printer, const StatLine& line, int step) {
    // Steps 1 to 7 are fixed rows; step 4 prints nothing; steps 8 to 11 use pairRows.
    const PrinterDefinition& d = printCodes(printer);
    // Every serve row's ratio shares this total, which is computed on every step.
    int total = totalServes(line);
    switch (step) {
        case 1:
            printText(printer, d.selectEmphasized);
            printLine(printer, "  Games");
            printText(printer, "  Played    : ");
            printText(printer, d.cancelEmphasized);
            printLine(printer, count(line[stat::games]));
            printText(printer, lineEnd);
            return;
        case 2:
            printLabel(printer, "  Serves    : ");
            printText(printer, count(total));
            printText(printer, d.selectEmphasized);
            printLine(printer, "   Pct %");
            return;
        case 3: return printServeRow(printer, "     In     : ", line[stat::servesIn], total);
        // The empty step still costs printStatBlock a 10 ms pause and an Esc check.
        case 4: return;
        case 5: return printServeRow(printer, "     Aces   : ", line[stat::aces], total);
        case 6: return printServeRow(printer, "     Points : ", line[stat::points], total);
        // Step 7 prints the column headings of the made-and-attempted table before its first row.
        case 7:
            printText(printer, lineEnd);
            printText(printer, d.selectEmphasized);
            printLine(printer, "              Made   Atts.  Pct %");
            printLine(printer, "  -------------------------------");
            printLine(printer, "  Service");
            printText(printer, "  Receptions: ");
            printText(printer, d.cancelEmphasized);
            return printMadeAttempted(printer, line, stat::receptionsMade);
        default: {
            // Step 8 takes pairRows[0] (blocks) and step 11 takes pairRows[3] (digs).
            const PairRow& row = pairRows[static_cast<size_t>(step - 8)];
            printLabel(printer, row.label);
            return printMadeAttempted(printer, line, row.made);
        }
    }
}

// A block's title, emphasized and italic, then the block; true on Esc.
bool printStatSection(Printer& printer, std::string_view title, const StatLine& line) {
    // Both codes are cancelled before the block, which then sets its own emphasis for each label.
    const PrinterDefinition& d = printCodes(printer);
    printText(printer, d.selectEmphasized);
    printText(printer, d.selectItalic);
    printText(printer, title);
    printText(printer, d.cancelEmphasized);
    printLine(printer, d.cancelItalic);
    printBlankLines(printer, 2);
    return printStatBlock(printer, line);
}

// The page of one player: his name, then season and lifetime blocks.
bool printPlayerPage(Printer& printer, const std::string& name, const StatLine& season, const StatLine& lifetime) {
    // The name line is one unit; the two blocks and the form feed are the second unit, so a
    // printer error causes the whole second unit to be sent again.
    const PrinterDefinition& d = printCodes(printer);
    bool aborted = sendUnit(printer, [&] {
        printText(printer, d.selectPica);
        printLabel(printer, "  Name: ");
        printLine(printer, name);
    });
    if (aborted) return false;
    bool escaped = false;
    aborted = sendUnit(printer, [&] {
        printBlankLines(printer, 4);
        printText(printer, d.selectPica);
        escaped = printStatSection(printer, "  SEASON STATISTICS", season);
        // Returning from the lambda ends the unit early, so after Esc neither the lifetime block
        // nor the form feed is printed.
        if (escaped) return;
        platform().delay(100);
        printBlankLines(printer, 5);
        escaped = printStatSection(printer, "  LIFETIME STATISTICS", lifetime);
        if (escaped) return;
        printText(printer, formFeed);
        platform().delay(500);
    });
    // Both a printer failure and Esc return false, and that stops the loop over the range.
    return !aborted && !escaped;
}

void printStatisticsOfRange(Team& team, Printer& printer) {
    int first = firstPlayerInRange(team.roster, printer.range);
    // When no player lies in the range, nothing is printed and no status panel is shown.
    if (first == 0) return;
    showPrintStatus("Printing Statistics...");
    for (int p = first; inPrintRange(team.roster, printer.range, p); ++p) {
        const RosterEntry& entry = team.roster.entries[static_cast<size_t>(p - 1)];
        showPrintedId(entry.id);
        // A player whose matches cannot be read gets a notice on screen, and the loop goes on to
        // the next one.
        if (!readPlayerMatches(team, p)) {
            writeInSlot(30, 2, ">>> End of Roster! <<<", slotWindow1);
            continue;
        }
        // yearToDate covers the matches of the current season and becomes the season block.
        PlayerTotals totals = totalsOfLoadedMatches(team.matchList, team.setup.currentSeason);
        releaseMatches(team.matchList);
        if (!printPlayerPage(printer, entry.name, totals.yearToDate, totals.lifetime)) return;
    }
}

}  // namespace

// Before each step it pauses 10 ms and checks for Esc. The fouls line follows the last step with
// no check, and false means the block ended normally.
bool printStatBlock(Printer& printer, const StatLine& line) {
    for (int step = 1; step <= 11; ++step) {
        platform().delay(10);
        if (checkPrintAbort(printer)) return true;
        printBlockStep(printer, line, step);
    }
    printText(printer, lineEnd);
    printLabel(printer, "  Fouls     : ");
    printLine(printer, count(line[stat::fouls]));
    printText(printer, lineEnd);
    return false;
}

void printIndividualStatistics(Team& team, Printer& printer) {
    saveScreen(saveArea(3));
    keepMenuImage();
    askPrintRange(printer.range);
    openPrinter(printer);
    // openPrinter only resets the channel, so closing after a cancelled range sends nothing.
    if (printRangeCancelled(printer.range)) {
        restoreScreen(saveArea(3));
        closePrinter(printer);
        return;
    }
    loadRoster(team.roster);
    printStatisticsOfRange(team, printer);
    releaseRoster(team.roster);
    closePrinter(printer);
    restoreScreen(saveArea(3));
}

}  // namespace ct
