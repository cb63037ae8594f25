// Printing from the real program in a real terminal: to a file, and through
// a CUPS spooler of the test's own with a PDF printer, as a coach prints.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "support/tmux.h"

// Declared here so that posix_spawn can hand cupsd the environment this test runs in.
extern char** environ;

namespace ct::test {
namespace {

namespace fs = std::filesystem;
// Every program the tests start is found in this folder of built programs.
const std::string binaryDir = CT_BINARY_DIR;

// A file that cannot be opened reads as an empty string, so polls that call this before a file
// exists simply see nothing yet.
std::string contentsOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// From the title screen to the MAIN MENU.
void startProgram(Tmux& t) {
    // A failed ASSERT in this void helper ends only the helper; a caller that must stop afterwards
    // has to check HasFatalFailure.
    ASSERT_TRUE(t.waitFor("Version 1.0")) << t.screenText();
    t.sendKeys({"Space"});
    ASSERT_TRUE(t.waitFor("MAIN MENU")) << t.screenText();
}

class PrintE2e : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp rewrites the six trailing X characters in place, so the pattern must be a
        // writable array.
        char pattern[] = "/tmp/court-tally-print-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
        std::string out;
        // The demo team supplies the players the checks below look for, such as ADAMS, KELLY with
        // ID 0001 and JONES, ALLY with ID 0010, and the name WESTVIEW in the report heading.
        ASSERT_EQ(runProgram({binaryDir + "/court-tally-init", "--season", "92", "--team", "WESTVIEW", "--demo", folder},
                             &out),
                  0)
            << out;
    }
    // Also removes any output a test wrote into the folder, such as roster.prn.
    void TearDown() override { fs::remove_all(folder); }

    // From the title screen to the PRINTER MENU, then the item `downs` lines below the first.
    static void printFromMenu(Tmux& t, int downs) {
        // Up then Enter at the MAIN MENU is the key path to the PRINTER MENU.
        t.sendKeys({"Up", "Enter"});
        ASSERT_TRUE(t.waitFor("PRINTER MENU")) << t.screenText();
        // The item is counted from the top of the PRINTER MENU: 5 reaches Print Roster and 0 Print
        // Year-to-Date Records.
        for (int i = 0; i < downs; ++i) t.sendKeys({"Down"});
        t.sendKeys({"Enter"});
    }
    std::string folder;
};

TEST_F(PrintE2e, RosterOfTheDemoTeamPrintsToAFile) {
    // Kept inside the data folder, so TearDown removes it with the rest.
    std::string out = folder + "/roster.prn";
    // The shell prints the exit status, then sleeps so that the pane, and the program's last
    // screen, stay readable; the "file:" prefix sends the printout to the named file.
    Tmux t(80, 25, binaryDir + "/court-tally; echo \"exit=$?\"; exec sleep 60", folder,
           {{"TERM", preferredTerm()}, {"LANG", "C.UTF-8"}, {"COURT_TALLY_PRINTER", "file:" + out}});
    startProgram(t);
    printFromMenu(t, 5);
    // A form feed ends the printed page, so its arrival shows the report has been written; the
    // poll gives up after 20000 ms.
    ASSERT_TRUE(eventually([&] { return contentsOf(out).find('\f') != std::string::npos; }, 20000)) << t.screenText();
    ASSERT_TRUE(t.waitFor("PRINTER MENU", "PRINT STATUS")) << t.screenText();
    t.sendKeys({"Escape"});
    ASSERT_TRUE(t.waitFor("MAIN MENU"));
    t.sendKeys({"Escape"});
    ASSERT_TRUE(t.waitFor("exit=0")) << t.screenText();
    std::string text = contentsOf(out);
    // 36 spaces, the 8 letters of WESTVIEW and CR LF make 46 bytes; with 36 spaces on each side,
    // the name sits in the middle of 80 columns.
    EXPECT_EQ(text.substr(0, 46), std::string(36, ' ') + "WESTVIEW\r\n");
    // Each name is filled with dots to 26 columns before the ID: 13 characters plus 13 dots here,
    // 12 plus 14 for JONES, ALLY.
    EXPECT_NE(text.find(std::string(21, ' ') + "ADAMS, KELLY " + std::string(13, '.') + " 0001\r\n"), std::string::npos)
        << text;
    EXPECT_NE(text.find("JONES, ALLY " + std::string(14, '.') + " 0010\r\n"), std::string::npos);
    EXPECT_EQ(text.back(), '\f');
}

