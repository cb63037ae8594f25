// Where the season and career pages go: only to a regular file or a new
// name, never over a link, a FIFO or a device; failures in plain words.
#include "web/report_destination.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <regex>

#include "cli/companion_support.h"
#include "platform/files.h"
#include "platform/platform.h"

namespace ct::test {
namespace {

mode_t typeOf(const std::string& path) {
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0 ? status.st_mode & S_IFMT : 0;
}

class ReportDestination : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(writeDemoTeam(h, 92, "WESTVIEW")); }
    // Both pages, to the path.
    std::vector<CommandRun> writePages(const std::string& path) {
        return {runCommand(h.folder, {"--report", path}), runCommand(h.folder, {"--report", path, "--player", "1"})};
    }
    Harness h;
};

// Each destination stays what it was: the link a link to the same file, the
// FIFO a FIFO (nothing opens it, so nothing waits for a reader), the device
// a device.
TEST_F(ReportDestination, OnlyARegularFileOrANewNameIsReplaced) {
    h.writeFile("target.txt", {'k', 'e', 'p', 't'});
    ASSERT_EQ(::symlink(h.path("target.txt").c_str(), h.path("link.html").c_str()), 0);
    ASSERT_EQ(::symlink("/dev/null", h.path("null.html").c_str()), 0);
    ASSERT_EQ(::symlink(h.path("missing.txt").c_str(), h.path("dangling.html").c_str()), 0);
    ASSERT_EQ(::mkfifo(h.path("pipe.html").c_str(), 0600), 0);
    ASSERT_EQ(::mkdir(h.path("folder.html").c_str(), 0700), 0);
    struct Case {
        std::string name;
        mode_t type;
        std::string kind;
    };
    std::vector<Case> cases = {{"link.html", S_IFLNK, "a symbolic link"},
                               {"null.html", S_IFLNK, "a symbolic link"},
                               {"dangling.html", S_IFLNK, "a symbolic link"},
                               {"pipe.html", S_IFIFO, "a FIFO"},
                               {"folder.html", S_IFDIR, "a folder"}};
    // A device node of its own needs the right to make one; /dev/null's link stands in otherwise.
    if (::mknod(h.path("device.html").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0)
        cases.push_back({"device.html", S_IFCHR, "a device"});
    for (const Case& c : cases) {
        for (const CommandRun& run : writePages(h.path(c.name))) {
            EXPECT_EQ(run.status, 1) << c.name;
            EXPECT_EQ(run.out, "");
            EXPECT_EQ(run.err, "court-tally: " + h.path(c.name) + " is " + c.kind +
                                   "; the report replaces what is there, so it goes only to a regular file or a new "
                                   "name; no report was written\n");
        }
        EXPECT_EQ(typeOf(h.path(c.name)), c.type) << c.name;
    }
    EXPECT_EQ(h.readFile("target.txt"), (std::vector<uint8_t>{'k', 'e', 'p', 't'}));
    EXPECT_FALSE(h.fileExists("missing.txt"));
    EXPECT_EQ(typeOf("/dev/null"), static_cast<mode_t>(S_IFCHR));
    // A regular file and a new name are written.
    h.writeFile("old.html", {'x'});
    for (const char* name : {"old.html", "new.html"})
        for (const CommandRun& run : writePages(h.path(name))) EXPECT_EQ(run.status, 0) << name << run.err;
}

// A file error is told in the words the other commands use, never as a number.
TEST_F(ReportDestination, FileErrorsInPlainWords) {
    const std::pair<int, std::string> cases[] = {
        {io::writeError, "could not be written: the disk is full or failed"},
        {io::accessDenied, "could not be written: permission denied"},
        {io::writeProtected, "could not be written: read-only file system"},
    };
    for (const auto& [code, words] : cases) {
        for (const std::string player : {"", "1"}) {
            Files files;
            files.failNext(FileOp::create, code);
            std::vector<std::string> args = {"--report", h.path("season.html")};
            if (!player.empty()) args.insert(args.end(), {"--player", player});
            CommandRun run = runCommand(h.folder, args, "", &files);
            EXPECT_EQ(run.status, 1);
            EXPECT_EQ(run.err, "court-tally: " + h.path("season.html") + " " + words + "\n");
        }
    }
    CommandRun run = runCommand(h.folder, {"--report", h.path("no-such-folder/season.html")});
    EXPECT_EQ(run.err, "court-tally: " + h.path("no-such-folder/season.html") + " could not be written: folder not found\n");
}

TEST(CompanionFileErrors, NoCommandTellsAFileErrorAsANumber) {
    Harness h;
    ASSERT_TRUE(writeDemoTeam(h, 92, "WESTVIEW"));
    struct Case {
        std::vector<std::string> args;
        FileOp op;
        std::string words;
    };
    const Case cases[] = {
        {{"--rebuild-records", "--yes"}, FileOp::create, "YTD.V02 could not be written: the disk is full or failed"},
        {{"--export", "summary"}, FileOp::open, "SETUP.V02 cannot be read: permission denied"},
        {{"--backup", h.path("copies")}, FileOp::create, "cannot be written: the disk is full or failed"},
        {{"--rebuild-records", "--yes"}, FileOp::erase, "YTD.XXX could not be removed: permission denied"},
    };
    for (const Case& c : cases) {
        if (c.op == FileOp::erase) h.writeFile("YTD.XXX", {'x'});  // left by a save that did not finish
        Files files;
        files.failNext(c.op, c.op == FileOp::open || c.op == FileOp::erase ? io::accessDenied : io::writeError);
        CommandRun run = runCommand(h.folder, c.args, "", &files);
        EXPECT_EQ(run.status, 1) << c.args[0];
        EXPECT_NE(run.err.find(c.words), std::string::npos) << run.err;
        EXPECT_FALSE(std::regex_search(run.err, std::regex(R"((error|code) \d)"))) << run.err;
    }
}

// A season without a match would give a page of zeros that passes for one played.
TEST(SeasonWithoutMatches, GivesNoPageButAMessage) {
    Harness h;
    ASSERT_TRUE(writeDemoTeam(h, 92, "WESTVIEW"));
    CommandRun run = runCommand(h.folder, {"--report", h.path("season.html"), "--season", "93"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "court-tally: the season 93-94 has no matches; no report was written\n");
    EXPECT_FALSE(h.fileExists("season.html"));
    Harness empty;
    writeTeam(empty, 92, "", {{"0001", "ANN", {}}});
    run = runCommand(empty.folder, {"--report", empty.path("season.html")});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "court-tally: the season 92-93 has no matches; no report was written\n");
    EXPECT_EQ(runCommand(h.folder, {"--report", h.path("season.html")}).status, 0);
}

}  // namespace
}  // namespace ct::test
