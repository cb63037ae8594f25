/*
 * Drives the printer channel against the harness's simulated paper device, which can be told to
 * fail an open, write or close with a code, or to stand still for a given time. Each test checks
 * what the paper received as finished jobs and what the error dialog or status window put on
 * screen. Keys are queued on the Harness before the code that reads them runs. textAtKey(n,
 * column, row, length) reads the screen as it stood when key n was read, so a dialog can still be
 * checked after the call returns. Every test closes the printer before it looks at paper.jobs.
 */
#include <gtest/gtest.h>

#include "print/printer.h"
#include "print/printer_channel.h"
#include "print/printed_records.h"
#include "screen/video.h"
#include "print_support.h"

namespace ct::test {
namespace {

// Sends one line as a unit, as the reports do; true when aborted.
bool sendLine(Printer& printer, const std::string& text) {
    // The whole line is one unit: when a write inside it fails and Enter is pressed, the unit is
    // sent again, and the first test shows the line still reaches the job only once.
    return sendUnit(printer, [&] { printLine(printer, text); });
}

// Pairs a failure code given to the paper device with the message the dialog must show for it.
struct ErrorCase {
    int code;
    const char* message;
};

class PrinterErrorDialog : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(PrinterErrorDialog, ShowsTheMessageAndEnterResendsTheSameUnit) {
    Harness h;
    Printer printer;
    h.press("x").press("Enter");  // other keys are ignored
    h.machine.paper.failNext(PrinterOp::write, GetParam().code, 3);  // the first write of SECOND
    openPrinter(printer);
    EXPECT_FALSE(sendLine(printer, "FIRST"));
    EXPECT_FALSE(sendLine(printer, "SECOND"));
    closePrinter(printer);
    // SECOND appears once although its first write failed, so the retry neither lost nor doubled
    // text, and both units stay in one job.
    ASSERT_EQ(h.machine.paper.jobs.size(), 1u);
    EXPECT_EQ(h.machine.paper.jobs[0], "FIRST\r\nSECOND\r\n");
    EXPECT_EQ(h.textAtKey(1, 44, 6, 13), "PRINTER ERROR");
    std::string message = GetParam().message;
    // The message is centred on column 50 and starts at 50 minus half its length: the 25-character
    // not-ready text starts at 38, and the 36-character text at 32.
    EXPECT_EQ(h.textAtKey(1, 50 - static_cast<int>(message.size()) / 2, 10, static_cast<int>(message.size())), message);
    EXPECT_EQ(h.textAtKey(1, 29, 5, 1), "\xC9");
    EXPECT_EQ(h.textAtKey(1, 71, 15, 1), "\xBC");
    EXPECT_EQ(h.textAtKey(1, 31, 14, 39), "  Press \x11\xBC when corrected      Esc-EXIT");
    EXPECT_EQ(h.tones().size(), 3u);  // the chime
}

INSTANTIATE_TEST_SUITE_P(Codes, PrinterErrorDialog,
                         ::testing::Values(ErrorCase{152, "Your printer is not ready"},
                                           ErrorCase{159, "Your printer is out of paper"},
                                           ErrorCase{160, "Something is wrong with your printer"}));

// A cause longer than the normal window widens the window to columns 3 to 77, which moves the
// centre from 50 to 40.
TEST(PrinterChannel, ALongCauseIsCutToTheWidestWindowTheScreenHolds) {
    Harness h;
    Printer printer;
    h.press("Esc");
    h.machine.paper.said = {std::string(100, 'x'), {"first way out", "second way out"}};
    h.machine.paper.failNext(PrinterOp::open, 152);
    openPrinter(printer);
    EXPECT_TRUE(sendLine(printer, "FIRST"));
    closePrinter(printer);
    EXPECT_EQ(h.textAtKey(1, 3, 5, 1), "\xC9");
    EXPECT_EQ(h.textAtKey(1, 77, 15, 1), "\xBC");
    // The cause is cut to 70 characters, with one blank before it and two after, which fills the
    // 73 columns checked.
    EXPECT_EQ(h.textAtKey(1, 4, 9, 73), " " + std::string(70, 'x') + "  ");
    // Centred on 40: 25 characters start at 40 - 12 = 28, and the way-out lines of 13 and 14
    // characters start at 34 and 33.
    EXPECT_EQ(h.textAtKey(1, 28, 8, 25), "Your printer is not ready");
    EXPECT_EQ(h.textAtKey(1, 34, 11, 13), "first way out");
    EXPECT_EQ(h.textAtKey(1, 33, 12, 14), "second way out");
}

TEST(PrinterChannel, EscInTheDialogAbortsAndNothingMoreIsPrinted) {
    Harness h;
    Printer printer;
    h.press("Esc");
    h.machine.paper.failNext(PrinterOp::write, 152, 3);
    openPrinter(printer);
    EXPECT_FALSE(sendLine(printer, "FIRST"));
    // Esc in the dialog raised by SECOND's failing write makes this call report an abort, and
    // printText afterwards adds nothing.
    EXPECT_TRUE(sendLine(printer, "SECOND"));
    printText(printer, "LATER");
    closePrinter(printer);
    // The job is cancelled once and never delivered, so even FIRST, which was already sent, does
    // not reach the paper.
    EXPECT_TRUE(h.machine.paper.jobs.empty());
    EXPECT_EQ(h.machine.paper.cancels, 1);
}

TEST(PrinterChannel, PrinterThatCannotBeOpenedIsReportedAndRetried) {
    Harness h;
    Printer printer;
    h.press("Enter");
    h.machine.paper.failNext(PrinterOp::open, 152);
    openPrinter(printer);
    EXPECT_FALSE(sendLine(printer, "ONLY"));
    closePrinter(printer);
    EXPECT_EQ(h.textAtKey(1, 38, 10, 25), "Your printer is not ready");
    ASSERT_EQ(h.machine.paper.jobs.size(), 1u);
    EXPECT_EQ(h.machine.paper.jobs[0], "ONLY\r\n");
}

TEST(PrinterChannel, FailureAtTheEndOfTheJobIsReportedAndTheJobSentAgain) {
    Harness h;
    Printer printer;
    h.press("Enter");
    h.machine.paper.failNext(PrinterOp::close, 152);
    openPrinter(printer);
    sendLine(printer, "JOB");
    closePrinter(printer);
    // Only one screen was captured at a key, so the close failure raised exactly one dialog before
    // the job went out again.
    EXPECT_EQ(h.machine.screensAtKeys.size(), 1u);
    ASSERT_EQ(h.machine.paper.jobs.size(), 1u);
    EXPECT_EQ(h.machine.paper.jobs[0], "JOB\r\n");
}

TEST(PrinterChannel, FailureAtTheEndLeftWithEscDropsTheJobAndTakesTheDialogAway) {
    Harness h;
    Printer printer;
    h.press("Esc");
    h.machine.paper.failNext(PrinterOp::close, 160);
    openPrinter(printer);
    sendLine(printer, "JOB");
    // Every screen cell is recorded before the failing close and compared afterwards, to show the
    // dialog's area was put back.
    ScreenBufferSnapshot before(h);
    closePrinter(printer);
    EXPECT_TRUE(h.machine.paper.jobs.empty());
    EXPECT_TRUE(before.equals(h.machine.video().cells));
}

TEST(PrinterChannel, EscAbortPrintsTheAbortLineAndAFormFeedAndOtherKeysAreSwallowed) {
    Harness h;
    Printer printer;
    h.press("a");
    openPrinter(printer);
    sendLine(printer, "LINE");
    // The pending non-Esc key is consumed and no abort is reported.
    EXPECT_FALSE(checkPrintAbort(printer));
    EXPECT_EQ(h.machine.pendingKeys(), 0u);
    h.press("Esc");
    EXPECT_TRUE(checkPrintAbort(printer));
    closePrinter(printer);
    ASSERT_EQ(h.machine.paper.jobs.size(), 1u);
    // An abort appends a blank line, the abort line and a form feed to what was already sent, and
    // unlike Esc in the dialog, the job is still delivered at close.
    EXPECT_EQ(h.machine.paper.jobs[0], "LINE\r\n\r\n----- Printing aborted by user -----\r\n\f");
    EXPECT_NE(h.row(13).find("Printing aborted..."), std::string::npos);
}

TEST(PrinterChannel, SlowPrinterStaysResponsiveToEsc) {
    Harness h;
    Printer printer;
    h.pause(2000).press("Esc");
    h.machine.paper.standStill(600000);
    openPrinter(printer);
    int64_t start = h.machine.elapsed();
    EXPECT_TRUE(sendLine(printer, "STUCK"));
    // The send ended under 3000 ms after it began, so the Esc at 2000 ms was noticed while the
    // device stood still; the later check still reports the abort.
    EXPECT_LT(h.machine.elapsed() - start, 3000);
    EXPECT_TRUE(checkPrintAbort(printer));
    closePrinter(printer);
    EXPECT_TRUE(h.machine.paper.jobs.empty());
    EXPECT_NE(h.row(13).find("Printing aborted..."), std::string::npos);
}

TEST(PrinterChannel, PrinterThatStandsStillPastTheLimitFails) {
    Harness h;
    Printer printer;
    printer.channel.stallLimitMs = 5000;
    h.pause(10000).press("Esc");  // leaves the dialog
    h.machine.paper.standStill(600000);
    openPrinter(printer);
    EXPECT_TRUE(sendLine(printer, "STUCK"));
    // The failure came after the 5000 ms limit and before the Esc at 10000 ms plus slack, showing
    // the message paired with code 160.
    EXPECT_GE(h.machine.elapsed(), 5000);
    EXPECT_LT(h.machine.elapsed(), 11000);
    EXPECT_EQ(h.textAtKey(1, 32, 10, 36), "Something is wrong with your printer");
}

TEST(PrinterChannel, SlowSpoolerAtTheEndOfTheJobCanBeLeftWithEsc) {
    Harness h;
    Printer printer;
    h.pause(1000).press("Esc");
    openPrinter(printer);
    sendLine(printer, "JOB");
    // The stall starts only after the unit was sent, so it falls in closePrinter; Esc at 1000 ms
    // leaves the close and drops the job.
    h.machine.paper.standStill(600000);
    closePrinter(printer);
    EXPECT_TRUE(h.machine.paper.jobs.empty());
}

TEST(PrinterChannel, TitleFooterInItsTwoForms) {
    Harness h;
    Printer printer;
    openPrinter(printer);
    printTitleFooter(printer);
    printer.definition = codedPrinter();
    printTitleFooter(printer);
    closePrinter(printer);
    const std::string title = " THE COURT-TALLY SERIES -- Volume 2 (Volleyball)  v1.0";
    ASSERT_EQ(h.machine.paper.jobs.size(), 1u);
    // Both forms indent by 13 blanks; the plain form ends with two CR-LF pairs, while the
    // codedPrinter() form puts its codes around the title and ends right after them.
    EXPECT_EQ(h.machine.paper.jobs[0], std::string(13, ' ') + title + "\r\n\r\n" + std::string(13, ' ') + "<C>" +
                                           title + "   <P>");
}

TEST(PrinterChannel, BlankLinesAndStatusWindow) {
    Harness h;
    Printer printer;
    // No printer is open for the window; text(column, row, length) reads the live screen, not a
    // key snapshot.
    showPrintStatus("Printing Roster...");
    EXPECT_EQ(h.text(26, 9, 12), "PRINT STATUS");
    EXPECT_EQ(h.text(23, 13, 18), "Printing Roster...");
    EXPECT_EQ(h.text(16, 17, 33), "\xBA       Esc-Abort printing      \xBA");
    EXPECT_EQ(h.ch(16, 8), 0xC9);
    EXPECT_EQ(h.ch(48, 18), 0xBC);
    EXPECT_EQ(h.ch(16, 10), 0xCC);
    EXPECT_EQ(h.attr(20, 17), testSlotBytes[0]);
    openPrinter(printer);
    // A count of zero writes nothing, so the job holds only the three CR-LF pairs.
    printBlankLines(printer, 0);
    printBlankLines(printer, 3);
    closePrinter(printer);
    ASSERT_EQ(h.machine.paper.jobs.size(), 1u);
    EXPECT_EQ(h.machine.paper.jobs[0], "\r\n\r\n\r\n");
}

TEST(PrinterChannel, ReportLeftWithEscFromTheDialogIsNotDelivered) {
    Harness h;
    Printer printer;
    Team& team = h.team;
    writeSetup(h);
    writeRoster(h, {{"0001", "SMITH"}, {"0002", "JONES"}});
    h.press("Esc");
    h.machine.paper.failNext(PrinterOp::write, 159, 1);
    printRoster(team, printer);
    EXPECT_TRUE(h.machine.paper.jobs.empty());
    // The first write of the roster fails with 159 and Esc is pressed, so none of the report is
    // delivered; 36 is 50 minus half of the 28-character message.
    EXPECT_EQ(h.textAtKey(1, 36, 10, 28), "Your printer is out of paper");
}

}  // namespace
}  // namespace ct::test
