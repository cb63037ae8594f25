/*
 * Drives printing end to end through a Harness that plays queued key presses and records the
 * screen at each key taken. makePrinterPort builds the port from a destination string: "file:"
 * plus a path appends to that file, "|" plus a command pipes to a shell, an empty string hands the
 * job to lp found on PATH, and anything else is never ready. A report is printed as open, one or
 * more units, then close. A failure shows a dialog in which Enter retries and Esc gives up, and
 * the tests check the dialog's text, how many dialogs came up and the bytes that arrived.
 * FakeSpooler, SmallDisk and FifoRescue set up PATH, a small disk and a FIFO watchdog around these
 * runs.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <thread>

#include "platform/platform.h"
#include "platform/printer_port.h"
#include "print/printer.h"
#include "print/printer_channel.h"
#include "print/printer_definition.h"
#include "support/harness.h"

namespace ct::test {
namespace {

// sendUnit wraps one printed line so that a failure inside it can be retried; the tests expect
// true where Esc ended the job and false where the line was printed.
bool sendLine(Printer& printer, const std::string& text) {
    return sendUnit(printer, [&] { printLine(printer, text); });
}

// Reads the whole file as raw bytes; a file that cannot be opened gives an empty string.
std::string contentsOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// PATH pointing at a folder with a stand-in "lp" script, restored afterwards.
class FakeSpooler {
public:
    // With an empty script no lp is written and PATH holds only the empty bin folder, so lp cannot
    // be found at all; otherwise the system folders follow bin, so that commands such as cat
    // inside the script still run.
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

// Every job opens and closes the port, and the file is appended rather than truncated, so both
// lines remain, each ending in CR LF.
TEST(PrinterPort, FileDestinationAppendsEveryJob) {
    Harness h;
    Printer printer;
    h.machine.setPrinter(makePrinterPort("file:" + h.path("out.prn")));
    for (const char* text : {"ONE", "TWO"}) {
        openPrinter(printer);
        sendLine(printer, text);
        closePrinter(printer);
    }
    EXPECT_EQ(contentsOf(h.path("out.prn")), "ONE\r\nTWO\r\n");
}

TEST(PrinterPort, UnwritableFileIsNotReady) {
    Harness h;
    Printer printer;
    // Esc is queued first so that the not-ready dialog is dismissed; textAtKey(1, ...) reads the
    // screen as it stood when the first key was taken, here 25 characters from column 38 of row
    // 10.
    h.press("Esc");
    h.machine.setPrinter(makePrinterPort("file:" + h.path("no/such/folder/out.prn")));
    openPrinter(printer);
    EXPECT_TRUE(sendLine(printer, "X"));
    closePrinter(printer);
    EXPECT_EQ(h.textAtKey(1, 38, 10, 25), "Your printer is not ready");
}

TEST(PrinterPort, CommandReceivesTheJob) {
    Harness h;
    Printer printer;
    h.machine.setPrinter(makePrinterPort("|cat > '" + h.path("piped.txt") + "'"));
    openPrinter(printer);
    sendLine(printer, "PIPED");
    closePrinter(printer);
    EXPECT_EQ(contentsOf(h.path("piped.txt")), "PIPED\r\n");
}

TEST(PrinterPort, CommandThatFailsIsAWriteFaultAndRetryRunsItAgain) {
    Harness h;
    Printer printer;
    // Keys typed while the printer works are swallowed: these come later.
    h.pause(1).press("Enter").pause(1).press("Esc");
    std::string count = h.path("runs");
    // The command reads all its input, adds a line to runs and exits with status 3, so each run is
    // a write fault; Enter runs it once more, which gives two lines in runs, and Esc then gives
    // up.
    h.machine.setPrinter(makePrinterPort("|cat >/dev/null; echo x >> '" + count + "'; exit 3"));
    openPrinter(printer);
    sendLine(printer, "JOB");
    closePrinter(printer);
    EXPECT_EQ(h.textAtKey(1, 32, 10, 36), "Something is wrong with your printer");
    EXPECT_EQ(contentsOf(count), "x\nx\n");
}

// The command never reads, so a 1 MiB line fills the pipe; with stallLimitMs at 300 the stall
// becomes the write-fault dialog, and the ten-second bound shows the program did not wait for
// sleep 30.
TEST(PrinterPort, HungCommandCannotHangTheProgram) {
    Harness h;
    Printer printer;
    h.pause(600000).press("Esc");
    printer.channel.stallLimitMs = 300;
    h.machine.setPrinter(makePrinterPort("|sleep 30"));
    auto start = std::chrono::steady_clock::now();
    openPrinter(printer);
    EXPECT_TRUE(sendLine(printer, std::string(1 << 20, 'x')));
    closePrinter(printer);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    EXPECT_EQ(h.textAtKey(1, 32, 10, 36), "Something is wrong with your printer");
}

TEST(PrinterPort, SpoolerGetsTheWholeJobWhenTheChannelCloses) {
    Harness h;
    Printer printer;
    FakeSpooler lp(h, "cat > '" + h.path("spooled.txt") + "'");
    h.machine.setPrinter(makePrinterPort(""));
    openPrinter(printer);
    sendLine(printer, "SPOOLED");
    // lp runs only when the channel closes, so nothing has arrived after the line is sent.
    EXPECT_FALSE(h.fileExists("spooled.txt"));
    closePrinter(printer);
    EXPECT_EQ(contentsOf(h.path("spooled.txt")), "SPOOLED\r\n");
}

TEST(PrinterPort, SpoolerGetsAccentedNamesAsUtf8) {
    Harness h;
    Printer printer;
    FakeSpooler lp(h, "cat > '" + h.path("spooled.txt") + "'");
    h.machine.setPrinter(makePrinterPort(""));
    openPrinter(printer);
    // Code-page bytes reach the spooler as their UTF-8 glyphs, and the form feed passes through
    // unchanged.
    sendLine(printer, "M\x9ALLER, ZO\x89 \xC9\xCD\xBB");
    printText(printer, formFeed);
    closePrinter(printer);
    EXPECT_EQ(contentsOf(h.path("spooled.txt")), "M\u00dcLLER, ZO\u00eb \u2554\u2550\u2557\r\n\f");
}

struct SpoolerCase {
    const char* name;
    const char* script;  // empty: no lp at all
    const char* cause;   // as the PRINTER ERROR window shows it
    const char* wayOut;  // its first line
};

// The rows of the window from the message down, inside its frame.
std::vector<std::string> troubleRows(const Harness& h, int key) {
    std::vector<std::string> rows;
    for (int row = 8; row <= 12; ++row) {
        // Rows 8 to 12 of the window, 53 columns from column 14, each trimmed of padding on both
        // sides; an all-blank row becomes an empty string.
        std::string line = h.textAtKey(key, 14, row, 53);  // inside the frame
        size_t first = line.find_first_not_of(' '), last = line.find_last_not_of(' ');
        rows.push_back(first == std::string::npos ? "" : line.substr(first, last - first + 1));
    }
    return rows;
}

class SpoolerNotReady : public ::testing::TestWithParam<SpoolerCase> {};

TEST_P(SpoolerNotReady, TheWindowSaysWhyAndTheWayOut) {
    Harness h;
    Printer printer;
    h.pause(1).press("Esc");
    FakeSpooler lp(h, GetParam().script);
    h.machine.setPrinter(makePrinterPort(""));
    openPrinter(printer);
    sendUnit(printer, [&] { printLine(printer, "JOB"); });
    closePrinter(printer);
    const std::string printToAFile = "or print to a file: COURT_TALLY_PRINTER=file:PATH";
    // The window must list the message, the cause, a blank row, the first line of the way out and
    // the hint to print to a file.
    std::vector<std::string> expected = {"Your printer is not ready", GetParam().cause, "", GetParam().wayOut,
                                         printToAFile};
    EXPECT_EQ(troubleRows(h, 1), expected);
    // As wide as its longest line needs, centred, within the screen.
    EXPECT_EQ(h.textAtKey(1, 13, 5, 1), "\xC9");
    // The title starts at column 34 and is 13 characters wide, so it is centred on column 40; the
    // corner checks at columns 13 and 67 fix the frame's width.
    EXPECT_EQ(h.textAtKey(1, 40 - 6, 6, 13), "PRINTER ERROR");
    EXPECT_EQ(h.textAtKey(1, 67, 15, 1), "\xBC");
    EXPECT_EQ(h.textAtKey(1, 21, 14, 39), "  Press \x11\xBC when corrected      Esc-EXIT");
}

// lp is absent from PATH; lp prints two lines to stderr and fails, and only the first is shown; lp
// fails silently and its status is shown; lp prints characters the code page lacks and a tab, both
// shown as ?. The lambda names each instance after its case.
INSTANTIATE_TEST_SUITE_P(
    Spoolers, SpoolerNotReady,
    ::testing::Values(
        SpoolerCase{"NoLp", "", "The print spooler's command lp is not installed.",
                    "Install it (Debian package cups-client),"},
        SpoolerCase{"NoDefaultPrinter", "echo 'lp: Error - No default destination.' >&2; echo more >&2; exit 1",
                    "lp: Error - No default destination.", "Set a default printer: lpoptions -d NAME"},
        SpoolerCase{"SilentRefusal", "cat > /dev/null; exit 3", "lp refused the job without a word (status 3)",
                    "Set a default printer: lpoptions -d NAME"},
        // The user's language, in characters the screen may lack; a tab.
        SpoolerCase{"Localised", "printf 'lp: Fehler \\342\\200\\223 kein Standardziel f\\303\\274r\\tdich\\n' >&2; exit 1",
                    "lp: Fehler ? kein Standardziel f\x81r?dich", "Set a default printer: lpoptions -d NAME"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PrinterPort, UnknownDestinationIsNeverReady) {
    // A destination with neither prefix opens as notReady, without a Harness or a dialog.
    auto port = makePrinterPort("officejet");
    EXPECT_EQ(port->open(), io::notReady);
}

// A report of two units, the second large enough to fill any pipe.
const std::string headUnit = "HEAD";
// At 200 KiB a command that stops reading blocks the writer partway through the second unit.
const std::string bigUnit(200 * 1024, 'r');
// What every complete delivery must hold: both units, each line ending in CR LF.
const std::string wholeReport = headUnit + "\r\n" + bigUnit + "\r\n";

void printTwoUnits(Printer& printer) {
    openPrinter(printer);
    sendLine(printer, headUnit);
    sendLine(printer, bigUnit);
    closePrinter(printer);
}

struct FailingCommandCase {
    const char* name;
    const char* failure;  // what the command does while the marker file exists
};

class CommandThatFailsOnce : public ::testing::TestWithParam<FailingCommandCase> {};

// The dialog's Enter runs the command afresh on the whole report, once the
// cause (the marker file) is gone.
TEST_P(CommandThatFailsOnce, RetryGivesAFreshRunTheWholeReport) {
    Harness h;
    Printer printer;
    printer.channel.stallLimitMs = 200;
    h.pause(1).press("Enter").pause(1).press("Esc");
    std::string marker = h.path("marker");
    std::ofstream(marker) << "x";
    // onTakeKey runs as the program takes each key; removing the marker on the first, the Enter,
    // clears the fault before the retry runs.
    h.machine.onTakeKey = [&](size_t n) {
        if (n == 1) unlink(marker.c_str());
    };
    h.machine.setPrinter(makePrinterPort("|if [ -e '" + marker + "' ]; then " + GetParam().failure + "; fi; cat > '" +
                                         h.path("out") + "'"));
    printTwoUnits(printer);
    // One dialog only: the retry delivered everything, so the queued Esc was never taken.
    EXPECT_EQ(h.machine.screensAtKeys.size(), 1u);  // one dialog, then printed
    EXPECT_EQ(h.textAtKey(1, 32, 10, 36), "Something is wrong with your printer");
    // EXPECT_TRUE with == keeps a 200 KiB mismatch out of the failure message, which gives the
    // size instead.
    EXPECT_TRUE(contentsOf(h.path("out")) == wholeReport) << contentsOf(h.path("out")).size() << " bytes";
}

// Stalls reads 100 bytes and never reads again, which takes the stall limit to notice; DiesPartway
// reads 100 bytes and exits. Either way the retry must start a fresh run that gets the report from
// its first byte.
INSTANTIATE_TEST_SUITE_P(Commands, CommandThatFailsOnce,
                         ::testing::Values(FailingCommandCase{"Stalls", "head -c 100 >/dev/null; exec sleep 60"},
                                           FailingCommandCase{"DiesPartway", "head -c 100 >/dev/null; exit 1"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The same retry through lp: a stalled spooler is shown as not ready, and the fresh run must still
// get the whole report.
TEST(PrinterPort, SpoolerThatStallsIsGivenTheWholeJobAgain) {
    Harness h;
    Printer printer;
    printer.channel.stallLimitMs = 200;
    h.pause(1).press("Enter").pause(1).press("Esc");
    std::string marker = h.path("marker");
    std::ofstream(marker) << "x";
    h.machine.onTakeKey = [&](size_t n) {
        if (n == 1) unlink(marker.c_str());
    };
    FakeSpooler lp(h, "if [ -e '" + marker + "' ]; then exec sleep 60; fi; cat > '" + h.path("spooled") + "'");
    h.machine.setPrinter(makePrinterPort(""));
    printTwoUnits(printer);
    EXPECT_EQ(h.machine.screensAtKeys.size(), 1u);
    EXPECT_EQ(h.textAtKey(1, 38, 10, 25), "Your printer is not ready");
    EXPECT_TRUE(contentsOf(h.path("spooled")) == wholeReport) << contentsOf(h.path("spooled")).size() << " bytes";
}

// A tmpfs of its own, so that the disk can be filled and freed.
class SmallDisk {
public:
    SmallDisk(const std::string& folder, const char* size) : folder_(folder) {
        mkdir(folder_.c_str(), 0755);
        // Mounting needs root; on failure mounted stays false and the strerror text is kept for
        // the assertion message.
        mounted_ = mount("tmpfs", folder_.c_str(), "tmpfs", 0, size) == 0;
        if (!mounted_) error_ = std::strerror(errno);
    }
    ~SmallDisk() {
        // MNT_DETACH unmounts even while files in it are still open.
        if (mounted_) umount2(folder_.c_str(), MNT_DETACH);
    }
    bool mounted() const { return mounted_; }
    std::string error() const { return error_; }
    // Fills the disk until only about `room` bytes are free.
    void fillLeaving(size_t room) {
        // Writes 4 KiB blocks until a write comes up short on the full disk, then shortens the
        // filler by room bytes, which frees about that much.
        int fd = ::open((folder_ + "/filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        std::string block(4096, 'f');
        while (::write(fd, block.data(), block.size()) == static_cast<ssize_t>(block.size())) {
        }
        ::close(fd);
        truncate((folder_ + "/filler").c_str(), static_cast<off_t>(fileSize("filler") - room));
    }
    void free() { unlink((folder_ + "/filler").c_str()); }

private:
    size_t fileSize(const std::string& name) const {
        struct stat st {};
        stat((folder_ + "/" + name).c_str(), &st);
        return static_cast<size_t>(st.st_size);
    }
    std::string folder_;
    bool mounted_ = false;
    std::string error_;
};

// The file already holds an earlier line, and 16 KiB of room runs out inside the 200 KiB unit.
// Enter frees the filler and retries, and the file must then hold the earlier line followed by the
// whole report exactly once, with nothing left from the failed try.
TEST(PrinterPort, FullDiskLosesNothingAndTheRetryCompletesTheFile) {
    Harness h;
    Printer printer;
    SmallDisk disk(h.path("disk"), "size=1m");
    ASSERT_TRUE(disk.mounted()) << "tests run as root to mount a small tmpfs: " << disk.error();
    disk.fillLeaving(16 * 1024);
    h.pause(1).press("Enter").pause(1).press("Esc");
    h.machine.onTakeKey = [&](size_t n) {
        if (n == 1) disk.free();
    };
    std::string out = h.path("disk/out.prn");
    std::ofstream(out) << "EARLIER\r\n";
    h.machine.setPrinter(makePrinterPort("file:" + out));
    printTwoUnits(printer);
    EXPECT_EQ(h.machine.screensAtKeys.size(), 1u);
    EXPECT_EQ(h.textAtKey(1, 32, 10, 36), "Something is wrong with your printer");
    EXPECT_TRUE(contentsOf(out) == "EARLIER\r\n" + wholeReport) << contentsOf(out).size() << " bytes";
}

TEST(PrinterPort, DeviceThatIsAlwaysFullIsNeverReportedAsPrinted) {
    Harness h;
    Printer printer;
    h.pause(1).press("Enter").pause(1).press("Esc");
    // /dev/full fails every write, so the Enter retry meets the same fault and brings a second
    // dialog; the job ends with Esc and is never reported as printed.
    h.machine.setPrinter(makePrinterPort("file:/dev/full"));
    openPrinter(printer);
    sendLine(printer, "JOB");
    closePrinter(printer);
    ASSERT_EQ(h.machine.screensAtKeys.size(), 2u);  // Enter met the same fault again
    EXPECT_EQ(h.textAtKey(2, 32, 10, 36), "Something is wrong with your printer");
}

// Opens the FIFO's reading end after a while, should the program be stuck in
// an open that waits for one; the test then fails rather than hangs.
class FifoRescue {
public:
    // Waits up to 1000 times 10 ms for the test to finish; otherwise it opens the read end without
    // blocking, so that a writer stuck opening the FIFO can return, and keeps it open until the
    // destructor, which then fails the test.
    explicit FifoRescue(std::string fifo)
        : thread_([this, fifo] {
              for (int i = 0; i < 1000 && !done_; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
              if (done_) return;
              rescued_ = true;
              int fd = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
              while (!done_) std::this_thread::sleep_for(std::chrono::milliseconds(10));
              if (fd >= 0) ::close(fd);
          }) {}
    ~FifoRescue() {
        // done_ is set before the join so that the thread leaves whichever wait loop it is in.
        done_ = true;
        thread_.join();
        EXPECT_FALSE(rescued_) << "the program waited in the open for a reader";
    }

private:
    std::atomic<bool> done_{false};
    std::atomic<bool> rescued_{false};
    std::thread thread_;
};

// No reader ever opens the FIFO; the port must not block in open, so the not-ready dialog appears
// and Esc aborts the job.
TEST(PrinterPort, FifoWithoutReaderLeavesEscLive) {
    Harness h;
    Printer printer;
    std::string fifo = h.path("fifo");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    h.press("Esc");
    h.machine.setPrinter(makePrinterPort("file:" + fifo));
    FifoRescue rescue(fifo);
    openPrinter(printer);
    EXPECT_TRUE(sendLine(printer, "JOB"));
    closePrinter(printer);
    EXPECT_NE(h.row(13).find("Printing aborted..."), std::string::npos);
}

TEST(PrinterPort, FifoWhoseReaderComesLateIsNotReadyThenPrints) {
    Harness h;
    Printer printer;
    printer.channel.stallLimitMs = 200;
    std::string fifo = h.path("fifo");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    h.pause(1).press("Enter");
    std::string received;
    std::thread reader;
    // Taking the first key, the Enter, starts a reader, and the retry then delivers the line to
    // it, so sendLine returns false because the job printed.
    h.machine.onTakeKey = [&](size_t n) {
        if (n == 1) reader = std::thread([&] { received = contentsOf(fifo); });
    };
    h.machine.setPrinter(makePrinterPort("file:" + fifo));
    FifoRescue rescue(fifo);
    openPrinter(printer);
    EXPECT_FALSE(sendLine(printer, "JOB"));
    closePrinter(printer);
    // The reader thread exists only if the first key was taken, hence the joinable check.
    if (reader.joinable()) reader.join();
    EXPECT_EQ(h.textAtKey(1, 38, 10, 25), "Your printer is not ready");
    EXPECT_EQ(received, "JOB\r\n");
}

struct CodesCase {
    const char* name;
    const char* destination;  // before the output file's path; empty for the spooler
    bool codes;               // the destination gets the control strings
};

class ControlCodes : public ::testing::TestWithParam<CodesCase> {};

TEST_P(ControlCodes, OnlyTheSpoolerGetsTheReportWithoutThem) {
    Harness h;
    Printer printer;
    std::string out = h.path("out");
    FakeSpooler lp(h, "cat > '" + out + "'");
    std::string destination = GetParam().destination;
    // A command destination quotes the path for the shell, and a file destination takes it as it
    // stands.
    std::string target = destination.starts_with("|") ? "'" + out + "'" : out;
    h.machine.setPrinter(makePrinterPort(destination.empty() ? "" : destination + target));
    // Each control string is given as a visible marker, so the output shows where a string was or
    // was not sent.
    printer.definition = {"<I>", "<i>", "<E>", "<e>", "<P>", "<C>"};
    openPrinter(printer);
    printTitleFooter(printer);
    closePrinter(printer);
    std::string title = std::string(13, ' ') + " THE COURT-TALLY SERIES -- Volume 2 (Volleyball)  v1.0";
    // With codes the output carries the markers around the title; without them it is the plain
    // title followed by two CR LF line endings.
    EXPECT_EQ(contentsOf(out), GetParam().codes ? std::string(13, ' ') + "<C>" + title.substr(13) + "   <P>" : title + "\r\n\r\n");
}

INSTANTIATE_TEST_SUITE_P(Destinations, ControlCodes,
                         ::testing::Values(CodesCase{"Spooler", "", false}, CodesCase{"Command", "|cat > ", true},
                                           CodesCase{"File", "file:", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PrinterPort, EscBeforeTheSpoolerHasTheJobPrintsNothing) {
    Harness h;
    Printer printer;
    std::string runs = h.path("runs");
    FakeSpooler lp(h, "cat > /dev/null; echo x >> '" + runs + "'");
    h.machine.setPrinter(makePrinterPort(""));
    openPrinter(printer);
    sendLine(printer, "PAGE");
    h.press("Esc");
    // Esc is pressed after the page is sent but before close: checkPrintAbort sees it, close never
    // starts lp, and so the runs file is never written.
    EXPECT_TRUE(checkPrintAbort(printer));
    closePrinter(printer);
    EXPECT_FALSE(h.fileExists("runs"));
    EXPECT_NE(h.row(13).find("Printing aborted..."), std::string::npos);
}

}  // namespace
}  // namespace ct::test
