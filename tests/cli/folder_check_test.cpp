/*
 * Exercises the folder check: each test builds the demo folder through the harness, reads it into
 * a FolderImage of file names and bytes, damages the image, writes it back, and compares both the
 * report lines of folderProblems and the status and output of the check command. A finding that is
 * only a warning leaves the status at 0, any other finding gives 1, and so does a refusal, which
 * writes to standard error alone. The damage test also proves that the check leaves every byte of
 * the folder as it found it.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

#include "data/roster.h"
#include "records/team_records.h"
#include "support/harness.h"
#include "support/sound_folder.h"
#include "cli/companion_commands.h"
#include "cli/folder_check.h"
#include "platform/folder_lock.h"

namespace ct {
namespace {

using test::Harness;

// `court-tally --check` in the folder.
int checkCommand(const std::string& folder, std::FILE* out, std::FILE* err) {
    // An empty result from runCompanionCommandIn becomes -1, a status no test expects.
    return runCompanionCommandIn(folder, {"--check"}, {stdin, out, err}).value_or(-1);
}

// Each line ends in a newline, so an empty report is the empty string and a single finding is that
// line plus one newline.
std::string joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const auto& l : lines) all += l + "\n";
    return all;
}

TEST(FolderCheck, DemoFolderIsSoundAndTheProgramStateIsLeftAlone) {
    Harness h;
    test::writeDemoFolder(h);
    EXPECT_EQ(joined(test::folderProblems(h.folder, true)), "");
    std::FILE* out = std::tmpfile();
    EXPECT_EQ(checkCommand(h.folder, out, stderr), 0);
    // The written text sits behind the file position; rewinding lets fgets read it from the start.
    std::rewind(out);
    char line[200] = {};
    ASSERT_NE(std::fgets(line, sizeof line, out), nullptr);
    EXPECT_STREQ(line, "The data folder is sound.\n");
    std::fclose(out);
}

// One way of damaging the folder: a label for the trace, the edit of the image, a line the report
// must contain, and whether that finding is only a warning, which keeps the status at 0.
struct Damage {
    const char* what;
    std::function<void(test::FolderImage&)> apply;
    const char* expected;  // one line of the report
    bool warning;
};

// at() throws on an offset past the file's end, and operator[] adds an empty file for an unknown
// name, so a wrong offset or name fails the test instead of writing elsewhere.
void setByte(test::FolderImage& f, const char* file, size_t at, uint8_t value) { f[file].at(at) = value; }

// Offsets follow the layouts the expected lines name: in a 32-byte roster entry the name's length
// byte is at 5; in a 46-byte match record the opponent's length byte is at 0, the date's text
// starts at 18 and the season is at 45. So 46 + 17 + 8 is the last year digit of match 1, turning
// 09/02/92 into 09/02/90, and 46 * 2 + 17 + 7 turns match 2's 92 into 82.
const Damage damages[] = {
    {"setup too short", [](auto& f) { f["SETUP.V02"].resize(40); }, "SETUP.V02: size 40, should be 56", false},
    {"setup missing", [](auto& f) { f.erase("SETUP.V02"); }, "SETUP.V02: missing", false},
    {"season 100", [](auto& f) { setByte(f, "SETUP.V02", 0, 100); }, "SETUP.V02: season 100 is above 99", false},
    {"team name length", [](auto& f) { setByte(f, "SETUP.V02", 25, 31); },
     "SETUP.V02: school/team name: length byte 31 is past its field of 30", false},
    {"next ID behind the roster", [](auto& f) { setByte(f, "SETUP.V02", 7, 5); },
     "ID.V02: entry 5: ID number 0005 is not below the next ID number 5", false},
    {"roster torn", [](auto& f) { f["ID.V02"].resize(300); },
     "ID.V02: size 300 is not a whole number of 32-byte entries", false},
    {"roster read in part", [](auto& f) { f["ID.V02"].resize(32 * 120); }, "ID.V02: 120 entries, only 100 are read",
     false},
    {"player file read in part", [](auto& f) { f["0001.V02"].resize(46 * 600); },
     "0001.V02: 600 records, only 500 are read", false},
    {"roster name length", [](auto& f) { setByte(f, "ID.V02", 32 + 5, 200); },
     "ID.V02: entry 2 name: length byte 200 is past its field of 25", false},
    {"roster entry without a file", [](auto& f) { f.erase("0003.V02"); }, "0003.V02: missing for 0003", false},
    {"player file not on the roster", [](auto& f) { f["0042.V02"] = std::vector<uint8_t>(46, 0); },
     "0042.V02: warning: player file of ID number 0042, who is not on the roster", true},
    {"player file torn", [](auto& f) { f["0002.V02"].resize(100); },
     "0002.V02: size 100 is not a whole number of 46-byte records", false},
    {"player file empty", [](auto& f) { f["0004.V02"].clear(); }, "0004.V02: empty: not even the header record", false},
    {"opponent length", [](auto& f) { setByte(f, "0001.V02", 46, 16); },
     "0001.V02: match 1 opponent: length byte 16 is past its field of 15", false},
    {"match season", [](auto& f) { setByte(f, "0001.V02", 46 * 2 + 45, 150); },
     "0001.V02: match 2: season 150 is above 99", false},
    {"match out of order", [](auto& f) { setByte(f, "0001.V02", 46 * 2 + 17 + 7, '8'); },  // year 92 -> 82
     "0001.V02: match 2: out of date order", false},
    {"match date outside its season", [](auto& f) { setByte(f, "0001.V02", 46 + 17 + 8, '0'); },  // 92 -> 90
     "0001.V02: warning: match 1: the date 09/02/90 is in neither year of season 92-93", true},
    {"records file short", [](auto& f) { f["LIFE.V02"].resize(17549); },
     "LIFE.V02: size 17549, should be 17550", false},
    {"records name length", [](auto& f) { setByte(f, "YTD.V02", 75, 26); },
     "YTD.V02: category 1 place 1 name: length byte 26 is past its field of 25", false},
    {"records changed by hand", [](auto& f) { setByte(f, "YTD.V02", 495 * 8 + 465, 99); },
     "YTD.V02: warning: category 9 \"Most Kills\" differs from what the player files give", true},
    {"leftover temporary", [](auto& f) { f["ID.XXX"] = {1, 2, 3}; },
     "ID.XXX: warning: left over from a save that did not finish", true},
    {"printer definition size", [](auto& f) { f["PRT.FDF"].resize(47); }, "PRT.FDF: size 47, should be 48", false},
    {"printer vendor models", [](auto& f) { setByte(f, "PRT.VDF", 16, 200); },
     "PRT.VDF: vendor 1: models 1 to 200 are not all in PRT.MDF", false},
};

// Every damage starts from a fresh demo folder, so no two damages meet in one report.
TEST(FolderCheck, EachDamageIsReportedOnItsLine) {
    for (const auto& d : damages) {
        SCOPED_TRACE(d.what);
        Harness h;
        test::writeDemoFolder(h);
        auto image = test::folderImage(h.folder);
        d.apply(image);
        test::writeFolderImage(h.folder, image);
        std::string report = joined(test::folderProblems(h.folder, true));
        // The expected text need only appear somewhere in the report; other findings the damage
        // brings may stand beside it.
        EXPECT_NE(report.find(std::string(d.expected)), std::string::npos) << report;
        std::FILE* out = std::tmpfile();
        // Status 0 when the finding is only a warning, 1 when it is an error.
        EXPECT_EQ(checkCommand(h.folder, out, stderr), d.warning ? 0 : 1) << report;
        std::fclose(out);
        // The image read back must equal the damaged one, file for file and byte for byte, or the
        // check wrote to the folder.
        EXPECT_EQ(test::folderImage(h.folder), image) << "the check changed the folder";
    }
}

// The status is ignored; only standard output is returned.
std::string checkOutput(const std::string& folder) {
    std::FILE* out = std::tmpfile();
    checkCommand(folder, out, stderr);
    std::rewind(out);
    std::string text;
    for (int c; (c = std::fgetc(out)) != EOF;) text += static_cast<char>(c);
    std::fclose(out);
    return text;
}

TEST(FolderCheck, MatchInJanuaryOfTheSeasonsSecondYearIsSound) {
    Harness h;
    test::writeDemoFolder(h);
    auto image = test::folderImage(h.folder);
    // The file's last record, whose date text starts 18 bytes in, holds its latest match, so a
    // January-93 date keeps the date order and only tests that season 92-93 takes in both years.
    auto& file = image["0001.V02"];
    const std::string date = "01/15/93";
    std::copy(date.begin(), date.end(), file.end() - 46 + 18);
    test::writeFolderImage(h.folder, image);
    EXPECT_EQ(joined(test::folderProblems(h.folder, true)), "");
}

// A roster name, an ID and a file name that would drive the terminal.
TEST(FolderCheck, NamesFromTheFilesAreShownWithTheirControlBytesEscaped) {
    Harness h;
    test::writeDemoFolder(h);
    auto image = test::folderImage(h.folder);
    const std::string name = "\x1b[2J\x9a\x07";  // clear screen, \u00dc, bell
    auto& roster = image["ID.V02"];
    // In the first roster entry, byte 5 is the name's length and the name follows from byte 6.
    roster[5] = static_cast<uint8_t>(name.size());
    std::copy(name.begin(), name.end(), roster.begin() + 6);
    // With its file gone, the first entry's name is printed in the missing-file finding.
    image.erase("0001.V02");
    const std::string id = "\x1b]0;";
    // Overwrites the four bytes of the second entry's ID, which follow the entry's first byte.
    std::copy(id.begin(), id.end(), roster.begin() + rosterEntrySize + 1);
    // A name ending in .XXX is reported as a leftover temporary, so the file name itself reaches
    // the report.
    image["\x1b[31m.XXX"] = {1};
    test::writeFolderImage(h.folder, image);
    std::string report = checkOutput(h.folder);
    for (char c : report)
        EXPECT_TRUE(c == '\n' || (static_cast<uint8_t>(c) >= 0x20 && c != 0x7F)) << static_cast<int>(c) << report;
    for (const char* line : {"0001.V02: missing for 0001 \\x1B[2J\u00dc\\x07 on the roster",
                             "ID.V02: entry 2: ID number \"\\x1B]0;\" is not four digits",
                             "\\x1B[31m.XXX: warning: left over from a save that did not finish"})
        EXPECT_NE(report.find(line), std::string::npos) << line << "\n" << report;
}

// Without a readable setup file the roster has nothing to be measured against.
TEST(FolderCheck, AnUnreadableSetupFileIsReportedOnce) {
    const std::pair<const char*, std::function<void(test::FolderImage&)>> cases[] = {
        {"SETUP.V02: missing", [](auto& f) { f.erase("SETUP.V02"); }},
        {"SETUP.V02: size 40, should be 56", [](auto& f) { f["SETUP.V02"].resize(40); }},
    };
    for (const auto& [line, apply] : cases) {
        Harness h;
        test::writeDemoFolder(h);
        auto image = test::folderImage(h.folder);
        apply(image);
        test::writeFolderImage(h.folder, image);
        // The report must be that one line and nothing more: no roster findings follow it.
        EXPECT_EQ(joined(test::folderProblems(h.folder, true)), std::string(line) + "\n");
    }
}

TEST(FolderCheck, RecordsOfADeletedPlayerStay) {
    Harness h;
    test::writeDemoFolder(h);
    auto image = test::folderImage(h.folder);
    auto& ids = image["ID.V02"];
    // The first roster entry and its player file go; the records files keep that player's places,
    // and the report must still be empty.
    ids.erase(ids.begin(), ids.begin() + static_cast<long>(rosterEntrySize));
    image.erase("0001.V02");
    test::writeFolderImage(h.folder, image);
    EXPECT_EQ(joined(test::folderProblems(h.folder, true)), "");
}

TEST(FolderCheck, EmptyFolderNamesTheFilesTheProgramNeeds) {
    Harness h;
    std::string report = joined(test::folderProblems(h.folder));
    // Of the files an empty folder lacks, these three must be named.
    for (const char* line : {"SETUP.V02: missing", "YTD.V02: missing", "LIFE.V02: missing"})
        EXPECT_NE(report.find(line), std::string::npos) << report;
}

// Standard output holds the findings alone; a refused check says why on
// standard error. A lock file an earlier version left is no finding.
TEST(FolderCheck, ARefusalGoesToStandardErrorAndAnOldLockFileIsNoFinding) {
    Harness h;
    test::writeDemoFolder(h);
    // An empty lock file of an earlier version must neither be reported nor stop the check.
    h.writeFile(".court-tally.lock", {});
    // Runs the check with two temporary files as standard output and error, then reads each back
    // whole into out and err, which are cleared first so that each call's text stands alone.
    auto check = [](const std::string& folder, std::string& out, std::string& err) {
        std::FILE* streams[2] = {std::tmpfile(), std::tmpfile()};
        int status = checkCommand(folder, streams[0], streams[1]);
        for (int i = 0; i < 2; ++i) {
            std::string& text = i == 0 ? out : err;
            text.clear();
            std::rewind(streams[i]);
            for (int c; (c = std::fgetc(streams[i])) != EOF;) text += static_cast<char>(c);
            std::fclose(streams[i]);
        }
        return status;
    };
    std::string out, err;
    EXPECT_EQ(check(h.folder, out, err), 0);
    EXPECT_EQ(out, "The data folder is sound.\n");
    EXPECT_EQ(err, "");
    {
        FolderLock program;
        // While the program holds the folder alone the check is refused: status 1, nothing on
        // standard output, the in-use message on standard error.
        ASSERT_EQ(program.acquire(h.folder, FolderAccess::alone), FolderLockResult::held);
        EXPECT_EQ(check(h.folder, out, err), 1);
        EXPECT_EQ(out, "");
        EXPECT_EQ(err, "court-tally: " + folderInUseMessage(h.folder) + "\n");
    }
    // A folder that does not exist and a path to a plain file are refused, each with its own
    // reason.
    const std::string missing = h.folder + "/gone";
    EXPECT_EQ(check(missing, out, err), 1);
    EXPECT_EQ(out, "");
    EXPECT_EQ(err, "court-tally: the data folder " + missing + " cannot be locked: folder not found\n");
    EXPECT_EQ(check(h.path("SETUP.V02"), out, err), 1);
    EXPECT_EQ(err, "court-tally: the data folder " + h.path("SETUP.V02") + " cannot be locked: not a folder\n");
}

}  // namespace
}  // namespace ct
