/*
 * Tests a player's match file: a 46-byte header followed by 46-byte match records, named from the
 * four-digit player id with a .V02 extension. openCurrentPlayerFile must succeed before
 * loadMatches. loadMatches fills matchList.slots so that slot n holds the nth match, and returns
 * the match count, or -1 for a file without even a header. savePlayerFile leaves no .XXX file
 * behind. It refuses, leaving the file untouched, when the file is full or was read only in part.
 */
#include <gtest/gtest.h>

#include "data/player_file.h"
#include "data/roster.h"
#include "records/team_records.h"
#include "base/program.h"
#include "support/fixtures.h"
#include "support/harness.h"
#include "entry/entry_screen.h"
#include "data/team.h"
#include "dialogs/team_files.h"

namespace ct {
namespace {

using test::Harness;

// Every match gets the same opponent and season, so records differ only by date and kill count.
std::vector<uint8_t> matchBytes(const std::string& date, uint8_t kills) {
    MatchRecord m;
    m.opponent.assign("EASTSIDE");
    m.date.assign(date);
    m.killsMade = kills;
    m.season = 92;
    auto b = encodeMatchRecord(m);
    return {b.begin(), b.end()};
}

// The 46 zero bytes are the header ahead of the records; match i carries i % 100 kills, so the
// match built with i = 498 shows 98.
std::vector<uint8_t> playerFileOf(int matches) {
    std::vector<uint8_t> bytes(46, 0);
    for (int i = 0; i < matches; ++i) {
        auto m = matchBytes("09/15/92", static_cast<uint8_t>(i % 100));
        bytes.insert(bytes.end(), m.begin(), m.end());
    }
    return bytes;
}

// Writes a one-player roster and selects that player; currentPlayer counts from 1, with 0 meaning
// none.
void selectPlayer(Harness& h) {
    test::writeRoster(h, {{"0012", "SMITH"}});
    loadRoster(h.team.roster);
    h.team.roster.currentPlayer = 1;
}

TEST(PlayerFile, LoadsAtMost499MatchesAndTheName) {
    Harness h;
    selectPlayer(h);
    h.writeFile("0012.V02", playerFileOf(599));
    ASSERT_EQ(openCurrentPlayerFile(h.team), PlayerFileOpen::opened);
    // Of 599 records only 499 are read; slot 499 gets the one built with i = 498, and slot 500
    // stays empty.
    EXPECT_EQ(loadMatches(h.team), 499);
    EXPECT_EQ(h.team.matchList.slots[499].killsMade, 498 % 100);
    EXPECT_EQ(h.team.matchList.slots[500].killsMade, 0);
    EXPECT_EQ(h.team.matchList.playerName, "SMITH");
}

TEST(PlayerFile, EmptyFileGivesMinusOneAndPartialRecordIsLeftOut) {
    Harness h;
    selectPlayer(h);
    h.writeFile("0012.V02", {});
    ASSERT_EQ(openCurrentPlayerFile(h.team), PlayerFileOpen::opened);
    EXPECT_EQ(loadMatches(h.team), -1);
    auto bytes = playerFileOf(2);
    // Twenty bytes, short of a full record, follow two whole ones; the fragment is not counted as
    // a match.
    bytes.resize(bytes.size() + 20, 7);
    h.writeFile("0012.V02", bytes);
    ASSERT_EQ(openCurrentPlayerFile(h.team), PlayerFileOpen::opened);
    EXPECT_EQ(loadMatches(h.team), 2);
}

// The companions decode the same bytes without a match list or a dialog.
TEST(PlayerFile, BytesDecodeToTheMatchesTheProgramLoads) {
    // decodePlayerMatches returns only the matches, without the header, so front() is the first
    // record, with 0 kills.
    EXPECT_TRUE(decodePlayerMatches({}).empty());
    EXPECT_TRUE(decodePlayerMatches(playerFileOf(0)).empty());
    auto partial = playerFileOf(2);
    partial.resize(partial.size() + 20, 7);
    EXPECT_EQ(decodePlayerMatches(partial).size(), 2u);
    auto matches = decodePlayerMatches(playerFileOf(599));
    ASSERT_EQ(matches.size(), 499u);
    EXPECT_EQ(matches.front().killsMade, 0);
    EXPECT_EQ(matches.back().killsMade, 498 % 100);
    EXPECT_EQ(matches.back().date.text(), "09/15/92");
}

TEST(PlayerFile, SaveNewAndExistingMatches) {
    Harness h;
    selectPlayer(h);
    h.writeFile("0012.V02", std::vector<uint8_t>(46, 0));
    ASSERT_EQ(openCurrentPlayerFile(h.team), PlayerFileOpen::opened);
    ASSERT_EQ(loadMatches(h.team), 0);
    h.team.matchList.slots[1] = decodeMatchRecord(matchBytes("10/01/92", 5).data());
    h.team.matchList.editingExisting = false;
    ASSERT_TRUE(savePlayerFile(h.team));
    // Header plus one record gives 46 + 46 = 92 bytes, the same size whether the match is new or
    // edited in place.
    EXPECT_EQ(h.readFile("0012.V02").size(), 92u);
    EXPECT_FALSE(h.fileExists("0012.XXX"));
    ASSERT_EQ(openCurrentPlayerFile(h.team), PlayerFileOpen::opened);
    ASSERT_EQ(loadMatches(h.team), 1);
    h.team.matchList.slots[1].killsMade = 9;
    h.team.matchList.editingExisting = true;
    ASSERT_TRUE(savePlayerFile(h.team));
    auto bytes = h.readFile("0012.V02");
    EXPECT_EQ(bytes.size(), 92u);
    // Offset 34 inside a record is killsMade, so byte 46 + 34 is the first match's kill count.
    EXPECT_EQ(bytes[46 + 34], 9);
}

TEST(PlayerFile, FiveHundredRecordsWarnAndAFullFileRefuses) {
    Harness h;
    selectPlayer(h);
    h.writeFile("0012.V02", playerFileOf(498));
    ASSERT_EQ(openCurrentPlayerFile(h.team), PlayerFileOpen::opened);
    ASSERT_EQ(loadMatches(h.team), 498);
    h.team.matchList.slots[499] = decodeMatchRecord(matchBytes("10/01/92", 1).data());
    h.press("x");
    ASSERT_TRUE(savePlayerFile(h.team));
    // Header, 498 matches and one new match make 500 records, the most the file takes; the save
    // succeeds but warns, and the queued key closes the warning.
    EXPECT_NE(h.find(13, "No more data can be placed in this persons file"), 0);
    EXPECT_EQ(h.readFile("0012.V02").size(), 500u * 46);

    ASSERT_EQ(openCurrentPlayerFile(h.team), PlayerFileOpen::opened);
    ASSERT_EQ(loadMatches(h.team), 499);
    auto before = h.readFile("0012.V02");
    h.press("x");
    // With 499 matches loaded the file is already full, so this save is refused and the bytes stay
    // as they were.
    EXPECT_FALSE(savePlayerFile(h.team));
    EXPECT_EQ(h.readFile("0012.V02"), before);
}

// Records past the 500 the program reads must never be written over.
TEST(PlayerFile, FileReadInPartIsNeverWrittenBack) {
    Harness h;
    selectPlayer(h);
    const auto before = playerFileOf(599);
    h.writeFile("0012.V02", before);
    ASSERT_EQ(openCurrentPlayerFile(h.team), PlayerFileOpen::opened);
    ASSERT_EQ(loadMatches(h.team), 499);
    --h.team.matchList.matchCount;  // one match deleted
    h.team.matchList.editingExisting = true;
    h.press("x");
    EXPECT_FALSE(savePlayerFile(h.team));
    EXPECT_EQ(h.readFile("0012.V02"), before);
    EXPECT_NE(h.find(13, "File holds over 499 matches -- nothing was saved"), 0);
    EXPECT_FALSE(h.fileExists("0012.XXX"));
}

TEST(PlayerFile, NoRecordFileNeverGetsAMatchInTheHeader) {
    Harness h;
    selectPlayer(h);
    h.writeFile("0012.V02", {});
    ASSERT_EQ(openCurrentPlayerFile(h.team), PlayerFileOpen::opened);
    ASSERT_EQ(loadMatches(h.team), -1);
    h.team.matchList.slots[0].killsMade = 3;  // what a careless caller might leave there
    h.team.matchList.slots[0] = MatchRecord{};
    h.team.matchList.slots[1] = decodeMatchRecord(matchBytes("10/01/92", 4).data());
    ASSERT_TRUE(savePlayerFile(h.team));
    auto bytes = h.readFile("0012.V02");
    ASSERT_EQ(bytes.size(), 92u);
    // A file that had no header gets 46 zero bytes as its header, whatever slot 0 held.
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 46), std::vector<uint8_t>(46, 0));
    EXPECT_EQ(bytes[46 + 34], 4);
}

