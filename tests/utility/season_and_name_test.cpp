/*
 * Drives the season and team-name dialogs through a Harness that feeds keys and records screens.
 * SeasonFolder writes a folder in a given season with one place in each records file and keeps the
 * starting bytes of SETUP.V02, YTD.V02 and LIFE.V02, so tests can check that a refused or
 * abandoned change leaves all three alone. changeSeason must store the new season in the setup
 * file and empty the year-to-date records, while lifetime records stay; injected file failures
 * check that either both files change or neither does. changeTeamName stores the name in capitals
 * in a 30-byte area of the setup file.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "data/match_record.h"
#include "data/player_file.h"
#include "data/roster.h"
#include "data/setup.h"
#include "platform/files.h"
#include "records/team_records.h"
#include "records/records_support.h"
#include "screen/video.h"
#include "base/program.h"
#include "stats/player_totals.h"
#include "stats/report_lines.h"
#include "stats/season_summary.h"
#include "support/fixtures.h"
#include "support/harness.h"
#include "utility/season_and_name.h"
#include "data/team.h"
#include "dialogs/team_files.h"

namespace ct {
namespace {

using test::Harness;

// A data folder in season `season` whose records files hold one place each.
struct SeasonFolder {
    // Writes the setup first, then the two records files, then loads the setup, so team.setup
    // matches the disk before any test key is read.
    explicit SeasonFolder(Harness& h, int season = 90) : h(h) {
        Team& team = h.team;
        test::writeSetup(h, season, 7, "WESTVIEW HIGH");
        TeamRecordTable ytd = emptyTeamRecordTable(RecordTableKind::yearToDate);
        // One place in year-to-date category 8 and one in lifetime category 18 makes both files
        // differ from an empty table, so clearing only YTD.V02 can be seen.
        ytd.categories[8].places[0] = test::entry("0003", "SMITH", 41);
        TeamRecordTable life = emptyTeamRecordTable(RecordTableKind::lifetime);
        life.categories[18].places[0] = test::entry("0003", "SMITH", 41, "89-90");
        h.writeFile("YTD.V02", encodeTeamRecordTable(ytd));
        h.writeFile("LIFE.V02", encodeTeamRecordTable(life));
        loadSetupRecord(team.setup);
        team.setup.teamName = "WESTVIEW HIGH";
        setupBefore = h.readFile("SETUP.V02");
        ytdBefore = h.readFile("YTD.V02");
        lifeBefore = h.readFile("LIFE.V02");
    }
    bool unchanged() const {
        return h.readFile("SETUP.V02") == setupBefore && h.readFile("YTD.V02") == ytdBefore &&
               h.readFile("LIFE.V02") == lifeBefore;
    }
    // The season is byte 0 of SETUP.V02, so a stored season change must leave every other byte as
    // it was.
    std::vector<uint8_t> setupWithSeason(int season) const {
        std::vector<uint8_t> bytes = setupBefore;
        bytes[0] = static_cast<uint8_t>(season);
        return bytes;
    }

    Harness& h;
    std::vector<uint8_t> setupBefore, ytdBefore, lifeBefore;
};

TEST(ChangeSeason, NinetyToNinetyOneStoresTheSeasonAndEmptiesTheYearToDateRecords) {
    Harness h;
    Team& team = h.team;
    SeasonFolder folder(h, 90);
    std::string before = h.dump();
    h.type("91").press("Enter");
    changeSeason(team);
    // Only the season byte changes, YTD.V02 becomes an empty image, LIFE.V02 keeps its place, and
    // neither temporary .XXX file remains.
    EXPECT_EQ(h.readFile("SETUP.V02"), folder.setupWithSeason(91));
    EXPECT_EQ(h.readFile("YTD.V02"), test::emptyFileImage(false));
    EXPECT_EQ(h.readFile("LIFE.V02"), folder.lifeBefore);
    EXPECT_FALSE(h.fileExists("SETUP.XXX"));
    EXPECT_FALSE(h.fileExists("YTD.XXX"));
    EXPECT_EQ(team.setup.currentSeason, 91);
    EXPECT_EQ(team.setup.record.currentSeason, 91);
    EXPECT_EQ(h.dump(), before);
    EXPECT_FALSE(menuRedrawWanted());
    EXPECT_EQ(h.machine.sounds, (std::vector<SoundEvent>{{0, 500}, {0, 1000}}));
}

// The season summary run straight after the change counts the new season's matches.
TEST(ChangeSeason, TheSeasonSummaryCountsTheNewSeasonAtOnce) {
    Harness h;
    Team& team = h.team;
    SeasonFolder folder(h, 90);
    test::writeRoster(h, {{"0001", "SMITH"}});
    // The player file starts with one record of zeros, followed by a season 90 match with 12 kills
    // and a season 91 match with 3.
    std::vector<uint8_t> file(matchRecordSize, 0);
    for (auto [season, kills] : {std::pair{90, 12}, std::pair{91, 3}}) {
        MatchRecord m;
        m.opponent.assign("CENTRAL");
        m.date.assign(season == 90 ? "10/01/90" : "10/01/91");
        m.games = static_cast<uint8_t>(season == 90 ? 4 : 3);
        m.killsMade = static_cast<uint8_t>(kills);
        m.killsAttempted = 20;
        m.season = static_cast<uint8_t>(season);
        auto bytes = encodeMatchRecord(m);
        file.insert(file.end(), bytes.begin(), bytes.end());
    }
    h.writeFile("0001.V02", file);
    h.type("91").press("Enter");
    changeSeason(team);
    h.press("Esc");
    showSeasonSummary(team);
    // Loads player 1's matches each time, builds that season's year-to-date row, then releases
    // matches and roster so the next call starts clean.
    auto rowOf = [&](int season) {
        loadRoster(team.roster);
        team.roster.currentPlayer = 1;
        loadRosterPlayerMatches(team);
        std::string row = seasonSummaryRow("SMITH", totalsOfLoadedMatches(team.matchList, season).yearToDate);
        releaseMatches(team.matchList);
        releaseRoster(team.roster);
        return row.substr(0, 60);
    };
    // The two rows must differ, or finding the season 91 row on screen would prove nothing.
    ASSERT_NE(rowOf(90), rowOf(91));
    std::string screen;
    // Key 4 is the Esc, typed one character per key after 9, 1 and Enter, so this is the summary
    // as it was first shown.
    for (int row = 1; row <= screenRows; ++row) screen += h.textAtKey(4, 1, row, 80) + "\n";
    EXPECT_NE(screen.find(rowOf(91)), std::string::npos) << screen;
}

TEST(ChangeSeason, PromptListsTheSeasonsAndReadsIntoTheField) {
    Harness h;
    Team& team = h.team;
    SeasonFolder folder(h, 90);
    h.press("Esc");
    changeSeason(team);
    EXPECT_EQ(h.textAtKey(1, 28, 21, 20), "Enter Season Number:");
    EXPECT_EQ(h.textAtKey(1, 33, 3, 15), " CHANGE SEASON ");
    // Columns 49 and 50 are the two-digit season field, drawn in the edit-area colours.
    EXPECT_EQ(h.attrAtKey(1, 49, 21), test::testSlotBytes[slotEditArea]);
    EXPECT_EQ(h.attrAtKey(1, 50, 21), test::testSlotBytes[slotEditArea]);
    EXPECT_TRUE(folder.unchanged());
    EXPECT_EQ(team.setup.currentSeason, 90);
}

struct RetypeCase {
    const char* name;
    std::vector<std::string> keys;
    // Any value below 0 means the folder must stay exactly as SeasonFolder wrote it.
    int stored;  // -1: nothing stored
};

class SeasonInput : public ::testing::TestWithParam<RetypeCase> {};

TEST_P(SeasonInput, AsksAgainUntilASeasonFromOneToNinetyNine) {
    Harness h;
    Team& team = h.team;
    SeasonFolder folder(h, 90);
    // Each entry typed in one go; a refused key drops what was typed with it.
    for (const auto& k : GetParam().keys) h.press(k).pause(100);
    changeSeason(team);
    EXPECT_EQ(h.machine.pendingKeys(), 0u);
    if (GetParam().stored < 0) {
        EXPECT_TRUE(folder.unchanged());
        EXPECT_EQ(team.setup.currentSeason, 90);
    } else {
        EXPECT_EQ(h.readFile("SETUP.V02"), folder.setupWithSeason(GetParam().stored));
        EXPECT_EQ(team.setup.currentSeason, GetParam().stored);
    }
}

// The field holds two digits, so typing 100 keeps 10; 0, 00 and an empty entry are refused and
// asked again; the current season 90 writes nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, SeasonInput,
    ::testing::Values(RetypeCase{"SameSeasonWritesNothing", {"90", "Enter"}, -1},
                      RetypeCase{"EscLeaves", {"9", "Esc"}, -1},
                      RetypeCase{"ZeroAndEmptyAskAgain", {"0", "Enter", "Enter", "00", "Enter", "91", "Enter"}, 91},
                      RetypeCase{"ZeroThenEsc", {"0", "Enter", "Esc"}, -1},
                      RetypeCase{"NinetyNine", {"99", "Enter"}, 99},
                      RetypeCase{"ThirdDigitRefused", {"100", "Enter"}, 10},
                      RetypeCase{"BackspaceCorrects", {"95", "Bksp", "1", "Enter"}, 91}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ChangeSeason, ZeroClearsTheFieldBeforeAskingAgain) {
    Harness h;
    Team& team = h.team;
    SeasonFolder folder(h, 90);
    h.type("0").press("Enter").type("5").press("Enter");
    changeSeason(team);
    // Key 3 is the 5, arriving after 0 was refused, and the field is already blank then.
    EXPECT_EQ(h.textAtKey(3, 49, 21, 2), "  ");
    EXPECT_EQ(team.setup.currentSeason, 5);
}

enum class Outcome { stored, stopped, fatal };

struct FailureCase {
    const char* name;
    FileOp op;
    int code;
    // Which occurrence of op fails, counting the file writes of one season change.
    int nth;             // 1: the setup file, 2: the year-to-date file
    const char* answer;  // to the abort/retry dialog, empty when none comes
    const char* message;
    Outcome outcome;
};

void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }

class SeasonWriteFailure : public ::testing::TestWithParam<FailureCase> {};

// Either both files take the new season or the old season stays everywhere.
TEST_P(SeasonWriteFailure, IsReportedAndNeverLeavesAnUnstoredSeason) {
    const FailureCase& c = GetParam();
    Harness h;
    Team& team = h.team;
    SeasonFolder folder(h, 90);
    h.machine.files().failNext(c.op, c.code, c.nth);
    h.type("91").press("Enter");
    // The pause lets the abort/retry dialog appear before the answer key arrives.
    if (*c.answer) h.pause(10).press(c.answer);
    if (c.outcome == Outcome::stored) changeSeason(team);
    if (c.outcome == Outcome::stopped) {
        EXPECT_THROW(changeSeason(team), ProgramStop);
    }
    if (c.outcome == Outcome::fatal) {
        EXPECT_THROW(changeSeason(team), FatalFailure);
    }
    if (*c.answer) {
        // Key 4 is the answer after 9, 1 and Enter, so the dialog text is still on screen then.
        EXPECT_NE(h.textAtKey(4, 1, 13, 80).find(c.message), std::string::npos);
    }
    if (c.outcome == Outcome::stored) {
        EXPECT_EQ(h.readFile("SETUP.V02"), folder.setupWithSeason(91));
        EXPECT_EQ(h.readFile("YTD.V02"), test::emptyFileImage(false));
        EXPECT_EQ(h.readFile("LIFE.V02"), folder.lifeBefore);
        EXPECT_EQ(team.setup.currentSeason, 91);
    } else {
        EXPECT_TRUE(folder.unchanged());
        EXPECT_EQ(team.setup.currentSeason, 90);
    }
}

// Retrying a failed create or write stores the season; aborting raises ProgramStop; a failed
// rename of the setup file raises FatalFailure with no dialog.
INSTANTIATE_TEST_SUITE_P(
    Cases, SeasonWriteFailure,
    ::testing::Values(
        FailureCase{"SetupRetried", FileOp::create, io::writeProtected, 1, "R", "Disk is write-protected", Outcome::stored},
        FailureCase{"SetupAborted", FileOp::write, io::writeError, 1, "A", "Disk write error", Outcome::stopped},
        FailureCase{"SetupRenameFails", FileOp::rename, io::accessDenied, 1, "", "", Outcome::fatal},
        FailureCase{"YearToDateRetried", FileOp::create, io::writeError, 2, "R", "Disk write error", Outcome::stored},
        FailureCase{"YearToDateAbandoned", FileOp::create, io::writeError, 2, "A", "Disk write error", Outcome::stopped}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ChangeTeamName, LowerCaseNameIsStoredInCapitals) {
    Harness h;
    Team& team = h.team;
    SeasonFolder folder(h, 90);
    std::string before = h.dump();
    h.type("lincoln").press("Enter");
    changeTeamName(team);
    std::vector<uint8_t> expected = folder.setupBefore;
    const std::string name = "LINCOLN";
    // The name length is byte 25 and the name starts at byte 26, so LINCOLN fills bytes 26 to 32.
    expected[25] = static_cast<uint8_t>(name.size());
    std::copy(name.begin(), name.end(), expected.begin() + 26);
    EXPECT_EQ(h.readFile("SETUP.V02"), expected);
    EXPECT_EQ(team.setup.teamName, name);
    EXPECT_EQ(h.dump(), before);
    EXPECT_FALSE(h.cursorVisible());
    EXPECT_FALSE(menuRedrawWanted());
}

TEST(ChangeTeamName, AccentedLettersAreStoredInTheCharacterSetsCapitals) {
    Harness h;
    Team& team = h.team;
    SeasonFolder folder(h, 90);
    h.type("g\x94teborg \x8And\x87").press("Enter");  // göteborg ènd ç
    changeTeamName(team);
    EXPECT_EQ(team.setup.teamName, "G\x99TEBORG \x8AND\x80");
    // Byte 27 is the second letter of the name, the capital form of the typed accented letter.
    EXPECT_EQ(h.readFile("SETUP.V02")[26 + 1], 0x99);
}

TEST(ChangeTeamName, PanelLayout) {
    Harness h;
    Team& team = h.team;
    SeasonFolder folder(h, 90);
    h.press("Esc");
    changeTeamName(team);
    EXPECT_EQ(h.textAtKey(1, 27, 10, 1), "\xC9");
    EXPECT_EQ(h.textAtKey(1, 73, 20, 1), "\xBC");
    EXPECT_EQ(h.textAtKey(1, 27, 12, 1), "\xCC");
    EXPECT_EQ(h.textAtKey(1, 73, 18, 1), "\xB9");
    EXPECT_EQ(h.textAtKey(1, 38, 11, 21), "     SCHOOL/TEAM NAME");
    EXPECT_EQ(h.textAtKey(1, 40, 14, 23), "Enter School/Team Name ");
    EXPECT_EQ(h.textAtKey(1, 47, 19, 8), "Esc-QUIT");
    EXPECT_EQ(h.attrAtKey(1, 40, 14), test::testSlotBytes[slotWindow1]);
    // The 30-cell name field runs from column 36 to 65; column 66 is back in the window colours.
    EXPECT_EQ(h.attrAtKey(1, 36, 16), test::testSlotBytes[slotEditArea]);
    EXPECT_EQ(h.attrAtKey(1, 65, 16), test::testSlotBytes[slotEditArea]);
    EXPECT_EQ(h.attrAtKey(1, 66, 16), test::testSlotBytes[slotWindow1]);
}

// A name of blanks and an Esc after typing both leave the files and the name as they were.
TEST(ChangeTeamName, BlanksOrEscKeepTheName) {
    Harness h;
    Team& team = h.team;
    SeasonFolder folder(h, 90);
    h.type("   ").press("Enter");
    changeTeamName(team);
    h.type("CENTRAL").press("Esc");
    changeTeamName(team);
    EXPECT_TRUE(folder.unchanged());
    EXPECT_EQ(team.setup.teamName, "WESTVIEW HIGH");
}

TEST(ChangeTeamName, ThirtyCharactersEndTheFieldAndShorterNamesKeepTheOldTail) {
    Harness h;
    Team& team = h.team;
    SeasonFolder folder(h, 90);
    const std::string full(30, 'Q');
    // Thirty characters fill the field, which ends it without Enter.
    h.type(full);
    changeTeamName(team);
    EXPECT_EQ(team.setup.teamName, full);
    h.type("AB ").press("Enter");
    changeTeamName(team);
    std::vector<uint8_t> bytes = h.readFile("SETUP.V02");
    // The trailing blank of "AB " is dropped, so the length byte is 2 while bytes 28 to 55 keep
    // the Qs of the longer name before.
    EXPECT_EQ(bytes[25], 2);
    EXPECT_EQ(std::string(bytes.begin() + 26, bytes.begin() + 56), "AB" + std::string(28, 'Q'));
    EXPECT_EQ(team.setup.teamName, "AB");
}

}  // namespace
}  // namespace ct