// A CUPS server of the test's own on a socket in a temporary folder, with
// one PDF printer ("cups-pdf") as its default destination.
class PrivateCups {
public:
    // The process ID in the queue name keeps the per-queue file under /etc/cups apart from other
    // test processes running at once.
    PrivateCups() : queue_("ctpdf" + std::to_string(getpid())) {
        // The filters run as the spooler's own user: the folder must be open to it.
        char pattern[] = "/tmp/court-tally-cups-XXXXXX";
        if (mkdtemp(pattern) != nullptr) root_ = pattern;
        fs::create_directories(root_ / "ppd");
        fs::create_directories(root_ / "log");
        fs::create_directories(pdfFolder());
        // Mode 0755: the owner has full access, and everyone else may read and enter the folder.
        fs::permissions(root_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                   fs::perms::others_read | fs::perms::others_exec);
        // The PPD takes the queue's name so that cupsd finds it in ServerRoot/ppd for that
        // printer.
        fs::copy_file("/usr/share/ppd/cups-pdf/CUPS-PDF_noopt.ppd", root_ / "ppd" / (queue_ + ".ppd"));
        // cupsd listens on a Unix socket in the folder rather than a network port; browsing is off
        // and every client is let in without authentication.
        std::ofstream(root_ / "cupsd.conf") << "Listen " << socket() << "\nLogLevel warn\nBrowsing No\n"
                                            << "DefaultAuthType None\n<Location />\nOrder allow,deny\nAllow all\n</Location>\n";
        // Spool, cache, state and every log go under root_, so this server shares none of them
        // with a system CUPS.
        std::ofstream(root_ / "cups-files.conf") << "ServerRoot " << root_.string() << "\nRequestRoot " << (root_ / "spool").string()
                                                 << "\nCacheDir " << (root_ / "cache").string() << "\nStateDir "
                                                 << (root_ / "state").string() << "\nErrorLog " << (root_ / "log/error_log").string()
                                                 << "\nAccessLog " << (root_ / "log/access_log").string() << "\nPageLog "
                                                 << (root_ / "log/page_log").string() << "\n";
        // pdftocairo keeps the text of the report readable in the PDF.
        std::ofstream(root_ / "printers.conf") << "<DefaultPrinter " << queue_ << ">\nDeviceURI cups-pdf:/" << queue_
                                               << "\nState Idle\nAccepting Yes\nOption pdftops-renderer pdftocairo\n"
                                               << "</DefaultPrinter>\n";
        // cups-pdf reads the settings of a queue from its own file beside its main
        // one; every job gets a file of its own (Label 2: the job number in the name).
        std::ofstream(configFile()) << "Out " << pdfFolder().string() << "\nAnonDirName " << pdfFolder().string()
                                    << "\nLabel 2\n";
    }
    // cupsd is stopped and reaped before its folder is removed; the error_code overloads keep
    // cleanup from throwing out of the destructor.
    ~PrivateCups() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
        std::error_code ignored;
        fs::remove(configFile(), ignored);
        fs::remove_all(root_, ignored);
    }

    bool start() {
        // -f keeps cupsd in the foreground, so pid_ is the daemon itself and the destructor can
        // signal it.
        std::vector<std::string> args = {"/usr/sbin/cupsd", "-f", "-c", (root_ / "cupsd.conf").string(), "-s",
                                         (root_ / "cups-files.conf").string()};
        std::vector<char*> argv;
        // posix_spawn wants mutable char pointers; they stay valid as long as args lives.
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        std::string log = (root_ / "log/cupsd.out").string();
        // cupsd's standard output goes to a log file and standard error is duplicated onto it;
        // log() reads that file back.
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT, 0644);
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
        // posix_spawn returns an error number instead of setting errno; on failure pid_ is set
        // back to -1 so the destructor kills nothing.
        int r = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (r != 0) {
            pid_ = -1;
            return false;
        }
        // The server counts as ready once lpstat, asked through the socket for the default
        // destination, names this queue; it is asked again for up to 15000 ms.
        return eventually(
            [&] {
                std::string out;
                return runProgram({"lpstat", "-h", socket(), "-d"}, &out) == 0 && out.find(queue_) != std::string::npos;
            },
            15000);
    }
    std::string socket() const { return (root_ / "cups.sock").string(); }
    fs::path pdfFolder() const { return root_ / "pdf"; }
    // directory_iterator gives no order, so callers only count the PDFs or take one when exactly
    // one exists.
    std::vector<fs::path> pdfs() const {
        std::vector<fs::path> found;
        for (const auto& e : fs::directory_iterator(pdfFolder()))
            if (e.path().extension() == ".pdf") found.push_back(e.path());
        return found;
    }
    // Gathered for failure messages: the spooler's error log followed by what cupsd itself wrote.
    std::string log() const { return contentsOf(root_ / "log/error_log") + contentsOf(root_ / "log/cupsd.out"); }

