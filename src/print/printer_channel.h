// The printer channel every printed report writes to: the job on "PRN",
// the PRINT STATUS window, the Esc check, the PRINTER ERROR dialog, and the
// blank lines and title footer the reports share.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "print/printer_definition.h"

namespace ct {

struct PrinterChannel {
    bool open = false;        // the printer holds the job
    int pendingCode = 0;      // a failure not yet read by checkPrinterError
    bool gaveUp = false;      // the user left a failure with Esc
    bool userAborted = false; // Esc dropped the job
    int stallLimitMs = 30000; // a printer that takes nothing for this long has failed
    size_t sent = 0;          // bytes of the job passed to the printer
    size_t unitStart = 0;     // where the unit being sent begins in the job
};
extern PrinterChannel printerChannel;

constexpr std::string_view lineEnd = "\r\n";
constexpr std::string_view formFeed = "\f";

void openPrinter();
void closePrinter();
// Writes to the channel; nothing while a failure is pending.
void printText(std::string_view text);
void printLine(std::string_view text);
void showPrintStatus(std::string_view message);
bool checkPrintAbort();
// True when the caller may go on (success or abort), false to send the same text again.
bool checkPrinterError(bool& aborted);
void printBlankLines(int count);
void printTitleFooter();

// The control strings for this printer: none for a destination that takes
// text only.
const PrinterDefinition& printCodes();

// Marks where a unit begins: a retry takes back what was sent after it.
void beginUnit();
// Sends the unit until checkPrinterError accepts it; true when the user aborted.
template <typename Unit>
bool sendUnit(Unit unit) {
    beginUnit();
    bool aborted = false;
    do unit();
    while (!checkPrinterError(aborted));
    return aborted;
}

// The leader dots after a name: one for each position from its length up to lastDot.
std::string leaderDots(std::string_view name, int lastDot);

}  // namespace ct
