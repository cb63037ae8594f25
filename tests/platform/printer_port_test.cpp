#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <fstream>

#include "platform/platform.h"
#include "platform/printer_port.h"
#include "print/printer_channel.h"
#include "support/harness.h"

namespace ct::test {
namespace {

bool sendLine(const std::string& text) {
    return sendUnit([&] { printLine(text); });
}

std::string contentsOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// PATH pointing at a folder with a stand-in "lp" script, restored afterwards.
class FakeSpooler {
public:
    FakeSpooler(const Harness& h, const std::string& script) : saved_(std::getenv("PATH") ? std::getenv("PATH") : "") {
        std::string bin = h.path("bin");
        mkdir(bin.c_str(), 0755);
        if (!script.empty()) {
            std::ofstream(bin + "/lp") << "#!/bin/sh\n" << script << "\n";
            chmod((bin + "/lp").c_str(), 0755);
        }
        setenv("PATH", (script.empty() ? bin : bin + ":/usr/bin:/bin").c_str(), 1);
    }
    ~FakeSpooler() { setenv("PATH", saved_.c_str(), 1); }

private:
    std::string saved_;
};

TEST(PrinterPort, FileDestinationAppendsEveryJob) {
    Harness h;
    h.machine.setPrinter(makePrinterPort("file:" + h.path("out.prn")));
    for (const char* text : {"ONE", "TWO"}) {
        openPrinter();
        sendLine(text);
        closePrinter();
    }
    EXPECT_EQ(contentsOf(h.path("out.prn")), "ONE\r\nTWO\r\n");
}

TEST(PrinterPort, UnwritableFileIsNotReady) {
    Harness h;
    h.press("Esc");
    h.machine.setPrinter(makePrinterPort("file:" + h.path("no/such/folder/out.prn")));
    openPrinter();
    EXPECT_TRUE(sendLine("X"));
    closePrinter();
    EXPECT_EQ(h.textAtKey(1, 38, 10, 25), "Your printer is not ready");
}

TEST(PrinterPort, CommandReceivesTheJob) {
    Harness h;
    h.machine.setPrinter(makePrinterPort("|cat > '" + h.path("piped.txt") + "'"));
    openPrinter();
    sendLine("PIPED");
    closePrinter();
    EXPECT_EQ(contentsOf(h.path("piped.txt")), "PIPED\r\n");
}

TEST(PrinterPort, CommandThatFailsIsAWriteFaultAndRetryRunsItAgain) {
    Harness h;
    // Keys typed while the printer works are swallowed: these come later.
    h.pause(1).press("Enter").pause(1).press("Esc");
    std::string count = h.path("runs");
    h.machine.setPrinter(makePrinterPort("|cat >/dev/null; echo x >> '" + count + "'; exit 3"));
    openPrinter();
    sendLine("JOB");
    closePrinter();
    EXPECT_EQ(h.textAtKey(1, 32, 10, 36), "Something is wrong with your printer");
    EXPECT_EQ(contentsOf(count), "x\nx\n");
}

TEST(PrinterPort, HungCommandCannotHangTheProgram) {
    Harness h;
    h.pause(600000).press("Esc");
    printerChannel.stallLimitMs = 300;
    h.machine.setPrinter(makePrinterPort("|sleep 30"));
    auto start = std::chrono::steady_clock::now();
    openPrinter();
    EXPECT_TRUE(sendLine(std::string(1 << 20, 'x')));
    closePrinter();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    EXPECT_EQ(h.textAtKey(1, 32, 10, 36), "Something is wrong with your printer");
}

TEST(PrinterPort, SpoolerGetsTheWholeJobWhenTheChannelCloses) {
    Harness h;
    FakeSpooler lp(h, "cat > '" + h.path("spooled.txt") + "'");
    h.machine.setPrinter(makePrinterPort(""));
    openPrinter();
    sendLine("SPOOLED");
    EXPECT_FALSE(h.fileExists("spooled.txt"));
    closePrinter();
    EXPECT_EQ(contentsOf(h.path("spooled.txt")), "SPOOLED\r\n");
}

struct SpoolerCase {
    const char* script;  // empty: no lp at all
};

class SpoolerNotReady : public ::testing::TestWithParam<SpoolerCase> {};

TEST_P(SpoolerNotReady, MissingOrRefusingSpoolerIsNotReady) {
    Harness h;
    h.pause(1).press("Esc");
    FakeSpooler lp(h, GetParam().script);
    h.machine.setPrinter(makePrinterPort(""));
    openPrinter();
    sendUnit([] { printLine("JOB"); });
    closePrinter();
    EXPECT_EQ(h.textAtKey(1, 38, 10, 25), "Your printer is not ready");
}

INSTANTIATE_TEST_SUITE_P(Spoolers, SpoolerNotReady,
                         ::testing::Values(SpoolerCase{""}, SpoolerCase{"echo 'lp: No default destination' >&2; exit 1"}));

TEST(PrinterPort, UnknownDestinationIsNeverReady) {
    auto port = makePrinterPort("officejet");
    EXPECT_EQ(port->open(), io::notReady);
}

}  // namespace
}  // namespace ct::test
