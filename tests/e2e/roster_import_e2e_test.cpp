// A team started with court-tally-init --roster, by the real programs.
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

#include "cli/roster_sheets.h"
#include "e2e/e2e_folder.h"

namespace ct::test {
namespace {

// A tmpfs of its own, filled up to the room asked for.
class SmallDisk {
public:
    // Creates the mount point and mounts a 1 MiB tmpfs on it. Mounting needs root, so a failure is
    // kept with strerror for the test to report rather than failing here.
    explicit SmallDisk(const std::string& folder) : folder_(folder) {
        ::mkdir(folder_.c_str(), 0755);
        mounted_ = ::mount("tmpfs", folder_.c_str(), "tmpfs", 0, "size=1m") == 0;
        if (!mounted_) error_ = std::strerror(errno);
    }
    // MNT_DETACH unmounts lazily, so the mount goes even while a file on it is still open.
    ~SmallDisk() {
        if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
    }
    bool mounted() const { return mounted_; }
    std::string error() const { return error_; }
    // Writes 4096-byte blocks until one falls short, which on the small tmpfs means it is full,
    // then shortens the filler by room bytes. With room at 100 * 1024, about 100 KiB is left free,
    // whatever the tmpfs spends on its own.
    void fillLeaving(off_t room) {
        const std::string filler = folder_ + "/filler";
        int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        std::string block(4096, 'f');
        while (::write(fd, block.data(), block.size()) == static_cast<ssize_t>(block.size())) {
        }
        ::close(fd);
        struct stat st {};
        ::stat(filler.c_str(), &st);
        ASSERT_EQ(::truncate(filler.c_str(), st.st_size - room), 0);
    }
    // Removing the filler gives the whole tmpfs back, and fillLeaving can be called again after
    // it.
    void free() { ::unlink((folder_ + "/filler").c_str()); }

private:
    std::string folder_;
    bool mounted_ = false;
    std::string error_;
};

// Every file of a folder and its bytes.
std::map<std::string, std::string> filesOf(const std::string& folder) {
    std::map<std::string, std::string> files;
    // Reads only the folder's own entries, not its subfolders. Comparing two such maps catches a
    // changed byte, a new file or a removed one.
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::ostringstream bytes;
        bytes << std::ifstream(entry.path(), std::ios::binary).rdbuf();
        files[entry.path().filename().string()] = bytes.str();
    }
    return files;
}

std::string ninetyNames() {
    std::string names = "Name\n";
    for (int i = 1; i <= 90; ++i) names += std::string("player ") + char('A' + i / 26) + char('A' + i % 26) + "\n";
    return names;
}

class RosterImportE2e : public E2eFolderTest {
protected:
    void SetUp() override {
        E2eFolderTest::SetUp();
        csv = folder + "/roster.csv";
    }
    // Writes content to roster.csv and starts a team from it. The extra arguments go before the
    // team's folder, which is always the last argument.
    int init(const std::string& team, const std::string& content, std::string& out,
             const std::vector<std::string>& more = {}) {
        std::ofstream(csv, std::ios::binary) << content;
        std::vector<std::string> argv = {binaryDir + "/court-tally-init", "--season", "26", "--roster", csv};
        argv.insert(argv.end(), more.begin(), more.end());
        argv.push_back(folder + "/" + team);
        return runProgram(argv, &out);
    }
    // Runs court-tally inside the team's folder, drops the exit status and returns only the
    // output.
    std::string run(const std::string& team, const std::string& arguments) {
        std::string out;
        runProgram({"sh", "-c", "cd '" + folder + "/" + team + "' && '" + binaryDir + "/court-tally' " + arguments}, &out);
        return out;
    }
    std::string csv;
};

// The roster export a sheet's names give, numbered from 0001.
std::string exportedRoster(const std::vector<SheetPlayer>& players) {
    // A BOM and CRLF line ends, as the export writes them. IDs are padded to four digits, 1 to
    // "0001", and a name with a comma is quoted, as with "O'NEIL, BO" below.
    std::string csv = "\xEF\xBB\xBFID,Name,Active\r\n";
    int number = 0;
    for (const SheetPlayer& p : players) {
        const std::string id = std::to_string(++number);
        const bool quoted = p.name.find(',') != std::string::npos;
        csv += std::string(4 - id.size(), '0') + id + "," + (quoted ? "\"" + p.name + "\"" : p.name) +
               (p.active ? ",yes" : ",no") + "\r\n";
    }
    return csv;
}

// A few of the files a spreadsheet saved, each imported by the program into
// a fresh team: the sheet's names on the roster, or nothing at all.
TEST_F(RosterImportE2e, SheetsSavedByASpreadsheetImportAsTyped) {
    const auto expected = expectedSheets();
    const char* files[] = {
        "split-names.utf16-tab-quoted.csv",     "player-yes-no.cp1252-semicolon.csv",
        "player-true-false.utf8-tab-quoted.csv", "last-comma-first.utf8-semicolon.csv",
        "title-blank-row.convert-to-csv.csv",   "title-no-blank.utf16-comma.csv",
        "demo-roster.calc-convert-to-csv.csv",  "accents-refused.cp1252-comma.csv",
    };
    int n = 0;
    for (const char* file : files) {
        SCOPED_TRACE(file);
        const std::string name = file;
        // The expectation is looked up by the file's name up to its first dot:
        // "split-names.utf16-tab-quoted.csv" finds "split-names".
        const SheetExpectation& sheet = expected.at(name.substr(0, name.find('.')));
        const std::string team = "team" + std::to_string(++n);
        std::string out;
        // Each file gets a fresh team without a roster, so one sheet's players cannot be mistaken
        // for the next one's.
        ASSERT_EQ(runProgram({binaryDir + "/court-tally-init", "--season", "26", folder + "/" + team}, &out), 0) << out;
        const std::string path = rosterSheetsDir + "/" + file;
        int status = runProgram({"sh", "-c", "cd '" + folder + "/" + team + "' && '" + binaryDir +
                                                 "/court-tally' --import-roster '" + path + "'"},
                                &out);
        if (sheet.refusals.empty()) {
            EXPECT_EQ(status, 0) << out;
            EXPECT_NE(out.find(std::to_string(sheet.players.size()) + " players added to the roster:"),
                      std::string::npos)
                << out;
            EXPECT_EQ(run(team, "--export roster"), exportedRoster(sheet.players));
        } else {
            EXPECT_EQ(status, 1) << out;
            EXPECT_TRUE(std::regex_search(out, std::regex(": line 3: [^\n]* holds \"\\?\""))) << out;
            EXPECT_NE(out.find("nothing was written"), std::string::npos) << out;
            EXPECT_EQ(run(team, "--export roster"), exportedRoster({}));
        }
        // Whether the sheet was taken or refused, the folder must pass the check.
        EXPECT_NE(run(team, "--check").find("The data folder is sound."), std::string::npos);
    }
}

TEST_F(RosterImportE2e, StartsATeamWithTheSpreadsheetsRoster) {
    std::string out;
    ASSERT_EQ(init("team", "\xEF\xBB\xBFName;Active\r\nann lee;yes\r\no'neil, bo;no\r\nANN LEE;no\r\n", out), 0) << out;
    EXPECT_NE(out.find("roster.csv: line 4: ANN LEE is named on line 2 as well; skipped"), std::string::npos) << out;
    EXPECT_NE(out.find("ID.V02 and 2 player files"), std::string::npos) << out;
    EXPECT_EQ(run("team", "--export roster"),
              "\xEF\xBB\xBFID,Name,Active\r\n0001,ANN LEE,yes\r\n0002,\"O'NEIL, BO\",no\r\n");
    EXPECT_NE(run("team", "--check").find("The data folder is sound."), std::string::npos);
}

TEST_F(RosterImportE2e, ABadRowLeavesNoFolderBehind) {
    std::string out;
    EXPECT_EQ(init("team", "name\nann\n\nbob\n", out), 1);
    EXPECT_NE(out.find("roster.csv: line 3: the name is empty"), std::string::npos) << out;
    EXPECT_NE(out.find("nothing was written"), std::string::npos) << out;
    EXPECT_FALSE(std::filesystem::exists(folder + "/team"));
    // Here the status is 2, not the 1 that a bad row gives.
    EXPECT_EQ(init("team", "ann\n", out, {"--demo"}), 2);
    EXPECT_NE(out.find("--demo and --roster cannot go together"), std::string::npos) << out;
    EXPECT_FALSE(std::filesystem::exists(folder + "/team"));
}

// The roster's room is known before --force writes the new setup.
TEST_F(RosterImportE2e, AForcedStartWithoutRoomOnTheRosterChangesNothing) {
    std::string out;
    // The demo team starts with 10 players on the roster.
    ASSERT_EQ(runProgram({binaryDir + "/court-tally-init", "--demo", folder + "/team"}, &out), 0) << out;
    auto before = run("team", "--export roster") + run("team", "--export records-life");
    std::string names = "name\n";
    for (int i = 1; i <= 91; ++i) names += std::string("player ") + char('A' + i / 26) + char('A' + i % 26) + "\n";
    EXPECT_EQ(init("team", names, out, {"--force"}), 1);
    EXPECT_NE(out.find("line 92: more players than the roster holds (100; it has 10 already)"), std::string::npos)
        << out;
    EXPECT_EQ(run("team", "--export roster") + run("team", "--export records-life"), before);
}

// The players are on the roster when only the list of them could not be
// written: the command says so on standard error and ends in success.
TEST_F(RosterImportE2e, AFullStandardOutputStillSaysWhatWasAdded) {
    initFolder({"--season", "26"});
    std::ofstream(csv) << "name\nann\nbob\n";
    std::string out;
    // Only standard output goes to /dev/full, where every write fails with ENOSPC. The message
    // goes to standard error, which the test still reads.
    int status = runProgram({"sh", "-c", "cd '" + folder + "' && '" + binaryDir +
                                             "/court-tally' --import-roster roster.csv > /dev/full"},
                            &out);
    EXPECT_EQ(status, 0) << out;
    EXPECT_NE(out.find("court-tally: 2 players added to the roster (0001 ANN, 0002 BOB), but this list could not be "
                       "written to standard output: No space left on device"),
              std::string::npos)
        << out;
    // Both players are on the roster although their list could not be written.
    runProgram({"sh", "-c", "cd '" + folder + "' && '" + binaryDir + "/court-tally' --export roster"}, &out);
    EXPECT_EQ(out, "\xEF\xBB\xBFID,Name,Active\r\n0001,ANN,yes\r\n0002,BOB,yes\r\n");
    // court-tally-init behaves the same way: status 0 and the team made, with 0002.V02 for the
    // second player.
    status = runProgram({"sh", "-c", "'" + binaryDir + "/court-tally-init' --roster '" + csv + "' '" + folder +
                                         "/new' > /dev/full"},
                        &out);
    EXPECT_EQ(status, 0) << out;
    EXPECT_NE(out.find("court-tally-init: the team was started in " + folder + "/new, but this report could not be "
                       "written to standard output"),
              std::string::npos)
        << out;
    EXPECT_TRUE(std::filesystem::exists(folder + "/new/0002.V02"));
}

// A FIFO without a writer and an endless device are refused at once, by
// both programs; the timeout only ends a program that would hang.
TEST_F(RosterImportE2e, AFifoOrDeviceIsRefusedWithoutWaiting) {
    initFolder({"--season", "26"});
    const std::string fifo = folder + "/roster.fifo";
    // A FIFO with no writer would block an open for reading, and /dev/zero never ends. timeout
    // exits with 124 when it has to stop a program, so a hang fails the status check instead of
    // stalling the suite.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& path : {fifo, std::string("/dev/zero")}) {
        std::string out;
        int status = runProgram({"sh", "-c", "cd '" + folder + "' && timeout 60 '" + binaryDir +
                                                 "/court-tally' --import-roster '" + path + "'"},
                                &out);
        EXPECT_EQ(status, 1) << path << "\n" << out;
        EXPECT_NE(out.find(path + ": it is a "), std::string::npos) << out;
        status = runProgram({"timeout", "60", binaryDir + "/court-tally-init", "--roster", path, folder + "/new"}, &out);
        EXPECT_EQ(status, 1) << path << "\n" << out;
        EXPECT_NE(out.find(", not a CSV file"), std::string::npos) << out;
        // The refusal comes before anything is created.
        EXPECT_FALSE(std::filesystem::exists(folder + "/new"));
    }
}

