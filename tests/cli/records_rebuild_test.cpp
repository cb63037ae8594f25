// Rebuilding the team records from the player files.
#include "cli/records_rebuild.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "platform/folder_lock.h"
#include "records/record_update.h"
#include "cli/companion_support.h"
#include "team/rebuilt_records.h"
#include "support/sound_folder.h"

namespace ct::test {
namespace {

// Each test starts from the demo team of season 92 and keeps its two records files as the players'
// saves left them, the bytes a rebuild must give again.
class RecordsRebuild : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(writeDemoTeam(h, 92));
        ytd = h.readFile("YTD.V02");
        life = h.readFile("LIFE.V02");
    }

    // The deletion editor's work: place 1 of "Most Kills" gone from both files.
    void deleteTopKillPlaces() {
        TeamRecordTable y = decodeTeamRecordTable(ytd.data(), RecordTableKind::yearToDate);
        TeamRecordTable l = decodeTeamRecordTable(life.data(), RecordTableKind::lifetime);
        // Place 1 of the same category, which is number 9 in the year-to-date table and 19 in the
        // lifetime one.
        removeRecordPlace(y, 1, 9);
        removeRecordPlace(l, 1, 19);
        h.writeFile("YTD.V02", encodeTeamRecordTable(y));
        h.writeFile("LIFE.V02", encodeTeamRecordTable(l));
    }

    Harness h;
    std::vector<uint8_t> ytd, life;
};

