// The 16 counters of a match, their sums over matches, and the two ways a
// ratio of them becomes a percentage: the display ratio of the reports and
// the whole thousandths kept in the team records.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "data/match_record.h"

namespace ct {

namespace stat {
// Counter numbers 1 to 16: made counts first, attempted counts second.
enum Counter : int {
    servesIn = 1,
    servesOut,
    aces,
    points,
    receptionsMade,
    blocksMade,
    killsMade,
    dinksMade,
    digsMade,
    receptionsAttempted,
    blocksAttempted,
    killsAttempted,
    dinksAttempted,
    digsAttempted,
    fouls,
    games,
};
constexpr int counterCount = 16;
// Counter k (receptionsMade to digsMade) is made, counter k + attemptedShift attempted.
constexpr int attemptedShift = 5;
}  // namespace stat

struct StatLine {
    std::array<int16_t, stat::counterCount> counters{};
    int16_t& operator[](int k) { return counters[static_cast<size_t>(k - 1)]; }
    int16_t operator[](int k) const { return counters[static_cast<size_t>(k - 1)]; }
};

// Sums from files can pass 16 bits; a counter or a stored value saturates.
int16_t clampToInt16(int64_t value);

// The 16 counters of a record in counter order.
inline std::array<uint8_t, stat::counterCount> counterBytes(const MatchRecord& r) {
    return {r.servesIn,
            r.servesOut,
            r.aces,
            r.points,
            r.receptionsMade,
            r.blocksMade,
            r.killsMade,
            r.dinksMade,
            r.digsMade,
            r.receptionsAttempted,
            r.blocksAttempted,
            r.killsAttempted,
            r.dinksAttempted,
            r.digsAttempted,
            r.fouls,
            r.games};
}

// Counter sums over many matches, wide enough for any number of them. Every
// addend is a byte, so clamping the sums once at the end gives what adding
// StatLines match by match with saturation gives, at a fraction of the cost.
struct StatSums {
    std::array<int32_t, stat::counterCount> counters{};
};
inline void addMatchToSums(const MatchRecord& record, StatSums& sums) {
    const auto bytes = counterBytes(record);
    for (size_t k = 0; k < stat::counterCount; ++k) sums.counters[k] += bytes[k];
}
StatLine statLineOfSums(const StatSums& sums);

void clearStatLine(StatLine& line);
StatLine statLineFromRecord(const MatchRecord& record);
// Match i (1-based) of the loaded match list; a slot outside the list gives zeros.
void statLineFromMatch(const MatchList& matchList, int i, StatLine& line);
void addStatLine(const StatLine& source, StatLine& total);
// servesIn + servesOut, widened.
int totalServes(const StatLine& line);

// made / attempted, 0 when either is 0.
double statRatio(int made, int attempted);
// Thousandths, half up; 0 for 20 attempts or fewer; clamped to 16 bits.
int16_t recordPercent(int made, int attempted);

// The display ratio: right-aligned in 5 characters, three decimals with an
// exact half going up ("0.857", "1.500"); wider from 10 on.
int64_t ratioThousandths(int made, int attempted);
std::string formatStatRatio(int made, int attempted);
std::string formatStatRatio(double ratio);
// A count beside a ratio: right-aligned in 4 characters.
std::string formatStatCount(int count);
// A stored record percentage: a blank, then value / 1000 with three decimals.
std::string formatRecordPercent(int value);

}  // namespace ct
