/*
 * Builds a complete data folder of generated players for benchmarks. fullTeamSchedule lays out one
 * shared list of opponents and dates. writeRecordsAndPlayers plays every scheduled match for each
 * player with a seeded Dice, writes the player files, and feeds the year-to-date and lifetime
 * tables while building the roster bytes. writeFullTeam then writes the roster, a patched setup
 * record and both tables. FullTeamFolder owns a temporary folder holding such a team and removes
 * it when destroyed or when building fails.
 */
#include "full_team/full_team.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "cli/data_folder.h"
#include "data/file_set.h"
#include "data/match_record.h"
#include "data/player_file.h"
#include "data/roster.h"
#include "data/setup.h"
#include "platform/files.h"
#include "records/record_update.h"
#include "records/team_records.h"

namespace ct::bench {

namespace {

constexpr std::array<const char*, 12> opponents = {"EASTSIDE",   "LAKEVIEW",  "NORTH PARK", "RIVERTON",
                                                   "ST. MARY'S", "CENTRAL",   "WEST HILLS", "OAK GROVE",
                                                   "PINE RIDGE", "SOUTH BAY", "MILLBROOK",  "FAIRVIEW"};
constexpr std::array<const char*, 20> surnames = {"ADAMS", "BROOKS", "CHEN",  "DIAZ",   "EVANS", "FOSTER", "GARCIA",
                                                  "HILL",  "IBARRA", "JONES", "KELLER", "LOPEZ", "MORGAN", "NGUYEN",
                                                  "OWENS", "PATEL",  "QUINN", "REYES",  "SMITH", "TURNER"};
constexpr std::array<const char*, 10> firstNames = {"KELLY", "JADA",  "MAY",  "ANA",  "TORI",
                                                    "LEE",   "SOFIA", "NORA", "RUTH", "ALLY"};

// Twelve months of 28 days: a slot maps to month 1 + slot / 28 and day 1 + slot % 28, so every
// date exists.
constexpr int dateSlotsPerYear = 12 * 28;

// A counter-based generator: the figures of a match depend only on the
// dice start, the player and the match, whatever order they are made in.
struct Dice {
    // The seed: each next() advances it by a fixed step and mixes the result, so one seed always
    // gives the same sequence.
    uint64_t state;
    uint32_t next() {
        state += 0x9E3779B97F4A7C15ull;
        uint64_t z = state;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return static_cast<uint32_t>((z ^ (z >> 31)) >> 16);
    }
    // Returns a value from 0 to most inclusive; most must be non-negative, and the result only
    // fits when most is at most 255.
    uint8_t upTo(int most) { return static_cast<uint8_t>(next() % static_cast<uint32_t>(most + 1)); }
};

MatchRecord playedMatch(const ScheduledMatch& scheduled, Dice& dice, int skill) {
    MatchRecord m;
    m.opponent.assign(scheduled.opponent);
    m.date.assign(scheduled.date);
    m.season = static_cast<uint8_t>(scheduled.season);
    m.games = static_cast<uint8_t>(2 + dice.upTo(3));
    m.servesIn = static_cast<uint8_t>(4 + dice.upTo(10 + skill));
    m.servesOut = dice.upTo(3);
    // Each bound comes from a figure drawn before it, so points never exceed serves in, aces never
    // exceed half the points, and made never exceeds attempted. Reordering the draws would change
    // every figure drawn after them.
    m.points = dice.upTo(m.servesIn);
    m.aces = dice.upTo(m.points / 2);
    auto pair = [&](uint8_t& made, uint8_t& attempted, int most) {
        attempted = dice.upTo(most);
        made = dice.upTo(attempted);
    };
    pair(m.receptionsMade, m.receptionsAttempted, 12);
    pair(m.blocksMade, m.blocksAttempted, 3 + skill);
    pair(m.killsMade, m.killsAttempted, 8 + 3 * skill);
    pair(m.dinksMade, m.dinksAttempted, 4);
    pair(m.digsMade, m.digsAttempted, 9 + skill);
    m.fouls = dice.upTo(2);
    return m;
}

std::string playerName(int p) {
    // Surnames cycle first and first names change every 20 players: player 1 is ADAMS, KELLY,
    // player 21 is ADAMS, JADA, and player 100 is TURNER, TORI.
    const char* surname = surnames[static_cast<size_t>((p - 1) % surnames.size())];
    const char* first = firstNames[static_cast<size_t>((p - 1) / surnames.size() % firstNames.size())];
    return std::string(surname) + ", " + first;
}

// Wrapped into 0..99: current season 26 over 10 seasons starts at 17, while season 5 over 10 gives
// -4, which wraps to 96.
int firstSeason(const FullTeamOptions& o) { return ((o.currentSeason - o.seasons + 1) % 100 + 100) % 100; }

std::string writeRecordsAndPlayers(Files& files, const FullTeamOptions& o, TeamRecordState& tables,
                                   std::vector<uint8_t>& rosterBytes) {
    const auto schedule = fullTeamSchedule(o);
    const std::string label = seasonLabel(o.currentSeason);
    for (int p = 1; p <= o.players; ++p) {
        std::string id = fullTeamPlayerId(p), name = playerName(p);
        // Each player's seed comes from the dice start and its own number, so its figures do not
        // depend on the players written before it.
        Dice dice{o.diceStart * 0x100000001ull + static_cast<uint64_t>(p) * 7919u};
        std::vector<MatchRecord> matches;
        for (const ScheduledMatch& scheduled : schedule) matches.push_back(playedMatch(scheduled, dice, p % 4));
        // Stops at the first failed write and returns its message; player files already written
        // stay on disk.
        if (files.writeAll(*playerFileName(id), playerFileBytes({}, matches)) != 0) return "cannot write " + id;
        offerYearToDateTotals(tables.yearToDate, matches, o.currentSeason, id, name);
        offerLifetimeTotals(tables.lifetime, matches, id, name, label);
        // Roster entries are appended in player order, matching the IDs from 0001 upward.
        auto entry = encodeRosterEntry(makeRosterEntry(id, name));
        rosterBytes.insert(rosterBytes.end(), entry.begin(), entry.end());
    }
    return "";
}

}  // namespace

std::vector<ScheduledMatch> fullTeamSchedule(const FullTeamOptions& o) {
    // Clamped to one less than a player file's capacity and to 1..100 seasons; n of 0 gives an
    // empty schedule.
    const int n = std::clamp(o.matchesPerPlayer, 0, playerFileMaxRecords - 1);
    const int seasons = std::clamp(o.seasons, 1, 100);
    std::vector<ScheduledMatch> schedule;
    for (int j = 0; j < n; ++j) {
        // Season s holds matches first to last - 1, and count is never 0 because match j lies in
        // its own season. With 499 matches over 10 seasons, match 498 is in season 9, which holds
        // 450 to 498, so k is 48 of 49, the slot is 48 * 336 / 49 = 329, and the date is 12/22/26.
        int s = j * seasons / n;  // matches spread evenly, in season order
        int first = (s * n + seasons - 1) / seasons, last = ((s + 1) * n + seasons - 1) / seasons;
        int k = j - first, count = last - first;
        int slot = k * dateSlotsPerYear / count;
        int year = (firstSeason(o) + s) % 100;
        char date[32];
        std::snprintf(date, sizeof date, "%02d/%02d/%02d", 1 + slot / 28, 1 + slot % 28, year);
        // Opponents step by 7 through the 12 names, so neighbouring matches never share one; match
        // 498 takes index 6, WEST HILLS.
        schedule.push_back({opponents[static_cast<size_t>(j * 7 % static_cast<int>(opponents.size()))], date, year});
    }
    return schedule;
}

std::string fullTeamPlayerId(int p) {
    char id[8];
    // Numbers outside 0..9999 are clamped, so the ID is always four digits: 7 gives 0007.
    std::snprintf(id, sizeof id, "%04d", std::clamp(p, 0, 9999));
    return id;
}

std::string writeFullTeam(const std::string& folder, const FullTeamOptions& o) {
    if (o.players < 0 || o.players > rosterCapacity) return "at most 100 players";
    Files files;
    files.setDirectory(folder);
    // The folder's initial files come from createDataFolder, and its failure message is returned
    // as is.
    NewFolderResult made = createDataFolder(files, {o.currentSeason, "FULL SCALE HIGH", true});
    if (!made.ok) return made.message;
    TeamRecordState tables;
    std::vector<uint8_t> rosterBytes;
    std::string error = writeRecordsAndPlayers(files, o, tables, rosterBytes);
    std::vector<uint8_t> setupBytes = newSetupFile({o.currentSeason, "FULL SCALE HIGH", true});
    // The setup is built as a new folder's would be, then its next ID is set past the last
    // generated player, 101 for 100 players.
    SetupRecord record = decodeSetupRecord(setupBytes.data());
    record.nextId = static_cast<uint16_t>(o.players + 1);
    auto newSetup = encodeSetupRecord(record);
    // The writes run only when every player was written, and they stop at the first failure; the
    // player error takes precedence in the returned text.
    bool ok =
        error.empty() && files.writeAll(rosterFileName(), rosterBytes) == 0 &&
        files.writeAll(setupFileName(), {newSetup.begin(), newSetup.end()}) == 0 &&
        files.writeAll(teamRecordFileName(RecordTableKind::yearToDate), encodeTeamRecordTable(tables.yearToDate)) ==
            0 &&
        files.writeAll(teamRecordFileName(RecordTableKind::lifetime), encodeTeamRecordTable(tables.lifetime)) == 0;
    if (!error.empty()) return error;
    return ok ? "" : "cannot write the team's files";
}

FullTeamFolder::FullTeamFolder(const FullTeamOptions& options) : options_(options) {
    char pattern[] = "/tmp/court-tally-full-XXXXXX";
    // mkdtemp fills in the X's in place with a unique name and creates the folder.
    if (mkdtemp(pattern) == nullptr) throw std::runtime_error("cannot make a folder for the full team");
    folder_ = pattern;
    std::string error = writeFullTeam(folder_, options_);
    // A throwing constructor runs no destructor, so the folder is removed here before the
    // exception.
    if (!error.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
        throw std::runtime_error("full team: " + error);
    }
}

FullTeamFolder::~FullTeamFolder() {
    std::error_code ignored;
    // Removal errors are ignored, so destruction never throws.
    std::filesystem::remove_all(folder_, ignored);
}

}  // namespace ct::bench