private:
    fs::path configFile() const { return "/etc/cups/cups-pdf-" + queue_ + ".conf"; }

    fs::path root_;
    std::string queue_;
    pid_t pid_ = -1;
};

// The spooler started, and the program printing through it at its MAIN MENU.
void startThroughSpooler(PrivateCups& cups, const std::string& folder, std::unique_ptr<Tmux>& program) {
    ASSERT_TRUE(fs::exists("/usr/sbin/cupsd")) << "CUPS is not installed (scripts/setup.sh installs it)";
    ASSERT_TRUE(fs::exists("/usr/lib/cups/backend/cups-pdf")) << "printer-driver-cups-pdf is not installed";
    ASSERT_TRUE(cups.start()) << cups.log();
    // Unsetting COURT_TALLY_PRINTER keeps an inherited value from sending the report to a file,
    // and CUPS_SERVER points the program's printing at this server's socket. The terminal is
    // created here, only after the spooler runs, and handed out through the unique_ptr.
    program = std::make_unique<Tmux>(
        80, 25, "unset COURT_TALLY_PRINTER; " + binaryDir + "/court-tally; echo \"exit=$?\"; exec sleep 60", folder,
        Environment{{"TERM", preferredTerm()}, {"LANG", "C.UTF-8"}, {"CUPS_SERVER", cups.socket()}});
    startProgram(*program);
}

TEST_F(PrintE2e, RosterAndSeasonSummaryPrintThroughTheSpoolerToPdf) {
    PrivateCups cups;
    std::unique_ptr<Tmux> program;
    startThroughSpooler(cups, folder, program);
    if (HasFatalFailure()) return;
    Tmux& t = *program;
    printFromMenu(t, 5);  // Print Roster
    // With Label 2, each job becomes a PDF file of its own, so the count tracks finished jobs.
    ASSERT_TRUE(eventually([&] { return cups.pdfs().size() == 1; }, 60000)) << cups.log() << t.screenText();
    ASSERT_TRUE(t.waitFor("PRINTER MENU", "PRINT STATUS", 20000)) << t.screenText();
    // One Up from Print Roster, item 5, reaches item 4.
    t.sendKeys({"Up", "Enter"});  // Print Season Summary
    // A longer allowance than the roster's, since this report takes longer to come out.
    ASSERT_TRUE(eventually([&] { return cups.pdfs().size() == 2; }, 120000)) << cups.log() << t.screenText();
    ASSERT_TRUE(t.waitFor("PRINTER MENU", "PRINT STATUS", 20000)) << t.screenText();
    t.sendKeys({"Escape"});
    ASSERT_TRUE(t.waitFor("MAIN MENU"));
    t.sendKeys({"Escape"});
    ASSERT_TRUE(t.waitFor("exit=0")) << t.screenText();

    std::string text;
    for (const auto& pdf : cups.pdfs()) {
        // a PDF is complete once its text can be read
        std::string out;
        ASSERT_TRUE(eventually([&] { return runProgram({"pdftotext", "-layout", pdf.string(), "-"}, &out) == 0; }, 20000))
            << out;
        text += out;
    }
    EXPECT_NE(text.find("TEAM ROSTER"), std::string::npos) << text;
    EXPECT_NE(text.find("ADAMS, KELLY ............. 0001"), std::string::npos) << text;
    EXPECT_NE(text.find("WESTVIEW SEASON SUMMARY"), std::string::npos) << text;
    EXPECT_NE(text.find("WESTVIEW SEASON STATISTICS (Team)"), std::string::npos) << text;
    EXPECT_NE(text.find("THE COURT-TALLY SERIES -- Volume 2 (Volleyball)"), std::string::npos) << text;
}

