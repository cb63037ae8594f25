#include "print/printed_statistics.h"

#include <array>
#include <string>

#include "data/match_record.h"
#include "data/player_file.h"
#include "data/roster.h"
#include "data/setup.h"
#include "platform/platform.h"
#include "print/print_range.h"
#include "print/printer_channel.h"
#include "print/printer_definition.h"
#include "screen/draw.h"
#include "screen/video.h"
#include "stats/player_totals.h"
#include "stats/statistics_review.h"

namespace ct {

namespace {

struct PairRow {
    std::string_view label;
    int made;
};
constexpr std::array<PairRow, 4> pairRows = {{{"  Blocks    : ", stat::blocksMade},
                                               {"  Kills     : ", stat::killsMade},
                                               {"  Dinks     : ", stat::dinksMade},
                                               {"  Digs      : ", stat::digsMade}}};

std::string count(int value) { return formatStatCount(value); }

void printLabel(std::string_view label) {
    printText(printCodes().selectEmphasized);
    printText(label);
    printText(printCodes().cancelEmphasized);
}

void printMadeAttempted(const StatLine& line, int made) {
    int attempted = made + stat::attemptedShift;
    printLine(count(line[made]) + "   " + count(line[attempted]) + "   " + formatStatRatio(line[made], line[attempted]));
}

void printServeRow(std::string_view label, int value, int total) {
    printLabel(label);
    printLine(count(value) + "   " + formatStatRatio(value, total));
}

// Step k of the block (1 to 11).
void printBlockStep(const StatLine& line, int step) {
    const PrinterDefinition& d = printCodes();
    int total = totalServes(line);
    switch (step) {
        case 1:
            printText(d.selectEmphasized);
            printLine("  Games");
            printText("  Played    : ");
            printText(d.cancelEmphasized);
            printLine(count(line[stat::games]));
            printText(lineEnd);
            return;
        case 2:
            printLabel("  Serves    : ");
            printText(count(total));
            printText(d.selectEmphasized);
            printLine("   Pct %");
            return;
        case 3: return printServeRow("     In     : ", line[stat::servesIn], total);
        case 4: return;
        case 5: return printServeRow("     Aces   : ", line[stat::aces], total);
        case 6: return printServeRow("     Points : ", line[stat::points], total);
        case 7:
            printText(lineEnd);
            printText(d.selectEmphasized);
            printLine("              Made   Atts.  Pct %");
            printLine("  -------------------------------");
            printLine("  Service");
            printText("  Receptions: ");
            printText(d.cancelEmphasized);
            return printMadeAttempted(line, stat::receptionsMade);
        default: {
            const PairRow& row = pairRows[static_cast<size_t>(step - 8)];
            printLabel(row.label);
            return printMadeAttempted(line, row.made);
        }
    }
}

// The page of one player: his name, then season and lifetime blocks.
bool printPlayerPage(const std::string& name, const StatLine& season, const StatLine& lifetime) {
    const PrinterDefinition& d = printCodes();
    bool aborted = sendUnit([&] {
        printText(d.selectPica);
        printLabel("  Name: ");
        printLine(name);
    });
    if (aborted) return false;
    bool escaped = false;
    aborted = sendUnit([&] {
        printBlankLines(4);
        printText(d.selectPica);
        printText(d.selectEmphasized);
        printText(d.selectItalic);
        printText("  SEASON STATISTICS");
        printText(d.cancelEmphasized);
        printLine(d.cancelItalic);
        printBlankLines(2);
        printStatBlock(season, escaped);
        if (escaped) return;
        platform().delay(100);
        printBlankLines(5);
        printText(d.selectEmphasized);
        printText(d.selectItalic);
        printText("  LIFETIME STATISTICS");
        printText(d.cancelEmphasized);
        printLine(d.cancelItalic);
        printBlankLines(2);
        printStatBlock(lifetime, escaped);
        if (escaped) return;
        printText(formFeed);
        platform().delay(500);
    });
    return !aborted && !escaped;
}

void printStatisticsOfRange() {
    int first = firstPlayerInRange();
    if (first == 0) return;
    showPrintStatus("Printing Statistics...");
    for (int p = first; inPrintRange(p); ++p) {
        const RosterEntry& entry = roster.entries[static_cast<size_t>(p - 1)];
        showPrintedId(entry.id);
        if (!readPlayerMatches(p)) {
            writeInSlot(30, 2, ">>> End of Roster! <<<", slotWindow1);
            continue;
        }
        PlayerTotals totals = totalsOfLoadedMatches(matchList, setup.currentSeason);
        releaseMatches(matchList);
        if (!printPlayerPage(entry.name, totals.yearToDate, totals.lifetime)) return;
    }
}

}  // namespace

void printStatBlock(const StatLine& line, bool& aborted) {
    aborted = false;
    for (int step = 1; step <= 11; ++step) {
        platform().delay(10);
        if (checkPrintAbort()) {
            aborted = true;
            return;
        }
        printBlockStep(line, step);
    }
    printText(lineEnd);
    printLabel("  Fouls     : ");
    printLine(count(line[stat::fouls]));
    printText(lineEnd);
}

void printIndividualStatistics() {
    saveScreen(screenState.screenBuffer3);
    screenState.menuRedraw = false;
    askPrintRange();
    openPrinter();
    if (printRangeCancelled()) {
        restoreScreen(screenState.screenBuffer3);
        closePrinter();
        return;
    }
    loadRoster(roster);
    printStatisticsOfRange();
    releaseRoster(roster);
    closePrinter();
    restoreScreen(screenState.screenBuffer3);
}

}  // namespace ct
