/*
 * Tests the match record codec. The opponent takes a length byte and 15 characters at 0 to 15,
 * games sit at 16, the date takes a length and 8 characters at 17 to 25, fifteen statistic bytes
 * sit at 26 to 40, four reserved bytes at 41 to 44 and the season at 45. Decoding clamps the two
 * length bytes to their fields but keeps every other byte, so encoding restores the input apart
 * from those lengths. The date key and season tests fix how two-digit years order across the
 * century.
 */
#include "data/match_record.h"

#include <gtest/gtest.h>

#include <random>

namespace ct {
namespace {

std::array<uint8_t, matchRecordSize> sampleBytes() {
    std::array<uint8_t, matchRecordSize> b{};
    const std::string opponent = "CENTRAL HIGH";
    b[0] = static_cast<uint8_t>(opponent.size());
    // Bytes past the 12 characters are filled with 0xEE so the round trip proves they are kept
    // rather than zeroed.
    for (size_t i = 0; i < 15; ++i) b[1 + i] = i < opponent.size() ? static_cast<uint8_t>(opponent[i]) : 0xEE;
    b[16] = 3;
    const std::string date = "09/15/90";
    b[17] = 8;
    for (size_t i = 0; i < 8; ++i) b[18 + i] = static_cast<uint8_t>(date[i]);
    for (size_t i = 26; i <= 40; ++i) b[i] = static_cast<uint8_t>(i + 10);  // 36 .. 50
    b[41] = 1, b[42] = 2, b[43] = 3, b[44] = 4;
    b[45] = 90;
    return b;
}

TEST(MatchRecordLayout, DecodesEveryField) {
    auto b = sampleBytes();
    MatchRecord r = decodeMatchRecord(b.data());
    EXPECT_EQ(r.opponent.text(), "CENTRAL HIGH");
    EXPECT_EQ(r.games, 3);
    EXPECT_EQ(r.date.text(), "09/15/90");
    const std::vector<std::pair<uint8_t, int>> fields = {
        {r.servesIn, 26},       {r.servesOut, 27},           {r.aces, 28},       {r.points, 29},
        {r.receptionsMade, 30}, {r.receptionsAttempted, 31}, {r.blocksMade, 32}, {r.blocksAttempted, 33},
        {r.killsMade, 34},      {r.killsAttempted, 35},      {r.dinksMade, 36},  {r.dinksAttempted, 37},
        {r.digsMade, 38},       {r.digsAttempted, 39},       {r.fouls, 40}};
    for (const auto& [value, offset] : fields) EXPECT_EQ(value, offset + 10) << "offset " << offset;
    // statisticByte indexes the fifteen statistics in file order, so index k reads offset 26+k,
    // which holds 36+k here.
    for (int k = 0; k < 15; ++k) EXPECT_EQ(statisticByte(r, k), 36 + k) << k;
    EXPECT_EQ(r.reserved, (std::array<uint8_t, 4>{1, 2, 3, 4}));
    EXPECT_EQ(r.season, 90);
    EXPECT_EQ(encodeMatchRecord(r), b);  // bytes past the text lengths are kept
}

TEST(MatchRecordLayout, LengthBytesAreClampedToTheirFields) {
    auto b = sampleBytes();
    b[0] = 200;
    b[17] = 255;
    MatchRecord r = decodeMatchRecord(b.data());
    // A length of 200 is clamped to the 15-character field, and the re-encoded length byte becomes
    // 15 as well.
    EXPECT_EQ(r.opponent.text().size(), 15u);
    EXPECT_EQ(r.date.text(), "09/15/90");
    auto out = encodeMatchRecord(r);
    EXPECT_EQ(out[0], 15);
    EXPECT_EQ(out[17], 8);
}

TEST(MatchRecordLayout, AnyBytesSurviveARoundTripWithLengthsClamped) {
    std::mt19937 random(7);
    for (int n = 0; n < 2000; ++n) {
        std::array<uint8_t, matchRecordSize> b;
        for (auto& x : b) x = static_cast<uint8_t>(random());
        auto expected = b;
        expected[0] = std::min<uint8_t>(b[0], 15);
        expected[17] = std::min<uint8_t>(b[17], 8);
        ASSERT_EQ(encodeMatchRecord(decodeMatchRecord(b.data())), expected);
    }
}

TEST(MatchRecordLayout, AssignTakesTheFirstCharactersAndPadsWithBlanks) {
    MatchRecord r;
    r.opponent.assign("A VERY LONG SCHOOL NAME");
    EXPECT_EQ(r.opponent.text(), "A VERY LONG SCH");
    r.opponent.assign("EAST");
    EXPECT_EQ(r.opponent.text(), "EAST");
    auto out = encodeMatchRecord(r);
    EXPECT_EQ(out[0], 4);
    // assign pads the stored field with blanks, while the length byte, 4 here, keeps text() at
    // "EAST".
    EXPECT_EQ(std::string(out.begin() + 1, out.begin() + 16), "EAST           ");
}

TEST(DateKey, OrdersTheEightiesBeforeTheNextCentury) {
    const std::vector<std::pair<std::string, int32_t>> cases = {
        {"12/31/99", 19372}, {"01/01/00", 20001}, {"09/15/90", 10263}, {"01/01/80", 1},
        {"12/31/79", 99372}, {"03/05/  ", 20067}, {"", 20000 - 31},    {"12/31/9", 11 * 31 + 31 + 29000},
    };
    // Each expected key is (month-1)*31 + day + 1000 * shifted year, where 80 to 99 become 0 to 19
    // and 00 to 79 become 20 to 99, and a blank year counts as 00. For example, 09/15/90 gives
    // 8*31 + 15 + 10*1000 = 10263, and "12/31/9" takes year 9 as 29.
    for (const auto& [date, key] : cases) EXPECT_EQ(dateKey(date), key) << '"' << date << '"';
    EXPECT_LT(dateKey("12/31/99"), dateKey("01/01/00"));
}

struct SeasonDate {
    const char* date;
    int season;
    bool fits;
};

// A season's dates fall in the year it begins or the next; the next year is
// always one the date key puts after the first.
const SeasonDate seasonDates[] = {
    {"09/15/26", 26, true},  {"01/15/27", 26, true},  {"06/30/27", 26, true},  {"12/31/25", 26, false},
    {"01/15/28", 26, false}, {"09/15/99", 99, true},  {"01/15/00", 99, true},  {"01/15/01", 99, false},
    {"09/15/00", 0, true},   {"01/15/01", 0, true},   {"09/15/99", 0, false},  {"09/15/79", 79, true},
    {"01/15/80", 79, false}, {"09/15/80", 80, true},  {"01/15/81", 80, true},  {"01/15/79", 78, true},
    {"01/15/-1", 99, false}, {"01/15/  ", 0, true},   {"01/15/  ", 99, true},  {"09/15/50", 150, false},
    {"09/15/51", 150, false},
};

TEST(DateFitsSeason, TheYearTheSeasonBeginsAndTheNext) {
    // A blank year counts as 00, so it fits both season 0 and season 99; season 150 fits neither
    // 50 nor 51.
    for (const auto& c : seasonDates)
        EXPECT_EQ(dateFitsSeason(c.date, c.season), c.fits) << c.date << " in season " << c.season;
}

TEST(MatchListState, HoldsFiveHundredAndOneSlots) {
    MatchList list;
    EXPECT_EQ(list.slots.size(), 501u);
    EXPECT_EQ(list.matchCount, 0);
    EXPECT_FALSE(list.held);
    // The 501st slot stays all zero, the same bytes as an encoded default record.
    EXPECT_EQ(encodeMatchRecord(list.slots[500]), (std::array<uint8_t, matchRecordSize>{}));
}

}  // namespace
}  // namespace ct
