// The printer channel every printed report writes to: the job on "PRN",
// the PRINT STATUS window, the Esc check, the PRINTER ERROR dialog, and the
// blank lines and title footer the reports share.
#pragma once

#include <string>
#include <string_view>

namespace ct {

struct PrinterChannel {
    bool open = false;        // the printer holds the job
    int pendingCode = 0;      // a failure not yet read by checkPrinterError
    bool gaveUp = false;      // the user left a failure with Esc
    bool userAborted = false; // Esc while the printer stood still
    int stallLimitMs = 30000; // a printer that takes nothing for this long has failed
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

// Sends the unit until checkPrinterError accepts it; true when the user aborted.
template <typename Unit>
bool sendUnit(Unit unit) {
    bool aborted = false;
    do unit();
    while (!checkPrinterError(aborted));
    return aborted;
}

// The leader dots after a name: one for each position from its length up to lastDot.
std::string leaderDots(std::string_view name, int lastDot);

}  // namespace ct
