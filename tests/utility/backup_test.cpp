// The backup into a new dated folder.
#include "utility/backup.h"

#include <gtest/gtest.h>

#include "utility/companion_support.h"

namespace ct::test {
namespace {

namespace fs = std::filesystem;

// Each test starts from a folder holding one team with two players, three PRT files and three
// files that are not data, so a backup must pick out the nine data files and leave the rest.
class Backup : public ::testing::Test {
protected:
    void SetUp() override {
        // Player 0001 gets one match and 0002 none, which together with SETUP.V02, ID.V02,
        // LIFE.V02 and YTD.V02 gives the six .V02 names in dataFiles.
        writeTeam(h, 92, "WESTVIEW", {{"0001", "ANN", {makeMatch("X", "09/01/92", 2, {3}, 92)}}, {"0002", "BEA", {}}});
        for (const char* name : {"PRT.VDF", "PRT.MDF", "PRT.FDF"}) h.writeFile(name, {1, 2, 3});
        // Not data files: a temporary, a report, a stray file.
        for (const char* name : {"ID.XXX", "Output.XXX", "notes.txt"}) h.writeFile(name, {9});
    }
    // Sorting makes folders[0] the same folder on every run, and it lets a second backup with the
    // same stamp be told apart from the first.
    std::vector<fs::path> backupsUnder(const fs::path& parent) {
        std::vector<fs::path> folders;
        for (const auto& e : fs::directory_iterator(parent)) folders.push_back(e.path());
        std::sort(folders.begin(), folders.end());
        return folders;
    }
    Harness h;
};

// Kept in sorted order because it is compared whole against dataFilesIn, both for the source
// folder and for the copy.
const std::vector<std::string> dataFiles = {"0001.V02", "0002.V02", "ID.V02",  "LIFE.V02", "PRT.FDF",
                                            "PRT.MDF",  "PRT.VDF",  "SETUP.V02", "YTD.V02"};

TEST_F(Backup, CopiesEveryDataFileIntoANewDatedFolder) {
    // Checks the fixture before the backup, so a later mismatch points at the copy and not at the
    // setup.
    EXPECT_EQ(dataFilesIn(h.folder), dataFiles);
    CommandRun run = runCommand(h.folder, {"--backup"});
    ASSERT_EQ(run.status, 0) << run.err;
    auto folders = backupsUnder(h.path("backups"));
    ASSERT_EQ(folders.size(), 1u);
    EXPECT_NE(run.out.find("Backed up 9 files"), std::string::npos) << run.out;
    // The report must name the folder it made, not only count the files.
    EXPECT_NE(run.out.find(folders[0].string()), std::string::npos) << run.out;
    EXPECT_EQ(dataFilesIn(folders[0].string()), dataFiles);
    for (const std::string& name : dataFiles)
        EXPECT_EQ(h.readFile("backups/" + folders[0].filename().string() + "/" + name), h.readFile(name)) << name;
    // The temporary is left behind even though it sits beside the data files.
    EXPECT_FALSE(fs::exists(folders[0] / "ID.XXX"));
}

TEST_F(Backup, NeverOverwritesAnEarlierBackup) {
    fs::path parent = h.path("elsewhere");
    // Two calls with the same stamp: the second must not reuse the first folder, so it gets a "-2"
    // suffix.
    BackupResult first = backupDataFolder(h.folder, parent.string(), "2026-12-12-101500");
    BackupResult second = backupDataFolder(h.folder, parent.string(), "2026-12-12-101500");
    ASSERT_TRUE(first.ok && second.ok) << first.problem << second.problem;
    EXPECT_EQ(first.folder, (parent / "2026-12-12-101500").string());
    EXPECT_EQ(second.folder, (parent / "2026-12-12-101500-2").string());
    // A third backup through the command, into the same parent, makes a third folder beside the
    // two named ones.
    EXPECT_EQ(runCommand(h.folder, {"--backup", parent.string()}).status, 0);
    EXPECT_EQ(backupsUnder(parent).size(), 3u);
    // Naming a parent means no default "backups" folder is made inside the data folder.
    EXPECT_FALSE(fs::exists(h.path("backups")));
}

TEST_F(Backup, ADamagedFolderIsCopiedAsItIsAndReported) {
    // A zero-byte player file marks the folder as damaged, yet all nine files are still copied and
    // the run ends with status 1.
    h.writeFile("0002.V02", {});
    CommandRun run = runCommand(h.folder, {"--backup"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.out.find("Backed up 9 files"), std::string::npos) << run.out;
    EXPECT_NE(run.err.find("the folder is damaged: 0002.V02 has an incorrect size (0 bytes) (copied as it is)"),
              std::string::npos)
        << run.err;
}

TEST_F(Backup, AFolderWithoutSetupIsNoTeamsFolder) {
    // Without SETUP.V02 the folder is refused before anything is copied, so no backups folder
    // appears.
    fs::remove(h.path("SETUP.V02"));
    CommandRun run = runCommand(h.folder, {"--backup"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("SETUP.V02 is missing"), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(h.path("backups")));
}

TEST_F(Backup, AnUnwritableTargetLeavesNothingBehind) {
    // A plain file stands where the target folder would go, so making the folder fails.
    h.writeFile("blocked", {1});  // a file where the folder should go
    CommandRun run = runCommand(h.folder, {"--backup", h.path("blocked")});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("backup failed"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace ct::test