// Epson-like codes for every control string, as a chosen printer model has them.
void writeCodedPrinter(const std::string& folder) {
    // Six 8-byte slots fill the 48-byte record: code i is written at offset 8 × i, and the rest of
    // each slot keeps the 0xFE filler.
    std::string record(48, '\xFE');
    const std::string codes[6] = {"\x1B\x34", "\x1B\x35", "\x1B\x45", "\x1B\x46", "\x1B\x50", "\x0F"};
    for (size_t i = 0; i < 6; ++i) record.replace(8 * i, codes[i].size(), codes[i]);
    std::ofstream(folder + "/PRT.FDF", std::ios::binary) << record;
}

std::string pdfText(const fs::path& pdf) {
    std::string out;
    // The result of the poll is not checked: after a timeout, the last output, possibly empty, is
    // returned and the text checks fail on it.
    eventually([&] { return runProgram({"pdftotext", "-layout", pdf.string(), "-"}, &out) == 0; }, 20000);
    return out;
}

TEST_F(PrintE2e, PrinterModelStillPrintsTextThroughTheSpooler) {
    writeCodedPrinter(folder);
    PrivateCups cups;
    std::unique_ptr<Tmux> program;
    startThroughSpooler(cups, folder, program);
    if (HasFatalFailure()) return;
    Tmux& t = *program;
    printFromMenu(t, 5);  // Print Roster
    ASSERT_TRUE(eventually([&] { return cups.pdfs().size() == 1; }, 60000)) << cups.log() << t.screenText();
    ASSERT_TRUE(t.waitFor("PRINTER MENU", "PRINT STATUS", 20000)) << t.screenText();
    std::string text = pdfText(cups.pdfs()[0]);
    EXPECT_NE(text.find("TEAM ROSTER"), std::string::npos) << text;
    EXPECT_NE(text.find("ADAMS, KELLY ............. 0001"), std::string::npos) << text;
}

TEST_F(PrintE2e, EscBeforeTheSpoolerHasTheReportPrintsNothing) {
    PrivateCups cups;
    std::unique_ptr<Tmux> program;
    startThroughSpooler(cups, folder, program);
    if (HasFatalFailure()) return;
    Tmux& t = *program;
    // This report takes long enough to produce that the Escape below lands before the spooler
    // receives it.
    printFromMenu(t, 0);  // Print Year-to-Date Records: half a second per pair of categories
    ASSERT_TRUE(t.waitFor("PRINT STATUS")) << t.screenText();
    t.sendKeys({"Escape"});
    ASSERT_TRUE(t.waitFor("PRINTER MENU", "PRINT STATUS", 20000)) << t.screenText();
    // The spooler prints its jobs in order: once the roster is out, an
    // aborted job handed over before it would be out as well.
    t.sendKeys({"Down", "Down", "Down", "Down", "Down", "Enter"});  // Print Roster
    // The roster reaching the spooler after the aborted attempt means any job handed over earlier
    // would already be out as well.
    ASSERT_TRUE(eventually([&] { return !cups.pdfs().empty(); }, 60000)) << cups.log() << t.screenText();
    ASSERT_TRUE(t.waitFor("PRINTER MENU", "PRINT STATUS", 20000)) << t.screenText();
    // Exactly one PDF: the aborted report reached the spooler as no job at all.
    ASSERT_EQ(cups.pdfs().size(), 1u);
    std::string text = pdfText(cups.pdfs()[0]);
    EXPECT_NE(text.find("TEAM ROSTER"), std::string::npos) << text;
    // Nor did any trace of the abort get printed into the roster.
    EXPECT_EQ(text.find("Printing aborted"), std::string::npos) << text;
}

}  // namespace
}  // namespace ct::test
