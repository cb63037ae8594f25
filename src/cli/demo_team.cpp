/*
 * Fills a freshly started folder with a made-up team of ten players, each with six to eight
 * matches of dice-rolled statistics. The team is written as player files, roster entries, and
 * year-to-date and lifetime record tables. Dice starts from a fixed seed, so every run rolls the
 * same numbers. The player files are written first. The setup file must already exist and decode,
 * since only its next-ID counter is changed.
 */
#include "cli/demo_team.h"

#include <array>
#include <cstdio>
#include <vector>

#include "data/file_set.h"
#include "data/match_record.h"
#include "data/player_file.h"
#include "data/roster.h"
#include "data/setup.h"
#include "platform/files.h"
#include "records/record_update.h"
#include "records/team_records.h"

namespace ct {

namespace {

constexpr std::array<const char*, 10> demoPlayers = {
    "ADAMS, KELLY", "BROOKS, JADA", "CHEN, MAY",    "DIAZ, ANA",     "EVANS, TORI",
    "FOSTER, LEE",  "GARCIA, SOFIA", "HILL, NORA", "IBARRA, RUTH", "JONES, ALLY"};
constexpr std::array<const char*, 8> demoOpponents = {"EASTSIDE",   "LAKEVIEW", "NORTH PARK", "RIVERTON",
                                                      "ST. MARY'S", "CENTRAL",  "WEST HILLS", "OAK GROVE"};

// A small fixed sequence, so every demo folder is the same.
struct Dice {
    // Each roll advances it once, so the order of the rolls fixes every value.
    uint32_t state;
    int roll(int low, int high) {
        // Unsigned arithmetic wraps by rule. The upper bits taken after the shift are reduced to
        // the inclusive range: roll(2, 5) takes the value modulo 4 and adds 2.
        state = state * 1103515245u + 12345u;
        return low + static_cast<int>((state >> 16) % static_cast<uint32_t>(high - low + 1));
    }
};

MatchRecord demoMatch(Dice& dice, int player, int number, int season) {
    MatchRecord m;
    m.opponent.assign(demoOpponents[static_cast<size_t>(number)]);
    char date[40];
    // Four matches a month from September, on days 2, 9, 16 and 23. Number 5 gives month 10, day
    // 9, so 10/09/ followed by the two-digit season.
    std::snprintf(date, sizeof date, "%02d/%02d/%02d", 9 + number / 4, 2 + 7 * (number % 4), season);
    m.date.assign(date);
    m.games = static_cast<uint8_t>(dice.roll(2, 5));
    // Skill 0-3 comes from the player's index and widens the serve, block and kill ranges.
    int skill = player % 4;
    m.servesIn = static_cast<uint8_t>(dice.roll(6, 14 + skill));
    m.servesOut = static_cast<uint8_t>(dice.roll(0, 3));
    // Each figure is capped by one rolled before it: points never exceed serves in, aces never
    // exceed half the points, and made never exceeds attempted.
    m.points = static_cast<uint8_t>(dice.roll(0, m.servesIn));
    m.aces = static_cast<uint8_t>(dice.roll(0, m.points / 2));
    auto pair = [&](uint8_t& made, uint8_t& attempted, int most) {
        attempted = static_cast<uint8_t>(dice.roll(0, most));
        made = static_cast<uint8_t>(dice.roll(0, attempted));
    };
    pair(m.receptionsMade, m.receptionsAttempted, 12);
    pair(m.blocksMade, m.blocksAttempted, 4 + skill);
    pair(m.killsMade, m.killsAttempted, 10 + 2 * skill);
    pair(m.dinksMade, m.dinksAttempted, 4);
    pair(m.digsMade, m.digsAttempted, 9);
    m.fouls = static_cast<uint8_t>(dice.roll(0, 2));
    m.season = static_cast<uint8_t>(season);
    return m;
}

}  // namespace

std::string createDemoTeam(Files& files, int season) {
    Dice dice{1992};
    TeamRecordState tables = emptyTeamRecords();
    std::vector<uint8_t> rosterBytes;
    for (size_t p = 0; p < demoPlayers.size(); ++p) {
        char id[24];
        // IDs run from 0001 to 0010, which is why the next ID stored below is 11.
        std::snprintf(id, sizeof id, "%04zu", p + 1);
        std::vector<MatchRecord> matches;
        // 6, 7 or 8 matches, by p % 3; at most 8, which the eight opponents cover.
        for (int i = 0; i < 6 + static_cast<int>(p % 3); ++i)
            matches.push_back(demoMatch(dice, static_cast<int>(p), i, season));
        // Returns at the first failed write; files already written stay.
        if (files.writeAll(*playerFileName(id), playerFileBytes({}, matches)) != 0)
            return "cannot write the player files";
        // Each player's matches are offered to both tables as they are made, so the tables take in
        // all ten players.
        offerYearToDateTotals(tables.yearToDate, matches, season, id, demoPlayers[p]);
        offerLifetimeTotals(tables.lifetime, matches, id, demoPlayers[p], seasonLabel(season));
        auto entry = encodeRosterEntry(makeRosterEntry(id, demoPlayers[p]));
        rosterBytes.insert(rosterBytes.end(), entry.begin(), entry.end());
    }
    std::vector<uint8_t> setupBytes;
    std::optional<SetupRecord> record;
    if (files.readAll(setupFileName(), setupBytes) == 0) record = decodeSetupFile(setupBytes);
    if (!record) return "cannot read SETUP.V02";
    // Ten players leave 11 as the next ID.
    record->nextId = static_cast<uint16_t>(demoPlayers.size() + 1);
    auto newSetup = encodeSetupRecord(*record);
    // The && chain stops at the first failed write, and later files are not attempted.
    bool ok = files.writeAll(rosterFileName(), rosterBytes) == 0 &&
              files.writeAll(setupFileName(), {newSetup.begin(), newSetup.end()}) == 0 &&
              files.writeAll(teamRecordFileName(RecordTableKind::yearToDate),
                             encodeTeamRecordTable(tables.yearToDate)) == 0 &&
              files.writeAll(teamRecordFileName(RecordTableKind::lifetime),
                             encodeTeamRecordTable(tables.lifetime)) == 0;
    return ok ? "" : "cannot write the demo team's files";
}

}  // namespace ct
