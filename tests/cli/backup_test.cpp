// The backup into a new dated folder.
#include "cli/backup.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/files.h"
#include "platform/platform.h"
#include "print/printer_catalog.h"
#include "print/printer_definition.h"
#include "cli/companion_support.h"

namespace ct::test {
namespace {

namespace fs = std::filesystem;

// Each test starts with nine data files: a two-player team of season 92 and the three printer
// files. Three more files are not data and must never be copied.
class Backup : public ::testing::Test {
protected:
    void SetUp() override {
        writeTeam(h, 92, "WESTVIEW", {{"0001", "ANN", {makeMatch("X", "09/01/92", 2, {3}, 92)}}, {"0002", "BEA", {}}});
        h.writeFile("PRT.VDF", encodeVendorFile(shippedPrinterCatalog()));
        h.writeFile("PRT.MDF", encodeModelFile(shippedPrinterCatalog()));
        h.writeFile("PRT.FDF", std::vector<uint8_t>(printerDefinitionSize, noCodeByte));
        // Not data files: a temporary, a report, a stray file.
        for (const char* name : {"ID.XXX", "Output.XXX", "notes.txt"}) h.writeFile(name, {9});
    }
    // Lists every entry directly under the parent, sorted so that index 0 is stable when several
    // backups exist.
    std::vector<fs::path> backupsUnder(const fs::path& parent) {
        std::vector<fs::path> folders;
        for (const auto& e : fs::directory_iterator(parent)) folders.push_back(e.path());
        std::sort(folders.begin(), folders.end());
        return folders;
    }
    Harness h;
};

// Kept in sorted name order, the order in which dataFilesIn is compared.
const std::vector<std::string> dataFiles = {"0001.V02", "0002.V02", "ID.V02",  "LIFE.V02", "PRT.FDF",
                                            "PRT.MDF",  "PRT.VDF",  "SETUP.V02", "YTD.V02"};

TEST_F(Backup, CopiesEveryDataFileIntoANewDatedFolder) {
    EXPECT_EQ(dataFilesIn(h.folder), dataFiles);
    // With no target given, the backup goes into a "backups" folder inside the data folder.
    CommandRun run = runCommand(h.folder, {"--backup"});
    ASSERT_EQ(run.status, 0) << run.err;
    auto folders = backupsUnder(h.path("backups"));
    ASSERT_EQ(folders.size(), 1u);
    EXPECT_NE(run.out.find("Backed up 9 files"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find(folders[0].string()), std::string::npos) << run.out;
    EXPECT_EQ(dataFilesIn(folders[0].string()), dataFiles);
    for (const std::string& name : dataFiles)
        EXPECT_EQ(h.readFile("backups/" + folders[0].filename().string() + "/" + name), h.readFile(name)) << name;
    EXPECT_FALSE(fs::exists(folders[0] / "ID.XXX"));
}

TEST_F(Backup, NeverOverwritesAnEarlierBackup) {
    fs::path parent = h.path("elsewhere");
    Files files;
    files.setDirectory(h.folder);
    BackupResult first = backupDataFolder(files, parent.string(), "2026-12-12-101500");
    // The same stamp twice: the second backup gets a "-2" suffix instead of writing into the
    // first.
    BackupResult second = backupDataFolder(files, parent.string(), "2026-12-12-101500");
    ASSERT_TRUE(first.ok && second.ok) << first.problem << second.problem;
    EXPECT_EQ(first.folder, (parent / "2026-12-12-101500").string());
    EXPECT_EQ(second.folder, (parent / "2026-12-12-101500-2").string());
    EXPECT_EQ(runCommand(h.folder, {"--backup", parent.string()}).status, 0);
    EXPECT_EQ(backupsUnder(parent).size(), 3u);
    // When a parent is named, no default "backups" folder is created.
    EXPECT_FALSE(fs::exists(h.path("backups")));
}

TEST_F(Backup, ADamagedFolderIsCopiedAsItIsAndReported) {
    // An empty player file has not even its header record, yet all nine files are still copied and
    // the run ends with status 1.
    h.writeFile("0002.V02", {});
    CommandRun run = runCommand(h.folder, {"--backup"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.out.find("Backed up 9 files"), std::string::npos) << run.out;
    EXPECT_NE(run.err.find("the folder is damaged (copied as it is)"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("\n  0002.V02: empty: not even the header record\n"), std::string::npos) << run.err;
}

// The verdict is the folder check's, which reads the team records too.
TEST_F(Backup, DamagedRecordsFilesAreReported) {
    const std::pair<const char*, std::function<void()>> damages[] = {
        {"YTD.V02: missing", [&] { fs::remove(h.path("YTD.V02")); }},
        {"LIFE.V02: size 100, should be 17550", [&] { fs::resize_file(h.path("LIFE.V02"), 100); }},
    };
    // Damages add up: the YTD.V02 removed in the first pass is still missing in the second. The
    // first three characters of each finding name a separate target folder per run.
    for (const auto& [finding, apply] : damages) {
        apply();
        CommandRun run = runCommand(h.folder, {"--backup", h.path("to-" + std::string(finding).substr(0, 3))});
        EXPECT_EQ(run.status, 1) << finding;
        EXPECT_NE(run.err.find(finding), std::string::npos) << run.err;
        EXPECT_NE(run.out.find("Backed up"), std::string::npos) << run.out;
    }
}

// The flushes of a backup: each copy with the backup folder's entry for it,
// the backup folder once all are in, and after the rename the folder above.
// A copy or the backup folder that cannot be flushed fails the backup.
TEST_F(Backup, NothingIsKeptThatIsNotOnTheDisk) {
    Files files;
    fs::create_directory(h.path("clean"));
    ASSERT_EQ(runCommand(h.folder, {"--backup", h.path("clean")}, "", &files).status, 0);
    const int flushes = files.operations(FileOp::fsync);
    // Each of the nine files costs two flushes, its copy and the backup folder's entry for it. The
    // backup folder and, after the rename, the folder above add two more: 20 in all.
    ASSERT_EQ(flushes, 2 * static_cast<int>(dataFiles.size()) + 2);
    const std::pair<const char*, int> failures[] = {
        {"the first copy", 1}, {"the last copy", flushes - 3}, {"the backup folder", flushes - 1}};
    for (const auto& [what, nth] : failures) {
        Files failing;
        failing.failNext(FileOp::fsync, io::writeError, nth);
        const fs::path parent = h.path(std::string("failing-") + std::to_string(nth));
        fs::create_directory(parent);
        CommandRun run = runCommand(h.folder, {"--backup", parent.string()}, "", &failing);
        EXPECT_EQ(run.status, 1) << what;
        EXPECT_NE(run.err.find("backup failed"), std::string::npos) << what << run.err;
        // A failed flush must leave no backup folder under the parent.
        EXPECT_TRUE(backupsUnder(parent).empty()) << what;
    }
}

TEST_F(Backup, AFolderWithoutSetupIsNoTeamsFolder) {
    // Without SETUP.V02 the run is refused before any backup folder is created.
    fs::remove(h.path("SETUP.V02"));
    CommandRun run = runCommand(h.folder, {"--backup"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("SETUP.V02 is missing"), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(h.path("backups")));
}

TEST_F(Backup, AnUnwritableTargetLeavesNothingBehind) {
    // A plain file at the target path keeps the backup folder from being created there.
    h.writeFile("blocked", {1});  // a file where the folder should go
    CommandRun run = runCommand(h.folder, {"--backup", h.path("blocked")});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("backup failed"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace ct::test
