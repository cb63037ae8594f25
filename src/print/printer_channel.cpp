/*
 * Sends print output to the platform's printer port and handles Esc and printer errors. printText
 * opens the port on the first output and waits until the port has taken the text; any error code
 * is held in pendingCode, and further text is dropped until checkPrinterError consumes it.
 * checkPrinterError either accepts the unit by moving unitStart up to sent, or shows the error and
 * lets the user retry, which rewinds the port to unitStart, or give up. The flags userAborted and
 * gaveUp silence all output until openPrinter resets the channel. closePrinter drops the job in
 * those cases; otherwise it closes with the same retry loop.
 */
#include "print/printer_channel.h"

#include <algorithm>

#include "base/product.h"
#include "platform/platform.h"
#include "print/printer.h"
#include "screen/draw.h"
#include "screen/keyboard.h"
#include "screen/video.h"

namespace ct {

namespace {

// The port is pumped in 50 ms slices, and the stall time grows in the same steps.
constexpr int pumpSliceMs = 50;

// Only a plain, non-extended key whose character is Esc counts as an abort.
bool escapeTyped() {
    uint8_t character = 0, scanCode = 0;
    bool extended = false;
    return pollKey(character, extended, scanCode) && !extended && character == key::escape;
}

// Marking the channel closed keeps closePrinter from closing the job again.
void dropJob(PrinterChannel& ch) {
    platform().printer().cancel();
    ch.open = false;
}

// Lets the printer work off what it holds while Esc stays live; a printer
// that stands still past the limit has failed.
int waitForPrinter(PrinterChannel& ch) {
    PrinterPort& port = platform().printer();
    int stillMs = 0;
    for (;;) {
        PortProgress p = port.pump(pumpSliceMs);
        if (!p.busy) return p.code;
        // Any progress resets the count, so only unbroken stillness fails: with a limit of 1000
        // ms, that is 20 slices in a row.
        stillMs = p.progressed ? 0 : stillMs + pumpSliceMs;
        if (escapeTyped()) {
            ch.userAborted = true;
            dropJob(ch);
            showMessageBox("Printing aborted...");
            // The abort returns no error code; userAborted then silences further output.
            return io::ok;
        }
        if (stillMs >= ch.stallLimitMs) {
            // Stopped, but the job is kept for the retry.
            port.rewind(ch.sent);
            return port.stallCode();
        }
    }
}

// The unit is sent again in full: what part of it went before goes back.
void takeBackUnit(PrinterChannel& ch) {
    // sent goes back too, so byte counts match the port again when the unit is resent.
    if (ch.open) platform().printer().rewind(ch.unitStart);
    ch.sent = ch.unitStart;
}

std::string_view printerErrorMessage(int code) {
    if (code == io::notReady) return "Your printer is not ready";
    if (code == io::outOfPaper) return "Your printer is out of paper";
    return "Something is wrong with your printer";
}

constexpr std::string_view errorFooter = "  Press \x11\xBC when corrected      Esc-EXIT";
constexpr int errorPanelWidth = 42;
// Trouble lines are cut to 70 columns, leaving two columns each side inside the widest panel.
constexpr int widestErrorPanel = 74;  // with its shadow, the screen's 80 columns
constexpr int widestTroubleLine = widestErrorPanel - 4;

// The window of a printer that can tell why it failed is as wide as its
// words need, centred on the screen; the cause stands under the message
// and the way out below them.
void drawPrinterError(int code, const PrinterTrouble& trouble) {
    // A printer that gives no cause gets a fixed 42-column panel, shifted 10 columns right.
    setColorSlot(slotWindow2);
    if (trouble.cause.empty()) {
        openPanel({.middle = 5, .width = errorPanelWidth, .xShift = 10, .yShift = -6});
        writeCenteredShifted(6, "PRINTER ERROR", 10);
        writeCenteredShifted(10, printerErrorMessage(code), 10);
        setColorSlot(slotEditArea);
        writeCenteredShifted(14, errorFooter, 10);
        return;
    }
    const std::string_view lines[] = {printerErrorMessage(code), trouble.cause, "", trouble.wayOut[0],
                                      trouble.wayOut[1]};
    size_t longest = 0;
    for (auto line : lines) longest = std::max(longest, std::min<size_t>(line.size(), widestTroubleLine));
    // An even width keeps the window centred on the text.
    int width = std::clamp((static_cast<int>(longest) + 5) / 2 * 2, errorPanelWidth, widestErrorPanel);
    openPanel({.middle = 5, .width = width, .yShift = -6});
    writeCentered(6, "PRINTER ERROR");
    for (int i = 0; i < 5; ++i) writeCentered(8 + i, lines[i].substr(0, widestTroubleLine));
    setColorSlot(slotEditArea);
    writeCentered(14, errorFooter);
}

}  // namespace

void openPrinter(Printer& printer) {
    PrinterChannel& ch = printer.channel;
    // Everything is reset except the stall limit, which carries over from job to job.
    ch = PrinterChannel{.stallLimitMs = ch.stallLimitMs};
}

void printText(Printer& printer, std::string_view text) {
    PrinterChannel& ch = printer.channel;
    // Empty text returns here, so it never opens the port.
    if (ch.pendingCode != 0 || ch.userAborted || ch.gaveUp || text.empty()) return;
    PrinterPort& port = platform().printer();
    if (!ch.open) {
        if (int code = port.open()) {
            ch.pendingCode = code;
            return;
        }
        ch.open = true;
    }
    int code = port.write(text);
    // sent counts the text even when the write fails, so a retry rewinds past it to unitStart.
    ch.sent += text.size();
    if (code == io::ok) code = waitForPrinter(ch);
    ch.pendingCode = code;
}

void beginUnit(Printer& printer) {
    PrinterChannel& ch = printer.channel;
    // While an error is pending the mark is not moved, so a retry still goes back to the start of
    // the failed unit.
    if (ch.pendingCode == 0) ch.unitStart = ch.sent;
}

const PrinterDefinition& printCodes(const Printer& printer) {
    static const PrinterDefinition none;
    // When the port takes no control codes, a default-built definition is used instead of the
    // printer's own.
    return platform().printer().takesControlCodes() ? printer.definition : none;
}

void printLine(Printer& printer, std::string_view text) {
    printText(printer, text);
    printText(printer, lineEnd);
}

void closePrinter(Printer& printer) {
    PrinterChannel& ch = printer.channel;
    if (!ch.open) return;
    // After Esc or giving up, the job is cancelled instead of closed.
    if (ch.gaveUp || ch.userAborted) {
        dropJob(ch);
        return;
    }
    // The whole job is the unit now: a retry takes nothing back.
    ch.unitStart = ch.sent;
    for (;;) {
        int code = platform().printer().close();
        if (code == io::ok) code = waitForPrinter(ch);
        // Esc while waiting has already dropped the job, so there is no error to show.
        if (ch.userAborted) return;
        ch.pendingCode = code;
        UnitOutcome outcome = checkPrinterError(printer);
        if (outcome == UnitOutcome::aborted) {
            dropJob(ch);
            // checkPrinterError saved screen area 1 but leaves it drawn when the user gives up, so
            // it is restored here.
            restoreScreen(saveArea(1));
        }
        if (outcome != UnitOutcome::sendAgain) break;
    }
    ch.open = false;
}

void showPrintStatus(std::string_view message) {
    setColorSlot(slotWindow1);
    // The status panel sits 8 columns left of centre, apart from the error panel, which is drawn
    // 10 columns right.
    openPanel({.middle = 5, .width = 32, .xShift = -8});
    writeCenteredShifted(9, "PRINT STATUS", -8);
    writeCenteredShifted(13, message, -8);
    setColorSlot(slotEditArea);
    writeCenteredShifted(17, "       Esc-Abort printing      ", -8);
}

bool checkPrintAbort(Printer& printer) {
    PrinterChannel& ch = printer.channel;
    // After the first abort, every later call returns true at once.
    if (ch.userAborted) return true;
    if (!escapeTyped()) return false;
    showMessageBox("Printing aborted...");
    if (platform().printer().holdsJobUntilClose()) {
        // Nothing is on paper yet: the job goes, and there is nothing to eject.
        ch.userAborted = true;
        dropJob(ch);
        return true;
    }
    // The notice is sent as a unit of its own; the caller stops printing after this true result in
    // either case.
    sendUnit(printer, [&] {
        printText(printer, lineEnd);
        printLine(printer, "----- Printing aborted by user -----");
        printText(printer, formFeed);
    });
    return true;
}

UnitOutcome checkPrinterError(Printer& printer) {
    PrinterChannel& ch = printer.channel;
    int code = ch.pendingCode;
    // The code is consumed here, so printText can write again after a retry.
    ch.pendingCode = 0;
    if (ch.userAborted) return UnitOutcome::aborted;
    if (code == io::ok) {
        ch.unitStart = ch.sent;
        return UnitOutcome::sent;
    }
    saveScreen(saveArea(1));
    drawPrinterError(code, platform().printer().trouble());
    playChime();
    uint8_t k = 0;
    // Keys other than Enter and Esc are ignored.
    do k = upperCase(readWholeKey());
    while (k != key::enter && k != key::escape);
    if (k == key::enter) {
        restoreScreen(saveArea(1));
        takeBackUnit(ch);
        return UnitOutcome::sendAgain;
    }
    // gaveUp silences printText, and closePrinter then cancels the job.
    ch.gaveUp = true;
    return UnitOutcome::aborted;
}

void printBlankLines(Printer& printer, int count) {
    // A count of zero or less prints nothing.
    for (int i = 0; i < count; ++i) printText(printer, lineEnd);
}

void printTitleFooter(Printer& printer) {
    const PrinterDefinition& d = printCodes(printer);
    std::string footer(13, ' ');
    footer.append(d.selectCondensed).append(productTitle).append("  v").append(productVersion);
    // With a condensed code the footer switches back to pica and writes no line end; otherwise the
    // footer line is followed by an italic-cancel line.
    if (!d.selectCondensed.empty()) {
        printText(printer, footer.append("   ").append(d.selectPica));
        return;
    }
    printLine(printer, footer);
    printLine(printer, d.cancelItalic);
}

std::string leaderDots(std::string_view name, int lastDot) {
    // A 5-character name with lastDot 24 gets 20 dots; a name of 25 characters or more gets none.
    int count = lastDot - static_cast<int>(name.size()) + 1;
    return std::string(count > 0 ? static_cast<size_t>(count) : 0, '.');
}

}  // namespace ct
