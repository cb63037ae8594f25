#include "stats/stat_line.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "screen/draw.h"

namespace ct {

namespace {

// Floor of a / b for b > 0, also for a negative a.
int64_t floorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    return (a % b != 0 && a < 0) ? q - 1 : q;
}

// made / attempted * 1000 rounded to the nearest whole number, a half going up.
int64_t roundedThousandths(int64_t made, int64_t attempted) {
    if (attempted < 0) {
        made = -made;
        attempted = -attempted;
    }
    return floorDiv(made * 2000 + attempted, attempted * 2);
}

// Thousandths as a fixed-point text with three decimals and a leading digit.
std::string thousandthsText(int64_t t) {
    const char* sign = t < 0 ? "-" : "";
    uint64_t magnitude = t < 0 ? 0 - static_cast<uint64_t>(t) : static_cast<uint64_t>(t);
    char text[32];
    std::snprintf(text, sizeof text, "%s%llu.%03llu", sign, static_cast<unsigned long long>(magnitude / 1000),
                  static_cast<unsigned long long>(magnitude % 1000));
    return text;
}

}  // namespace

int16_t clampToInt16(int64_t value) {
    constexpr int64_t low = std::numeric_limits<int16_t>::min();
    constexpr int64_t high = std::numeric_limits<int16_t>::max();
    return static_cast<int16_t>(value < low ? low : (value > high ? high : value));
}

void clearStatLine(StatLine& line) { line.counters.fill(0); }

StatLine statLineFromRecord(const MatchRecord& r) {
    StatLine line;
    const auto bytes = counterBytes(r);
    for (size_t k = 0; k < stat::counterCount; ++k) line.counters[k] = bytes[k];
    return line;
}

StatLine statLineOfSums(const StatSums& sums) {
    StatLine line;
    for (size_t k = 0; k < stat::counterCount; ++k) line.counters[k] = clampToInt16(sums.counters[k]);
    return line;
}

void statLineFromMatch(const MatchList& matchList, int i, StatLine& line) {
    clearStatLine(line);
    if (i < 0 || i >= matchListSlots) return;
    line = statLineFromRecord(matchList.slots[static_cast<size_t>(i)]);
}

// Plain int sums, so that the compiler can add all 16 counters at once.
void addStatLine(const StatLine& source, StatLine& total) {
    for (size_t k = 0; k < stat::counterCount; ++k) {
        int sum = int{total.counters[k]} + source.counters[k];
        total.counters[k] = static_cast<int16_t>(std::clamp(sum, -32768, 32767));
    }
}

int totalServes(const StatLine& line) { return int{line[stat::servesIn]} + line[stat::servesOut]; }

double statRatio(int made, int attempted) {
    if (made == 0 || attempted == 0) return 0.0;
    return static_cast<double>(made) / attempted;
}

int16_t recordPercent(int made, int attempted) {
    if (attempted <= 20) return 0;
    return clampToInt16(roundedThousandths(made, attempted));
}

int64_t ratioThousandths(int made, int attempted) {
    if (made == 0 || attempted == 0) return 0;
    return roundedThousandths(made, attempted);
}

std::string formatStatRatio(int made, int attempted) {
    return rightAligned(thousandthsText(ratioThousandths(made, attempted)), 5);
}

// A ratio of two counts is never closer than 1 / (2 * 65534) thousandths to a
// half without being one, so a small nudge keeps exact halves from rounding down.
std::string formatStatRatio(double ratio) {
    double scaled = std::floor(ratio * 1000.0 + 0.5 + 1e-6);
    if (!std::isfinite(scaled) || std::fabs(scaled) > 1e15) scaled = 0;
    return rightAligned(thousandthsText(static_cast<int64_t>(scaled)), 5);
}

std::string formatStatCount(int count) { return rightAligned(std::to_string(count), 4); }

std::string formatRecordPercent(int value) {
    std::string text(1, ' ');
    return text.append(rightAligned(thousandthsText(value), 4));
}

}  // namespace ct
