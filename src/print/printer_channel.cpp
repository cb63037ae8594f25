#include "print/printer_channel.h"

#include <algorithm>

#include "base/product.h"
#include "platform/platform.h"
#include "print/printer_definition.h"
#include "screen/draw.h"
#include "screen/keyboard.h"
#include "screen/video.h"

namespace ct {

PrinterChannel printerChannel;

namespace {

constexpr int pumpSliceMs = 50;

bool escapeTyped() {
    uint8_t character = 0, scanCode = 0;
    bool extended = false;
    return pollKey(character, extended, scanCode) && !extended && character == key::escape;
}

void dropJob() {
    platform().printer().cancel();
    printerChannel.open = false;
}

// Lets the printer work off what it holds while Esc stays live; a printer
// that stands still past the limit has failed.
int waitForPrinter() {
    PrinterPort& port = platform().printer();
    int stillMs = 0;
    for (;;) {
        PortProgress p = port.pump(pumpSliceMs);
        if (!p.busy) return p.code;
        stillMs = p.progressed ? 0 : stillMs + pumpSliceMs;
        if (escapeTyped()) {
            printerChannel.userAborted = true;
            dropJob();
            showMessageBox("Printing aborted...");
            return io::ok;
        }
        if (stillMs >= printerChannel.stallLimitMs) {
            // Stopped, but the job is kept for the retry.
            port.rewind(printerChannel.sent);
            return port.stallCode();
        }
    }
}

// The unit is sent again in full: what part of it went before goes back.
void takeBackUnit() {
    PrinterChannel& ch = printerChannel;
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
constexpr int widestErrorPanel = 74;  // with its shadow, the screen's 80 columns
constexpr int widestTroubleLine = widestErrorPanel - 4;

// The window of a printer that can tell why it failed is as wide as its
// words need, centred on the screen; the cause stands under the message
// and the way out below them.
void drawPrinterError(int code, const PrinterTrouble& trouble) {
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

void openPrinter() {
    int limit = printerChannel.stallLimitMs;
    printerChannel = PrinterChannel{};
    printerChannel.stallLimitMs = limit;
}

void printText(std::string_view text) {
    PrinterChannel& ch = printerChannel;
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
    ch.sent += text.size();
    if (code == io::ok) code = waitForPrinter();
    ch.pendingCode = code;
}

void beginUnit() {
    if (printerChannel.pendingCode == 0) printerChannel.unitStart = printerChannel.sent;
}

const PrinterDefinition& printCodes() {
    static const PrinterDefinition none;
    return platform().printer().takesControlCodes() ? printerDefinition : none;
}

void printLine(std::string_view text) {
    printText(text);
    printText(lineEnd);
}

void closePrinter() {
    PrinterChannel& ch = printerChannel;
    if (!ch.open) return;
    if (ch.gaveUp || ch.userAborted) {
        dropJob();
        return;
    }
    // The whole job is the unit now: a retry takes nothing back.
    ch.unitStart = ch.sent;
    for (;;) {
        int code = platform().printer().close();
        if (code == io::ok) code = waitForPrinter();
        if (ch.userAborted) return;
        ch.pendingCode = code;
        bool aborted = false;
        if (checkPrinterError(aborted)) {
            if (aborted) {
                dropJob();
                restoreScreen(screenState.screenBuffer1);
            }
            break;
        }
    }
    ch.open = false;
}

void showPrintStatus(std::string_view message) {
    setColorSlot(slotWindow1);
    openPanel({.middle = 5, .width = 32, .xShift = -8});
    writeCenteredShifted(9, "PRINT STATUS", -8);
    writeCenteredShifted(13, message, -8);
    setColorSlot(slotEditArea);
    writeCenteredShifted(17, "       Esc-Abort printing      ", -8);
}

bool checkPrintAbort() {
    if (printerChannel.userAborted) return true;
    if (!escapeTyped()) return false;
    showMessageBox("Printing aborted...");
    if (platform().printer().holdsJobUntilClose()) {
        // Nothing is on paper yet: the job goes, and there is nothing to eject.
        printerChannel.userAborted = true;
        dropJob();
        return true;
    }
    sendUnit([] {
        printText(lineEnd);
        printLine("----- Printing aborted by user -----");
        printText(formFeed);
    });
    return true;
}

bool checkPrinterError(bool& aborted) {
    aborted = printerChannel.userAborted;
    int code = printerChannel.pendingCode;
    printerChannel.pendingCode = 0;
    if (aborted) return true;
    if (code == io::ok) {
        printerChannel.unitStart = printerChannel.sent;
        return true;
    }
    saveScreen(screenState.screenBuffer1);
    drawPrinterError(code, platform().printer().trouble());
    playChime();
    uint8_t k = 0;
    do k = upperCase(readWholeKey());
    while (k != key::enter && k != key::escape);
    if (k == key::enter) {
        restoreScreen(screenState.screenBuffer1);
        takeBackUnit();
        return false;
    }
    aborted = true;
    printerChannel.gaveUp = true;
    return true;
}

void printBlankLines(int count) {
    for (int i = 0; i < count; ++i) printText(lineEnd);
}

void printTitleFooter() {
    const PrinterDefinition& d = printCodes();
    std::string footer(13, ' ');
    footer.append(d.selectCondensed).append(productTitle).append("  v").append(productVersion);
    if (!d.selectCondensed.empty()) {
        printText(footer.append("   ").append(d.selectPica));
        return;
    }
    printLine(footer);
    printLine(d.cancelItalic);
}

std::string leaderDots(std::string_view name, int lastDot) {
    int count = lastDot - static_cast<int>(name.size()) + 1;
    return std::string(count > 0 ? static_cast<size_t>(count) : 0, '.');
}

}  // namespace ct