// A disk that fills during a start leaves no folder; during an import, the
// team's files as they were, the setup's next ID included.
TEST_F(RosterImportE2e, AFullDiskLeavesNoHalfMadeTeam) {
    // The team goes on the small disk, while roster.csv stays in the test folder, so filling the
    // disk cannot touch the sheet.
    SmallDisk disk(folder + "/disk");
    ASSERT_TRUE(disk.mounted()) << "tests run as root to mount a small tmpfs: " << disk.error();
    std::ofstream(csv) << ninetyNames();
    // The room left must be too small for ninety players, or the start would not fail.
    disk.fillLeaving(100 * 1024);
    std::string out;
    const std::string team = folder + "/disk/team";
    EXPECT_EQ(runProgram({binaryDir + "/court-tally-init", "--season", "26", "--roster", csv, team}, &out), 1);
    EXPECT_NE(out.find("the disk is full or failed; nothing was written"), std::string::npos) << out;
    EXPECT_FALSE(std::filesystem::exists(team));

    // With the room back, a plain team without a roster is made, and its files are taken as they
    // are.
    disk.free();
    ASSERT_EQ(runProgram({binaryDir + "/court-tally-init", "--season", "26", team}, &out), 0) << out;
    const auto before = filesOf(team);
    disk.fillLeaving(100 * 1024);
    EXPECT_EQ(runProgram({"sh", "-c", "cd '" + team + "' && '" + binaryDir + "/court-tally' --import-roster '" + csv + "'"},
                         &out),
              1);
    EXPECT_NE(out.find("the disk is full or failed; no player was added"), std::string::npos) << out;
    // The team's files are byte for byte the same, the setup included.
    EXPECT_EQ(filesOf(team), before);
    disk.free();
    EXPECT_EQ(runProgram({"sh", "-c", "cd '" + team + "' && '" + binaryDir + "/court-tally' --import-roster '" + csv + "'"},
                         &out),
              0) << out;
    // 0001 for the first name shows that the failed import left the next ID where it was.
    EXPECT_NE(out.find("90 players added to the roster:\n  0001 PLAYER AB\n"), std::string::npos) << out;
}

}  // namespace
}  // namespace ct::test