// The demo's files come from the update after each player's save.
TEST_F(RecordsRebuild, GivesTheFilesTheSavesLeftAndBringsDeletedPlacesBack) {
    deleteTopKillPlaces();
    // The deletion must have changed the file, or the comparison after the rebuild would prove
    // nothing.
    ASSERT_NE(h.readFile("YTD.V02"), ytd);
    CommandRun run = runCommand(h.folder, {"--rebuild-records", "--yes"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("Places removed with the deletion editor come\nback"), std::string::npos) << run.out;
    EXPECT_EQ(h.readFile("YTD.V02"), ytd);
    EXPECT_EQ(h.readFile("LIFE.V02"), life);
    // No temporary of either file is left behind.
    EXPECT_FALSE(h.fileExists("YTD.XXX"));
    EXPECT_FALSE(h.fileExists("LIFE.XXX"));
}

TEST_F(RecordsRebuild, AsksFirstAndChangesNothingUnlessTheAnswerIsYes) {
    deleteTopKillPlaces();
    auto before = folderContents(h);
    // An empty input, n, no and a blank line all count as no: status 1, the prompt and the folder
    // unchanged.
    for (const char* answer : {"", "n\n", "no\n", "\n"}) {
        CommandRun run = runCommand(h.folder, {"--rebuild-records"}, answer);
        EXPECT_EQ(run.status, 1) << answer;
        EXPECT_NE(run.out.find("[y/N]"), std::string::npos);
        EXPECT_NE(run.out.find("Nothing was changed."), std::string::npos);
        EXPECT_EQ(folderContents(h), before) << answer;
    }
    // Only y carries out the rebuild.
    EXPECT_EQ(runCommand(h.folder, {"--rebuild-records"}, "y\n").status, 0);
    EXPECT_EQ(h.readFile("YTD.V02"), ytd);
}

TEST_F(RecordsRebuild, WaitsForTheProgramToLeaveTheFolder) {
    deleteTopKillPlaces();
    auto before = folderContents(h);
    FolderLock program;
    ASSERT_EQ(program.acquire(h.folder, FolderAccess::alone), FolderLockResult::held);
    CommandRun run = runCommand(h.folder, {"--rebuild-records", "--yes"});
    EXPECT_EQ(run.status, 1);
    // Refused while the program holds the folder alone, with the in-use message.
    EXPECT_NE(run.err.find(folderInUseMessage(h.folder)), std::string::npos) << run.err;
    EXPECT_EQ(h.readFile("YTD.V02"), before[std::string("YTD.V02")]);
    // Once the lock is released the same command goes through.
    program.release();
    EXPECT_EQ(runCommand(h.folder, {"--rebuild-records", "--yes"}).status, 0);
    EXPECT_EQ(h.readFile("YTD.V02"), ytd);
}

TEST_F(RecordsRebuild, ADamagedFolderIsLeftAlone) {
    // 47 bytes is no whole number of 46-byte records, so the rebuild refuses and writes nothing.
    h.writeFile("0004.V02", std::vector<uint8_t>(47, 0));
    auto before = folderContents(h);
    CommandRun run = runCommand(h.folder, {"--rebuild-records", "--yes"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("0004.V02 has an incorrect size (47 bytes); the records were not rebuilt"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(folderContents(h), before);
}

// An import that crashed at any of its steps leaves unlisted player files
// and temporaries; the rebuild clears them, and a player file that holds
// matches stays whatever the roster says.
TEST_F(RecordsRebuild, ClearsWhatACrashedImportLeftBehind) {
    const std::string csv = h.folder + "-roster.csv";
    std::ofstream(csv) << "ann\nbob\ncy\n";
    // A player file not on the roster that holds 0003's matches; the rebuild must keep it, and its
    // warning is the one finding expected at the end.
    h.writeFile("0042.V02", h.readFile("0003.V02"));
    const auto roster = h.readFile("ID.V02");
    for (FileOp op : {FileOp::write, FileOp::rename}) {
        for (int n = 1; n <= 5; ++n) {
            // Each crash runs in a child process, so it ends only the child.
            pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                Files files;
                files.setDirectory(h.folder);
                // The nth operation of that kind ends the process with crashExitCode; the child
                // reaches _Exit(0) only if the import got past it, which the status check then
                // catches.
                files.crashAt(op, n);
                runCommand(h.folder, {"--import-roster", csv}, "", &files);
                // _Exit skips the test framework's exit handlers, which would otherwise run in the
                // child as well.
                std::_Exit(0);
            }
            int status = 0;
            ASSERT_EQ(waitpid(child, &status, 0), child);
            ASSERT_EQ(WEXITSTATUS(status), crashExitCode) << n;
            // Besides the 0042 warning, the crash must have left something for the rebuild to
            // clear.
            ASSERT_GT(test::folderProblems(h.folder, true).size(), 1u) << "the crash left nothing behind";
            CommandRun run = runCommand(h.folder, {"--rebuild-records", "--yes"});
            EXPECT_EQ(run.status, 0) << run.err;
            EXPECT_NE(run.out.find("It also removes what a save or an import that did not finish left behind: "),
                      std::string::npos) << run.out;
            EXPECT_EQ(run.out.find("0042.V02"), std::string::npos) << run.out;
            // Only the 0042 warning remains, so each crash starts from the same state.
            EXPECT_EQ(test::folderProblems(h.folder, true),
                      std::vector<std::string>{"0042.V02: warning: player file of ID number 0042, who is not on the roster"});
            EXPECT_EQ(h.readFile("ID.V02"), roster);
        }
    }
    ::unlink(csv.c_str());
}

TEST(RecordsRebuildTables, MatchesOfOtherSeasonsCountForTheLifetimeTableOnly) {
    Harness h;
    // The first player's only match is of season 91 and the second's of season 92; the tables are
    // rebuilt from these two player files alone.
    writeTeam(h, 92, "", {{"0001", "ANN", {makeMatch("X", "09/01/91", 2, {30, 0, 3}, 91)}},
                          {"0002", "BEA", {makeMatch("Y", "09/01/92", 2, {21, 1, 1}, 92)}}});
    Files files;
    files.setDirectory(h.folder);
    TeamFolder team;
    // An empty string means the folder was read without error.
    ASSERT_EQ(readTeamFolder(files, team), "");
    TeamRecordTable y = rebuiltYearToDate(team, 92);
    EXPECT_EQ(y.categories[0].places[0].name.text(), "BEA");
    EXPECT_EQ(y.categories[0].places[0].value, 22);
    EXPECT_EQ(y.categories[0].places[1].value, 0);  // ANN offered 0 in season 92
    TeamRecordTable l = rebuiltLifetime(team);
    EXPECT_EQ(l.categories[0].places[0].name.text(), "ANN");  // career: 30 serves
    // The career place carries the current season's label, while a season category keeps that of
    // the match.
    EXPECT_EQ(l.categories[0].places[0].seasonLabel.text(), "92-93");
    EXPECT_EQ(l.categories[1].places[0].seasonLabel.text(), "91-92");  // season category
}

}  // namespace
}  // namespace ct::test
