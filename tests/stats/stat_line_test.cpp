/*
 * Tests the `StatLine` arithmetic and formatting. It covers filling the 16 counters of a line from
 * a match record, adding lines with 16-bit saturation, and summing wide and clamping at the end.
 * It also checks the made-of-attempted ratio in its integer and floating forms, the
 * whole-thousandths record percentage and its text, and `clampToInt16`. Counters are indexed from
 * 1 with `line[k]`, while `counters` is the raw 16-element array.
 */
#include "stats/stat_line.h"

#include <gtest/gtest.h>

namespace ct {
namespace {

// The fixture provides one `MatchList` whose `slots` the tests fill before reading a line from a
// slot.
class StatLineTest : public ::testing::Test {
protected:
    MatchList matchList;
};

TEST_F(StatLineTest, CountersAreFilledCrosswiseFromTheRecord) {
    MatchRecord& r = matchList.slots[1];
    for (int k = 0; k < 15; ++k) statisticByte(r, k) = static_cast<uint8_t>(k + 1);  // bytes 26..40 = 1..15
    r.games = 200;
    StatLine line;
    // Fouls are preset to 99 so the test shows the call overwrites the line rather than adding to
    // it.
    line[stat::fouls] = 99;
    statLineFromMatch(matchList, 1, line);
    // The first four bytes (1..4) go straight across. The record's made/attempted pairs (5,6),
    // (7,8) … (13,14) are split: all made counts (5,7,9,11,13) come first, then all attempted
    // (6,8,10,12,14). Fouls (15) and games (200) come last.
    const std::array<int16_t, 16> expected = {1, 2, 3, 4, 5, 7, 9, 11, 13, 6, 8, 10, 12, 14, 15, 200};
    EXPECT_EQ(line.counters, expected);
    EXPECT_EQ(line[stat::receptionsMade], 5);
    EXPECT_EQ(line[stat::receptionsAttempted], 6);
    EXPECT_EQ(line[stat::games], 200);
    // Total serves is in plus out: 1 + 2 = 3.
    EXPECT_EQ(totalServes(line), 3);
}

TEST_F(StatLineTest, ReceptionsFiveOfNineShowAsFiveNineAndRatio) {
    matchList.slots[2].receptionsMade = 5;
    matchList.slots[2].receptionsAttempted = 9;
    StatLine line;
    statLineFromMatch(matchList, 2, line);
    EXPECT_EQ(formatStatCount(line[stat::receptionsMade]), "   5");
    EXPECT_EQ(formatStatCount(line[stat::receptionsAttempted]), "   9");
    // 5/9 = 0.5555…, which rounds half up to 0.556; each count is right-aligned in four columns.
    EXPECT_EQ(formatStatRatio(line[stat::receptionsMade], line[stat::receptionsAttempted]), "0.556");
}

TEST_F(StatLineTest, SlotOutsideTheListGivesZeros) {
    // A negative slot and slots 501 and beyond lie outside the list. The line is still cleared,
    // even though aces held 4.
    for (int i : {-1, 501, 100000}) {
        StatLine line;
        line[stat::aces] = 4;
        statLineFromMatch(matchList, i, line);
        EXPECT_EQ(line.counters, StatLine{}.counters) << i;
    }
}

// `addStatLine` adds its first argument into its second. Adding a cleared line into `a` leaves `a`
// equal to its copy, and adding `a` to itself doubles every counter from 3k to 6k.
TEST(StatLineSums, AddingDoublesAndClearedLineChangesNothing) {
    StatLine a;
    for (int k = 1; k <= 16; ++k) a[k] = static_cast<int16_t>(k * 3);
    StatLine copy = a, cleared;
    clearStatLine(cleared);
    addStatLine(cleared, a);
    EXPECT_EQ(a.counters, copy.counters);
    addStatLine(a, a);
    for (int k = 1; k <= 16; ++k) EXPECT_EQ(a[k], k * 6);
    clearStatLine(a);
    EXPECT_EQ(a.counters, cleared.counters);
}

// 499 additions of 255 would reach 127245, so every counter sticks at 32767. `totalServes` adds in
// a wider type, giving 32767 + 32767 = 65534. Doubling -32768 stays at -32768.
TEST(StatLineSums, SumsBeyondSixteenBitsSaturate) {
    StatLine byte255, total;
    byte255.counters.fill(255);
    for (int i = 0; i < 499; ++i) addStatLine(byte255, total);
    for (int k = 1; k <= 16; ++k) EXPECT_EQ(total[k], 32767);
    EXPECT_EQ(totalServes(total), 65534);
    StatLine low;
    low.counters.fill(-32768);
    addStatLine(low, low);
    EXPECT_EQ(low[1], -32768);
}

// Wide sums clamped at the end give what adding saturated lines match by match gives.
TEST(StatLineSums, WideSumsAgreeWithSaturatedLines) {
    MatchRecord r;
    // Byte 4 is 255 and the others are k × 16, at most 224. With 128 matches byte 4 sums to 32640,
    // still in range; with 129 it reaches 32895 and must clamp to 32767 both ways.
    for (int k = 0; k < 15; ++k) statisticByte(r, k) = static_cast<uint8_t>(k == 4 ? 255 : k * 16);
    r.games = 9;
    for (int matches : {0, 1, 128, 129, 499}) {
        StatSums sums;
        StatLine saturated;
        for (int i = 0; i < matches; ++i) {
            addMatchToSums(r, sums);
            addStatLine(statLineFromRecord(r), saturated);
        }
        EXPECT_EQ(statLineOfSums(sums).counters, saturated.counters) << matches;
    }
}

struct RatioCase {
    int made, attempted;
    const char* text;
};

// Zero made or zero attempted gives 0.000. Halves round up: 1/16 = 0.0625 gives 0.063 and 1/2000 =
// 0.0005 gives 0.001, while 1/2001 gives 0.000. Ratios of 10 and above take more integer digits.
// The integer form and the form through `statRatio` must print alike.
TEST(DisplayRatio, ThreeDecimalsHalfUpInFiveCharacters) {
    const RatioCase cases[] = {
        {0, 0, "0.000"},         {5, 0, "0.000"},         {0, 7, "0.000"},    {6, 7, "0.857"},    {7, 7, "1.000"},
        {3, 2, "1.500"},         {1, 16, "0.063"},        {1, 80, "0.013"},   {2, 3, "0.667"},    {1, 3, "0.333"},
        {5, 9, "0.556"},         {3, 2000, "0.002"},      {1, 2000, "0.001"}, {1, 2001, "0.000"}, {25, 2, "12.500"},
        {32767, 1, "32767.000"}, {65534, 65534, "1.000"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(formatStatRatio(c.made, c.attempted), c.text) << c.made << " of " << c.attempted;
        EXPECT_EQ(formatStatRatio(statRatio(c.made, c.attempted)), c.text) << c.made << " of " << c.attempted;
    }
}

TEST(DisplayRatio, RealAndExactFormsAgreeOnEveryRatioOfCounts) {
    // Made runs up to 40 past attempted, so ratios above 1 are covered. The second sweep uses
    // large denominators, where half-up rounding of the double is closest to the edge.
    for (int attempted = 1; attempted <= 600; ++attempted)
        for (int made = 0; made <= attempted + 40; ++made)
            ASSERT_EQ(formatStatRatio(statRatio(made, attempted)), formatStatRatio(made, attempted))
                << made << " of " << attempted;
    for (int attempted : {2000, 4000, 8000, 16000, 32000, 65534})
        for (int made = 1; made <= 4001; made += 2)
            ASSERT_EQ(formatStatRatio(statRatio(made, attempted)), formatStatRatio(made, attempted))
                << made << " of " << attempted;
}

TEST(DisplayRatio, StatRatioIsZeroWithoutMadeOrAttempted) {
    EXPECT_EQ(statRatio(0, 9), 0.0);
    EXPECT_EQ(statRatio(9, 0), 0.0);
    EXPECT_DOUBLE_EQ(statRatio(6, 7), 6.0 / 7.0);
    EXPECT_DOUBLE_EQ(statRatio(3, 2), 1.5);
}

struct PercentCase {
    int made, attempted;
    int16_t value;
    const char* text;
};

// The cases give 0 whenever fewer than 21 are attempted, or attempted is negative. Otherwise the
// value is thousandths rounded half up: 30/21 = 1.42857 gives 1429, 2/32 = 0.0625 gives 63 and
// -1/32 gives -31. 32767/21 saturates at 32767. The text has a leading space and the sign before
// the digits.
TEST(RecordPercentage, WholeThousandthsFromTwentyOneAttempts) {
    const PercentCase cases[] = {
        {30, 21, 1429, " 1.429"},      {7, 21, 333, " 0.333"},   {20, 20, 0, " 0.000"}, {5, 16, 0, " 0.000"},
        {2, 32, 63, " 0.063"},         {14, 21, 667, " 0.667"},  {2, 21, 95, " 0.095"}, {6, 7, 0, " 0.000"},
        {21, 21, 1000, " 1.000"},      {0, 0, 0, " 0.000"},      {9, -30, 0, " 0.000"}, {0, 40, 0, " 0.000"},
        {32767, 21, 32767, " 32.767"}, {-1, 32, -31, " -0.031"},
    };
    for (const auto& c : cases) {
        int16_t v = recordPercent(c.made, c.attempted);
        EXPECT_EQ(v, c.value) << c.made << " of " << c.attempted;
        EXPECT_EQ(formatRecordPercent(v), c.text) << c.made << " of " << c.attempted;
    }
    EXPECT_EQ(formatRecordPercent(857), " 0.857");
    EXPECT_EQ(formatRecordPercent(-32768), " -32.768");
}

TEST(Clamp, KeepsSixteenBitValuesAndSaturatesOthers) {
    // Values inside the int16 range pass unchanged; anything outside is pinned to the nearer
    // bound, even `INT64_MAX`.
    const std::pair<int64_t, int16_t> cases[] = {{0, 0},           {32767, 32767},   {32768, 32767},
                                                 {-32768, -32768}, {-40000, -32768}, {INT64_MAX, 32767}};
    for (const auto& [in, out] : cases) EXPECT_EQ(clampToInt16(in), out) << in;
}

}  // namespace
}  // namespace ct
