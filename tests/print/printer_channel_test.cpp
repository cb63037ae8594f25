#include <gtest/gtest.h>

#include "print/printer_channel.h"
#include "print/printed_records.h"
#include "screen/video.h"
#include "print_support.h"

namespace ct::test {
namespace {

// Sends one line as a unit, as the reports do; true when aborted.
bool sendLine(const std::string& text) {
    return sendUnit([&] { printLine(text); });
}

struct ErrorCase {
    int code;
    const char* message;
};

class PrinterErrorDialog : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(PrinterErrorDialog, ShowsTheMessageAndEnterResendsTheSameUnit) {
    Harness h;
    h.press("x").press("Enter");  // other keys are ignored
    h.machine.paper.failNext(PrinterOp::write, GetParam().code, 3);  // the first write of SECOND
    openPrinter();
    EXPECT_FALSE(sendLine("FIRST"));
    EXPECT_FALSE(sendLine("SECOND"));
    closePrinter();
    ASSERT_EQ(h.machine.paper.jobs.size(), 1u);
    EXPECT_EQ(h.machine.paper.jobs[0], "FIRST\r\nSECOND\r\n");
    EXPECT_EQ(h.textAtKey(1, 44, 6, 13), "PRINTER ERROR");
    std::string message = GetParam().message;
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

TEST(PrinterChannel, ALongCauseIsCutToTheWidestWindowTheScreenHolds) {
    Harness h;
    h.press("Esc");
    h.machine.paper.said = {std::string(100, 'x'), {"first way out", "second way out"}};
    h.machine.paper.failNext(PrinterOp::open, 152);
    openPrinter();
    EXPECT_TRUE(sendLine("FIRST"));
    closePrinter();
    EXPECT_EQ(h.textAtKey(1, 3, 5, 1), "\xC9");
    EXPECT_EQ(h.textAtKey(1, 77, 15, 1), "\xBC");
    EXPECT_EQ(h.textAtKey(1, 4, 9, 73), " " + std::string(70, 'x') + "  ");
    EXPECT_EQ(h.textAtKey(1, 28, 8, 25), "Your printer is not ready");
    EXPECT_EQ(h.textAtKey(1, 34, 11, 13), "first way out");
    EXPECT_EQ(h.textAtKey(1, 33, 12, 14), "second way out");
}

TEST(PrinterChannel, EscInTheDialogAbortsAndNothingMoreIsPrinted) {
    Harness h;
    h.press("Esc");
    h.machine.paper.failNext(PrinterOp::write, 152, 3);
    openPrinter();
    EXPECT_FALSE(sendLine("FIRST"));
    EXPECT_TRUE(sendLine("SECOND"));
    printText("LATER");
    closePrinter();
    EXPECT_TRUE(h.machine.paper.jobs.empty());
    EXPECT_EQ(h.machine.paper.cancels, 1);
}

TEST(PrinterChannel, PrinterThatCannotBeOpenedIsReportedAndRetried) {
    Harness h;
    h.press("Enter");
    h.machine.paper.failNext(PrinterOp::open, 152);
    openPrinter();
    EXPECT_FALSE(sendLine("ONLY"));
    closePrinter();
    EXPECT_EQ(h.textAtKey(1, 38, 10, 25), "Your printer is not ready");
    ASSERT_EQ(h.machine.paper.jobs.size(), 1u);
    EXPECT_EQ(h.machine.paper.jobs[0], "ONLY\r\n");
}

TEST(PrinterChannel, FailureAtTheEndOfTheJobIsReportedAndTheJobSentAgain) {
    Harness h;
    h.press("Enter");
    h.machine.paper.failNext(PrinterOp::close, 152);
    openPrinter();
    sendLine("JOB");
    closePrinter();
    EXPECT_EQ(h.machine.screensAtKeys.size(), 1u);
    ASSERT_EQ(h.machine.paper.jobs.size(), 1u);
    EXPECT_EQ(h.machine.paper.jobs[0], "JOB\r\n");
}

TEST(PrinterChannel, FailureAtTheEndLeftWithEscDropsTheJobAndTakesTheDialogAway) {
    Harness h;
    h.press("Esc");
    h.machine.paper.failNext(PrinterOp::close, 160);
    openPrinter();
    sendLine("JOB");
    ScreenBufferSnapshot before(h);
    closePrinter();
    EXPECT_TRUE(h.machine.paper.jobs.empty());
    EXPECT_TRUE(before.equals(h.machine.video().cells));
}

TEST(PrinterChannel, EscAbortPrintsTheAbortLineAndAFormFeedAndOtherKeysAreSwallowed) {
    Harness h;
    h.press("a");
    openPrinter();
    sendLine("LINE");
    EXPECT_FALSE(checkPrintAbort());
    EXPECT_EQ(h.machine.pendingKeys(), 0u);
    h.press("Esc");
    EXPECT_TRUE(checkPrintAbort());
    closePrinter();
    ASSERT_EQ(h.machine.paper.jobs.size(), 1u);
    EXPECT_EQ(h.machine.paper.jobs[0], "LINE\r\n\r\n----- Printing aborted by user -----\r\n\f");
    EXPECT_NE(h.row(13).find("Printing aborted..."), std::string::npos);
}

TEST(PrinterChannel, SlowPrinterStaysResponsiveToEsc) {
    Harness h;
    h.pause(2000).press("Esc");
    h.machine.paper.standStill(600000);
    openPrinter();
    int64_t start = h.machine.elapsed();
    EXPECT_TRUE(sendLine("STUCK"));
    EXPECT_LT(h.machine.elapsed() - start, 3000);
    EXPECT_TRUE(checkPrintAbort());
    closePrinter();
    EXPECT_TRUE(h.machine.paper.jobs.empty());
    EXPECT_NE(h.row(13).find("Printing aborted..."), std::string::npos);
}

TEST(PrinterChannel, PrinterThatStandsStillPastTheLimitFails) {
    Harness h;
    printerChannel.stallLimitMs = 5000;
    h.pause(10000).press("Esc");  // leaves the dialog
    h.machine.paper.standStill(600000);
    openPrinter();
    EXPECT_TRUE(sendLine("STUCK"));
    EXPECT_GE(h.machine.elapsed(), 5000);
    EXPECT_LT(h.machine.elapsed(), 11000);
    EXPECT_EQ(h.textAtKey(1, 32, 10, 36), "Something is wrong with your printer");
}

TEST(PrinterChannel, SlowSpoolerAtTheEndOfTheJobCanBeLeftWithEsc) {
    Harness h;
    h.pause(1000).press("Esc");
    openPrinter();
    sendLine("JOB");
    h.machine.paper.standStill(600000);
    closePrinter();
    EXPECT_TRUE(h.machine.paper.jobs.empty());
}

TEST(PrinterChannel, TitleFooterInItsTwoForms) {
    Harness h;
    openPrinter();
    printTitleFooter();
    printerDefinition = codedPrinter();
    printTitleFooter();
    closePrinter();
    const std::string title = " THE COURT-TALLY SERIES -- Volume 2 (Volleyball)  v1.0";
    ASSERT_EQ(h.machine.paper.jobs.size(), 1u);
    EXPECT_EQ(h.machine.paper.jobs[0], std::string(13, ' ') + title + "\r\n\r\n" + std::string(13, ' ') + "<C>" +
                                           title + "   <P>");
}

TEST(PrinterChannel, BlankLinesAndStatusWindow) {
    Harness h;
    showPrintStatus("Printing Roster...");
    EXPECT_EQ(h.text(26, 9, 12), "PRINT STATUS");
    EXPECT_EQ(h.text(23, 13, 18), "Printing Roster...");
    EXPECT_EQ(h.text(16, 17, 33), "\xBA       Esc-Abort printing      \xBA");
    EXPECT_EQ(h.ch(16, 8), 0xC9);
    EXPECT_EQ(h.ch(48, 18), 0xBC);
    EXPECT_EQ(h.ch(16, 10), 0xCC);
    EXPECT_EQ(h.attr(20, 17), testSlotBytes[0]);
    openPrinter();
    printBlankLines(0);
    printBlankLines(3);
    closePrinter();
    ASSERT_EQ(h.machine.paper.jobs.size(), 1u);
    EXPECT_EQ(h.machine.paper.jobs[0], "\r\n\r\n\r\n");
}

TEST(PrinterChannel, ReportLeftWithEscFromTheDialogIsNotDelivered) {
    Harness h;
    writeSetup(h);
    writeRoster(h, {{"0001", "SMITH"}, {"0002", "JONES"}});
    h.press("Esc");
    h.machine.paper.failNext(PrinterOp::write, 159, 1);
    printRoster();
    EXPECT_TRUE(h.machine.paper.jobs.empty());
    EXPECT_EQ(h.textAtKey(1, 36, 10, 28), "Your printer is out of paper");
}

}  // namespace
}  // namespace ct::test