TEST(PlayerFile, DiskFullKeepsTheOldFile) {
    Harness h;
    selectPlayer(h);
    h.writeFile("0012.V02", playerFileOf(3));
    ASSERT_EQ(openCurrentPlayerFile(h.team), PlayerFileOpen::opened);
    ASSERT_EQ(loadMatches(h.team), 3);
    h.team.matchList.slots[4] = decodeMatchRecord(matchBytes("10/01/92", 1).data());
    // 100 bytes of free space cannot hold the header and four 46-byte records (230 bytes), so the
    // disk-full path keeps the old file.
    h.machine.files().setFreeSpace(100);
    h.press("x");
    EXPECT_FALSE(savePlayerFile(h.team));
    EXPECT_EQ(h.readFile("0012.V02"), playerFileOf(3));
}

TEST(PlayerFile, MissingFileIsCreatedAfterDiskReadError) {
    Harness h;
    selectPlayer(h);
    ASSERT_EQ(writeEmptyRecordFiles(), 0);
    // Enter dismisses the not-found message; the file is then created as a bare 46-byte header,
    // and the list is held with no matches.
    h.press("Enter");
    loadPlayerMatches(h.team);
    EXPECT_EQ(h.textAtKey(1, 28, 13, 24), "File for SMITH not found");
    EXPECT_EQ(h.readFile("0012.V02"), std::vector<uint8_t>(46, 0));
    EXPECT_EQ(h.team.matchList.matchCount, 0);
    EXPECT_TRUE(h.team.matchList.held);
    EXPECT_EQ(h.team.matchList.playerName, "SMITH");
}

TEST(PlayerFile, InvalidIdHasNoFile) {
    Harness h;
    test::writeRoster(h, {{"../x", "BAD"}});
    loadRoster(h.team.roster);
    h.team.roster.currentPlayer = 1;
    // "../x" is not four digits, so no file name exists for it and both opening and saving fail.
    EXPECT_EQ(openCurrentPlayerFile(h.team), PlayerFileOpen::notFound);
    EXPECT_FALSE(savePlayerFile(h.team));
}

}  // namespace
}  // namespace ct
