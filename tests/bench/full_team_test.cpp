/*
 * Tests the bench generator of full-scale team folders. A default folder must hold every data file
 * at its expected size, with 100 players of 500 match records each. Generated matches must pass
 * the entry form's checks and follow one dated schedule over ten seasons ending in season 26. The
 * year-to-date records file must agree with the kills summed from those matches. Each test builds
 * its own folder through FullTeamFolder, sized by FullTeamOptions, and reads it back through the
 * two byte-level helpers below.
 */
#include "full_team/full_team.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "data/file_set.h"
#include "data/match_record.h"
#include "data/roster.h"
#include "data/setup.h"
#include "records/team_records.h"

namespace ct {
namespace {

using bench::FullTeamFolder;
using bench::FullTeamOptions;

// Reads a whole file of the generated folder as raw bytes; a file that cannot be opened yields an
// empty vector, which the size checks then catch.
std::vector<uint8_t> readBytes(const FullTeamFolder& team, const std::string& name) {
    std::ifstream in(team.path() + "/" + name, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<MatchRecord> matchesOf(const FullTeamFolder& team, int p) {
    auto bytes = readBytes(team, *playerFileName(bench::fullTeamPlayerId(p)));
    std::vector<MatchRecord> matches;
    // Decoding starts one record in, so the first record-sized slot is never read as a match, and
    // a trailing partial record is ignored; a file of 500 slots gives 499 matches.
    for (size_t at = matchRecordSize; at + matchRecordSize <= bytes.size(); at += matchRecordSize)
        matches.push_back(decodeMatchRecord(bytes.data() + at));
    return matches;
}

// The checks a match must pass before the entry form saves it.
bool passesEntryChecks(const MatchRecord& m) {
    std::string date(m.date.text());
    // The date must be eight characters, MM/DD/YY, and its last two digits must equal the season,
    // so "09/01/92" passes only with season 92.
    return date.size() == 8 && std::stoi(date.substr(6, 2)) == m.season && m.games != 0 && m.aces <= m.servesIn &&
           m.aces <= m.points && m.points <= m.servesIn && m.receptionsMade <= m.receptionsAttempted &&
           m.blocksMade <= m.blocksAttempted && m.killsMade <= m.killsAttempted && m.dinksMade <= m.dinksAttempted &&
           m.digsMade <= m.digsAttempted;
}

TEST(FullTeam, FullScaleFolderHasEveryFileAtItsSize) {
    FullTeamFolder team;
    // The roster holds exactly 100 entries, one per generated player.
    EXPECT_EQ(readBytes(team, "ID.V02").size(), 100 * rosterEntrySize);
    EXPECT_EQ(readBytes(team, "YTD.V02").size(), yearToDateFileSize);
    EXPECT_EQ(readBytes(team, "LIFE.V02").size(), lifetimeFileSize);
    auto setupBytes = readBytes(team, "SETUP.V02");
    ASSERT_EQ(setupBytes.size(), setupRecordSize);
    EXPECT_EQ(decodeSetupRecord(setupBytes.data()).currentSeason, 26);
    // The next ID is one past the 100 players already issued.
    EXPECT_EQ(decodeSetupRecord(setupBytes.data()).nextId, 101);
    for (const char* printerFile : {"PRT.VDF", "PRT.MDF", "PRT.FDF"})
        EXPECT_FALSE(readBytes(team, printerFile).empty());
    for (int p = 1; p <= 100; ++p)
        ASSERT_EQ(readBytes(team, *playerFileName(bench::fullTeamPlayerId(p))).size(), 500 * matchRecordSize) << p;
}

TEST(FullTeam, MatchesAreValidInDateOrderOnOneScheduleOverSeveralSeasons) {
    // A smaller folder keeps the run fast while still spanning several seasons.
    FullTeamFolder team({.players = 12, .matchesPerPlayer = 499});
    auto first = matchesOf(team, 1);
    std::map<int, int> perSeason;
    for (int p = 1; p <= 12; ++p) {
        auto matches = matchesOf(team, p);
        ASSERT_EQ(matches.size(), 499u);
        for (size_t i = 0; i < matches.size(); ++i) {
            ASSERT_TRUE(passesEntryChecks(matches[i])) << p << " " << i;
            // Every player's i-th match repeats player 1's date and opponent, so all players share
            // one schedule.
            ASSERT_EQ(matches[i].date.text(), first[i].date.text());
            ASSERT_EQ(matches[i].opponent.text(), first[i].opponent.text());
            if (i > 0) {
                // The comparison goes through dateKey because MM/DD/YY text does not sort across
                // years.
                ASSERT_LE(dateKey(matches[i - 1].date.text()), dateKey(matches[i].date.text()));
            }
            // Seasons are counted for player 1 only, since the schedule is shared.
            if (p == 1) ++perSeason[matches[i].season];
        }
    }
    EXPECT_EQ(perSeason.size(), 10u);
    EXPECT_EQ(perSeason.rbegin()->first, 26);
    EXPECT_GE(perSeason[26], 49);
}

// The records hold what the matches earn: the most kills of the current
// season belong to the player who made them.
TEST(FullTeam, RecordsFollowFromTheMatches) {
    FullTeamFolder team({.players = 20, .matchesPerPlayer = 100});
    int best = 0;
    std::map<std::string, int> kills;
    for (int p = 1; p <= 20; ++p) {
        int sum = 0;
        for (const auto& m : matchesOf(team, p))
            if (m.season == 26) sum += m.killsMade;
        kills[bench::fullTeamPlayerId(p)] = sum;
        best = std::max(best, sum);
    }
    auto bytes = readBytes(team, "YTD.V02");
    TeamRecordTable table = decodeTeamRecordTable(bytes.data(), RecordTableKind::yearToDate);
    const RecordEntry& top = table.categories[8].places[0];  // Most Kills
    EXPECT_EQ(yearToDateTitles[8].title, "Most Kills");
    EXPECT_EQ(top.value, best);
    // If several players tie for the most kills, any of them may hold the top place; each has the
    // best sum, so the check still holds.
    EXPECT_EQ(kills[std::string(top.idNumber.text())], best);
    // With 20 players, even the last listed place is filled.
    EXPECT_TRUE(isListedPlace(table.categories[8].places[listedPlaces - 1]));
}

}  // namespace
}  // namespace ct
