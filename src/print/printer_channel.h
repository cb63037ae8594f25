// The printer channel every printed report writes to: the job on "PRN",
// the PRINT STATUS window, the Esc check, the PRINTER ERROR dialog, and the
// blank lines and title footer the reports share.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "print/printer_definition.h"

namespace ct {

struct Printer;

// The job on its way to the printer; the stall limit is the channel's own
// setting and outlasts the jobs.
struct PrinterChannel {
    bool open = false;        // the printer holds the job
    int pendingCode = 0;      // a failure not yet read by checkPrinterError
    bool gaveUp = false;      // the user left a failure with Esc
    bool userAborted = false; // Esc dropped the job
    int stallLimitMs = 30000; // a printer that takes nothing for this long has failed
    size_t sent = 0;          // bytes of the job passed to the printer
    size_t unitStart = 0;     // where the unit being sent begins in the job
};

constexpr std::string_view lineEnd = "\r\n";
constexpr std::string_view formFeed = "\f";

void openPrinter(Printer& printer);
void closePrinter(Printer& printer);
// Writes to the channel; nothing while a failure is pending.
void printText(Printer& printer, std::string_view text);
void printLine(Printer& printer, std::string_view text);
void showPrintStatus(std::string_view message);
bool checkPrintAbort(Printer& printer);

enum class UnitOutcome { sent, sendAgain, aborted };
// What became of the unit just sent; a failure asks the user first.
UnitOutcome checkPrinterError(Printer& printer);
void printBlankLines(Printer& printer, int count);
void printTitleFooter(Printer& printer);

// The control strings for this printer: none for a destination that takes
// text only.
const PrinterDefinition& printCodes(const Printer& printer);

// Marks where a unit begins: a retry takes back what was sent after it.
void beginUnit(Printer& printer);
// Sends the unit until checkPrinterError accepts it; true when the user aborted.
template <typename Unit>
bool sendUnit(Printer& printer, Unit unit) {
    beginUnit(printer);
    UnitOutcome outcome;
    do {
        unit();
        outcome = checkPrinterError(printer);
    } while (outcome == UnitOutcome::sendAgain);
    return outcome == UnitOutcome::aborted;
}

// The leader dots after a name: one for each position from its length up to lastDot.
std::string leaderDots(std::string_view name, int lastDot);

}  // namespace ct
