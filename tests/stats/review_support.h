// Player files and reference figures for the review screen tests.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "data/match_record.h"
#include "screen/draw.h"
#include "screen/video.h"
#include "support/fixtures.h"
#include "support/harness.h"

namespace ct::test {

// The fifteen counts in record order: in, out, aces, points, receptions
// made/attempted, blocks m/a, kills m/a, dinks m/a, digs m/a, fouls.
using Counts = std::array<int, 15>;

inline MatchRecord makeMatch(const std::string& opponent, const std::string& date, int games, const Counts& c,
                             int season) {
    MatchRecord m;
    m.opponent.assign(opponent);
    m.date.assign(date);
    m.games = static_cast<uint8_t>(games);
    for (int k = 0; k < 15; ++k) statisticByte(m, k) = static_cast<uint8_t>(c[static_cast<size_t>(k)]);
    m.season = static_cast<uint8_t>(season);
    return m;
}


// Sums straight from the record fields, for checking the screens.
struct Reference {
    int games = 0, in = 0, out = 0, aces = 0, points = 0, fouls = 0;
    std::array<int, 5> made{}, attempted{};  // receptions, blocks, kills, dinks, digs

    void add(const MatchRecord& m) {
        games += m.games;
        in += m.servesIn;
        out += m.servesOut;
        aces += m.aces;
        points += m.points;
        fouls += m.fouls;
        const uint8_t pairs[5][2] = {{m.receptionsMade, m.receptionsAttempted},
                                     {m.blocksMade, m.blocksAttempted},
                                     {m.killsMade, m.killsAttempted},
                                     {m.dinksMade, m.dinksAttempted},
                                     {m.digsMade, m.digsAttempted}};
        for (size_t k = 0; k < 5; ++k) {
            made[k] += pairs[k][0];
            attempted[k] += pairs[k][1];
        }
    }
    int serves() const { return in + out; }
};

// made / attempted with three decimals, half up; 0.000 when either is 0.
inline std::string ratioText(int made, int attempted) {
    long t = (made == 0 || attempted == 0) ? 0 : (2000L * made + attempted) / (2L * attempted);
    char text[32];
    std::snprintf(text, sizeof text, "%ld.%03ld", t / 1000, t % 1000);
    std::string s = text;
    return std::string(s.size() < 5 ? 5 - s.size() : 0, ' ') + s;
}

inline std::string count4(int n) {
    std::string s = std::to_string(n);
    return std::string(s.size() < 4 ? 4 - s.size() : 0, ' ') + s;
}

constexpr int fixtureSeason = 92;

struct ReviewPlayer {
    std::string id;
    std::string name;
    std::vector<MatchRecord> matches;
    bool hasFile = true;
};

// A small team: mixed seasons, no matches, other seasons only, no file.
inline std::vector<ReviewPlayer> fixtureTeam() {
    const Counts a = {12, 3, 2, 5, 5, 9, 1, 2, 12, 15, 3, 7, 4, 6, 1};
    const Counts b = {10, 2, 1, 4, 3, 4, 0, 0, 7, 11, 1, 2, 8, 9, 0};
    const Counts c = {9, 1, 0, 3, 2, 2, 2, 3, 5, 8, 0, 0, 3, 3, 2};
    return {
        {"0001",
         "ADAMS, KELLY",
         {makeMatch("CENTRAL        ", "09/02/92", 3, a, fixtureSeason),
          makeMatch("EASTSIDE       ", "09/09/92", 4, b, fixtureSeason),
          makeMatch("LAKEVIEW       ", "10/01/91", 3, c, 91)}},
        {"0002", "BROOKS, JADA", {}},
        {"0003",
         "CHEN, MAY",
         {makeMatch("RIVERTON       ", "09/02/90", 5, c, 90), makeMatch("OAK GROVE      ", "09/12/90", 2, b, 90)}},
        {"0004", "DIAZ, ANA", {}, false},
    };
}

inline void writeTeam(const Harness& h, const std::vector<ReviewPlayer>& team) {
    std::vector<std::pair<std::string, std::string>> entries;
    for (const auto& p : team) {
        entries.push_back({p.id, p.name});
        if (p.hasFile) writePlayer(h, p.id, p.matches);
    }
    writeRoster(h, entries);
}

// The whole screen as it stands.
inline std::vector<uint8_t> screenNow(const Harness& h) {
    return {h.machine.video().cells.begin(), h.machine.video().cells.end()};
}

// A menu-like screen for a review to come back to; returns it.
inline std::vector<uint8_t> menuScreen(const Harness& h) {
    setColorSlot(slotMenu);
    fillBackdrop(2, 176);
    writeAt(30, 10, " MAIN MENU ");
    return screenNow(h);
}

}  // namespace ct::test
