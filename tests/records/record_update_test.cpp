/*
 * Tests the record-table updates. offerRecord places one value among a category's fifteen places
 * and maintains the category's entry threshold. removeRecordPlace and removePlayerRecords take
 * places out. updateYearToDateRecords and updateLifetimeRecords total a player's matches, offer
 * the results, and write YTD.V02 or LIFE.V02. Tables are either built in memory with tableWith or
 * written as files and read back with loadTeamRecords, and matches reach the updates through
 * loadMatchList and firstMatches. Results are compared place by place or byte for byte against
 * encodeTeamRecordTable and fileImage, while disk failures are answered by keys queued on the
 * Harness.
 */
#include "records/record_update.h"

#include <gtest/gtest.h>

#include <random>

#include "records/records_support.h"
#include "base/program.h"
#include "support/harness.h"

namespace ct {
namespace {

using test::entry;
using test::Harness;

class RecordUpdateTest : public ::testing::Test {};

// A category filled from the top with (ID, value) places; the rest empty.
TeamRecordTable tableWith(RecordTableKind kind, int c, const std::vector<std::pair<std::string, int>>& places) {
    // Every category starts empty; only category c is filled, each place named P plus its ID and
    // labelled 80-81.
    TeamRecordTable table = emptyTeamRecordTable(kind);
    for (size_t k = 0; k < places.size(); ++k)
        table.categories[static_cast<size_t>(c - 1)].places[k] =
            entry(places[k].first, "P" + places[k].first, static_cast<int16_t>(places[k].second), "80-81");
    return table;
}

std::vector<std::pair<std::string, int>> placesOf(const TeamRecordTable& table, int c) {
    std::vector<std::pair<std::string, int>> out;
    // All fifteen places are listed, empty ones too, so a comparison covers the whole category.
    for (const auto& p : table.categories[static_cast<size_t>(c - 1)].places)
        out.emplace_back(std::string(p.idNumber.text()), p.value);
    return out;
}

using Places = std::vector<std::pair<std::string, int>>;

// Pads a list of places with empty ones up to 15.
Places full(Places places) {
    while (places.size() < 15) places.emplace_back("0000", 0);
    return places;
}

// One offer: the places and threshold before it, the ID and value offered, and the places and
// threshold expected after.
struct OfferCase {
    const char* what;
    Places before;
    int16_t threshold;
    std::string id;
    int16_t value;
    Places after;
    int16_t thresholdAfter;
};

TEST_F(RecordUpdateTest, OfferPlacesTheValue) {
    const Places ten = {{"0001", 90}, {"0002", 80}, {"0003", 70}, {"0004", 60}, {"0005", 50},
                        {"0006", 40}, {"0007", 30}, {"0008", 20}, {"0009", 10}, {"0010", 5}};
    // Places 0011 at place 11, below place 10, for the case that offers the same ID again.
    Places tenWithEleven = ten;
    tenWithEleven.emplace_back("0011", 4);
    // After an accepted offer the threshold becomes the value at place 10: 5 once 0099 enters
    // there, 0 while place 10 is still empty. A refused offer keeps it. A duplicate is the same ID
    // with the same value within places 1 to 10; the same ID with another value is accepted.
    const OfferCase cases[] = {
        {"empty category takes a zero at place 1", {}, 0, "0100", 0, full({{"0100", 0}}), 0},
        {"ties go above equal values",
         {{"0001", 9}, {"0002", 8}, {"0003", 8}, {"0004", 5}},
         0,
         "0099",
         8,
         full({{"0001", 9}, {"0099", 8}, {"0002", 8}, {"0003", 8}, {"0004", 5}}),
         0},
        {"equal to place 10 enters at 10", ten, 5, "0099", 5,
         full({{"0001", 90},
               {"0002", 80},
               {"0003", 70},
               {"0004", 60},
               {"0005", 50},
               {"0006", 40},
               {"0007", 30},
               {"0008", 20},
               {"0009", 10},
               {"0099", 5},
               {"0010", 5}}),
         5},
        {"below the threshold is refused, threshold kept", ten, 6, "0099", 5, full(ten), 6},
        {"duplicate within places 1-10 is refused",
         {{"0001", 9}, {"0002", 8}, {"0003", 8}},
         0,
         "0003",
         8,
         full({{"0001", 9}, {"0002", 8}, {"0003", 8}}),
         0},
        {"no duplicate test below place 10", tenWithEleven, 0, "0011", 5,
         full({{"0001", 90},
               {"0002", 80},
               {"0003", 70},
               {"0004", 60},
               {"0005", 50},
               {"0006", 40},
               {"0007", 30},
               {"0008", 20},
               {"0009", 10},
               {"0011", 5},
               {"0010", 5},
               {"0011", 4}}),
         5},
        {"an offer of the same ID with another value is no duplicate",
         {{"0001", 9}},
         0,
         "0001",
         7,
         full({{"0001", 9}, {"0001", 7}}),
         0},
        {"the ID is cut to four characters", {}, 0, "123456", 3, full({{"1234", 3}}), 0},
    };
    for (const auto& c : cases) {
        TeamRecordTable table = tableWith(RecordTableKind::yearToDate, 9, c.before);
        // entryThreshold counts from zero, so slot 8 belongs to category 9.
        table.entryThreshold[8] = c.threshold;
        offerRecord(table, 9, c.value, c.id, "NEW PLAYER");
        EXPECT_EQ(placesOf(table, 9), c.after) << c.what;
        EXPECT_EQ(table.entryThreshold[8], c.thresholdAfter) << c.what;
    }
}

TEST_F(RecordUpdateTest, ThresholdFromPlaceFifteenAfterLoadAndPlaceTenAfterAnOffer) {
    Harness h;
    Places fifteen;
    // Values run from 100 down by 5 to 30 at place 15, with IDs 0010 to 0024.
    for (int k = 0; k < 15; ++k) fifteen.emplace_back("00" + std::to_string(10 + k), 100 - 5 * k);  // 100 .. 30
    h.writeFile("YTD.V02", encodeTeamRecordTable(tableWith(RecordTableKind::yearToDate, 3, fifteen)));
    h.writeFile("LIFE.V02", encodeTeamRecordTable(emptyTeamRecordTable(RecordTableKind::lifetime)));
    loadTeamRecords(h.team.records);
    TeamRecordTable& ytd = h.team.records.yearToDate;
    // Straight after loading, the threshold is the value at place 15.
    EXPECT_EQ(ytd.entryThreshold[2], 30);
    offerRecord(ytd, 3, 29, "0099", "LOW");  // below place 15
    EXPECT_EQ(placesOf(ytd, 3), fifteen);
    offerRecord(ytd, 3, 42, "0099", "MIDDLE");  // between places 15 and 10: stored at 13, not listed
    EXPECT_EQ(placesOf(ytd, 3)[12], (std::pair<std::string, int>{"0099", 42}));
    // 42 lands between 45 and 40; the old 30 falls off, and place 15 now holds 35.
    EXPECT_EQ(placesOf(ytd, 3)[14], (std::pair<std::string, int>{"0023", 35}));
    // The accepted offer moves the threshold to place 10's value, 100 - 45 = 55, so the offer of
    // 50 is refused even though place 11 holds 50.
    EXPECT_EQ(ytd.entryThreshold[2], 55);
    offerRecord(ytd, 3, 50, "0098", "REFUSED");
    EXPECT_EQ(placesOf(ytd, 3)[10].first, "0020");
    EXPECT_EQ(ytd.entryThreshold[2], 55);
    EXPECT_EQ(ytd.categories[2].places[12].name.text(), "MIDDLE");
}

TEST_F(RecordUpdateTest, OfferToAnUnknownCategoryDoesNothing) {
    TeamRecordTable table = emptyTeamRecordTable(RecordTableKind::yearToDate);
    const auto before = encodeTeamRecordTable(table);
    // Year-to-date tables take categories 1 to 15 only; these offers change nothing.
    for (int c : {0, 16, 30, -1}) offerRecord(table, c, 5, "0001", "X");
    // Arguments are place, then category: place 1 of category 16, and places 0 and 16 of category
    // 1, all lie outside the table.
    removeRecordPlace(table, 1, 16);
    removeRecordPlace(table, 0, 1);
    removeRecordPlace(table, 16, 1);
    EXPECT_EQ(encodeTeamRecordTable(table), before);
}

TEST_F(RecordUpdateTest, RemovePlaceMovesTheRestUpAndEmptiesPlaceFifteen) {
    Places fifteen;
    for (int k = 0; k < 15; ++k) fifteen.emplace_back("00" + std::to_string(10 + k), 100 - k);
    for (auto kind : {RecordTableKind::yearToDate, RecordTableKind::lifetime}) {
        TeamRecordTable table = tableWith(kind, 2, fifteen);
        table.entryThreshold[1] = 91;
        // Removing place 1 of category 2 moves places 2 to 15 up one; the freed place 15 becomes
        // empty, with a blank name, and the threshold stays at 91.
        removeRecordPlace(table, 1, 2);
        Places expected(fifteen.begin() + 1, fifteen.end());
        expected.emplace_back("0000", 0);
        EXPECT_EQ(placesOf(table, 2), expected);
        const RecordEntry& last = table.categories[1].places[14];
        EXPECT_EQ(last.name.text(), std::string(25, ' '));
        if (kind == RecordTableKind::lifetime) {
            EXPECT_EQ(last.seasonLabel.text(), "  -  ");
        }
        EXPECT_EQ(table.entryThreshold[1], 91);
    }
}

TEST_F(RecordUpdateTest, RemovePlayerTakesEveryPlaceOfTheId) {
    TeamRecordTable table = tableWith(RecordTableKind::lifetime, 4,
                                      {{"0005", 9}, {"0005", 8}, {"0001", 7}, {"0005", 6}, {"0002", 5}, {"0005", 4}});
    table.categories[29].places[14] = entry("0005", "LAST", 1, "99-00");
    // Five characters are given, yet every 0005 place goes from both categories, so only the first
    // four characters count.
    removePlayerRecords(table, "00059");
    EXPECT_EQ(placesOf(table, 4), full({{"0001", 7}, {"0002", 5}}));
    EXPECT_EQ(placesOf(table, 30), full({}));
    removePlayerRecords(table, "0000");  // the empty marker: ends, whatever it removes
    EXPECT_EQ(placesOf(table, 4), full({{"0001", 7}, {"0002", 5}}));
}

TEST_F(RecordUpdateTest, RemovalLowersAStaleThresholdSoTheNewTotalStillCounts) {
    const Places before = {{"0001", 100}, {"0002", 90}, {"0003", 80}, {"0004", 70}, {"0012", 60},
                           {"0006", 50},  {"0007", 40}, {"0008", 30}, {"0009", 20}, {"0010", 10},
                           {"0011", 8},   {"0013", 6},  {"0014", 4},  {"0015", 2},  {"0016", 1}};
    TeamRecordTable table = tableWith(RecordTableKind::yearToDate, 9, before);
    table.entryThreshold[8] = 10;  // place 10 after the last offer
    TeamRecordTable untouched = table;
    removePlayerRecords(table, "0012");
    // Removing 0012 from place 5 moves 0011, with 8, up to place 10, and the threshold follows it
    // down to 8.
    EXPECT_EQ(table.entryThreshold[8], 8);
    // 9 now passes the threshold and enters at place 10 above 8; against the stale 10 it would
    // have been refused.
    offerRecord(table, 9, 9, "0012", "MOVER");
    EXPECT_EQ(placesOf(table, 9)[9], (std::pair<std::string, int>{"0012", 9}));
    EXPECT_EQ(placesOf(table, 9)[10], (std::pair<std::string, int>{"0011", 8}));
    removePlayerRecords(untouched, "0099");  // holds nothing: threshold kept
    EXPECT_EQ(untouched.entryThreshold[8], 10);
}

MatchRecord match(int season, std::initializer_list<std::pair<uint8_t MatchRecord::*, int>> counts) {
    MatchRecord r;
    r.season = static_cast<uint8_t>(season);
    // Each listed statistic is cast to uint8_t, so values must fit in a byte.
    for (const auto& [field, value] : counts) r.*field = static_cast<uint8_t>(value);
    return r;
}

void loadMatchList(MatchList& matchList, const std::vector<MatchRecord>& matches) {
    matchList = MatchList{};
    // Slot 0 is left unused: match i of the vector goes to slot i+1, since firstMatches counts
    // from 1.
    for (size_t i = 0; i < matches.size(); ++i) matchList.slots[i + 1] = matches[i];
    matchList.matchCount = static_cast<int>(matches.size());
    matchList.held = true;
}

void loadEmptyTables(Harness& h) {
    // A non-zero return from writing the empty record files fails the test before the tables are
    // loaded.
    ASSERT_EQ(writeEmptyRecordFiles(), 0);
    (void)h;
    loadTeamRecords(h.team.records);
}

int16_t valueAt(const TeamRecordTable& table, int c, int place) {
    // Category and place both count from 1.
    return table.categories[static_cast<size_t>(c - 1)].places[static_cast<size_t>(place - 1)].value;
}

TEST_F(RecordUpdateTest, YearToDateOffersTheSeasonTotals) {
    Harness h;
    loadEmptyTables(h);
    using M = MatchRecord;
    loadMatchList(h.team.matchList, {match(90, {{&M::servesIn, 10}, {&M::servesOut, 3}, {&M::aces, 1}, {&M::killsMade, 4}}),
                   match(91, {{&M::servesIn, 50}, {&M::killsMade, 50}}),
                   match(90, {{&M::servesIn, 4},
                              {&M::servesOut, 4},
                              {&M::aces, 1},
                              {&M::points, 6},
                              {&M::killsMade, 8},
                              {&M::killsAttempted, 22}})});
    // Only the two season-90 matches count: serves in 14, out 7, aces 2, kills 12, kill attempts
    // 22, points 6.
    updateYearToDateRecords(h.team.records.yearToDate, h.team.matchList.firstMatches(3), 90, "0012", "SMITH, JO");
    const TeamRecordTable& ytd = h.team.records.yearToDate;
    // Category 1 holds 14 + 7 = 21; category 2 holds 14/21 per thousand, 666.7 rounded to 667;
    // category 4 holds 2/21, 95.2 rounded to 95; category 10 holds 12/22, 545.5 rounded to 545.
    const std::pair<int, int> values[] = {{1, 21},   {2, 667}, {3, 2}, {4, 95}, {9, 12},
                                          {10, 545}, {15, 6},  {5, 0}, {6, 0},  {14, 0}};
    for (const auto& [c, v] : values) {
        EXPECT_EQ(valueAt(ytd, c, 1), v) << "category " << c;
        EXPECT_EQ(ytd.categories[static_cast<size_t>(c - 1)].places[0].idNumber.text(), "0012");
        EXPECT_EQ(ytd.categories[static_cast<size_t>(c - 1)].places[0].name.text(), "SMITH, JO");
    }
    // Every category holds the player first, zeros too.
    const int16_t saved[] = {21, 667, 2, 95, 0, 0, 0, 0, 12, 545, 0, 0, 0, 0, 6};
    std::vector<test::ImagePlace> firsts;
    for (int c = 1; c <= 15; ++c) firsts.push_back({c, 1, "0012", "SMITH, JO", saved[c - 1], ""});
    EXPECT_EQ(h.readFile("YTD.V02"), test::fileImage(false, firsts));
    // No YTD.XXX file is left after the write.
    EXPECT_FALSE(h.fileExists("YTD.XXX"));
}

TEST_F(RecordUpdateTest, TwentyServesGivePercentagesOfZero) {
    Harness h;
    loadEmptyTables(h);
    using M = MatchRecord;
    loadMatchList(h.team.matchList, {match(5, {{&M::servesIn, 14}, {&M::servesOut, 6}, {&M::aces, 2}})});
    updateYearToDateRecords(h.team.records.yearToDate, h.team.matchList.firstMatches(1), 5, "0012", "SMITH");
    // 20 attempts give zero in both percentage categories, while the 21 attempts of the previous
    // test did not.
    EXPECT_EQ(valueAt(h.team.records.yearToDate, 1, 1), 20);
    EXPECT_EQ(valueAt(h.team.records.yearToDate, 2, 1), 0);
    EXPECT_EQ(valueAt(h.team.records.yearToDate, 4, 1), 0);
}

TEST_F(RecordUpdateTest, LifetimeOffersCareerWithTheLabelAndSeasonsWithTheirOwn) {
    Harness h;
    loadEmptyTables(h);
    using M = MatchRecord;
    loadMatchList(h.team.matchList, {match(0, {{&M::servesIn, 5}, {&M::killsMade, 7}}),
                   match(90, {{&M::servesIn, 6}, {&M::killsMade, 7}, {&M::digsMade, 30}, {&M::digsAttempted, 40}}),
                   match(99, {{&M::servesIn, 9}}), match(200, {{&M::killsMade, 1}})});  // a damaged season byte
    // Season byte 200 still adds its kill to the career total in category 19, 7 + 7 + 1 = 15, but
    // adds no season entry to category 20.
    updateLifetimeRecords(h.team.records.lifetime, h.team.matchList.firstMatches(4), "0031", "DOE", "91-92");
    const TeamRecordTable& life = h.team.records.lifetime;
    auto place = [&](int c, int k) {
        return life.categories[static_cast<size_t>(c - 1)].places[static_cast<size_t>(k - 1)];
    };
    // Career categories: one place, label passed in, zeros offered too.
    const std::pair<int, int> career[] = {{1, 20}, {19, 15}, {27, 30}, {29, 750}, {5, 0}, {23, 0}};
    for (const auto& [c, v] : career) {
        // Career values: serves 5 + 6 + 9 = 20, digs 30, and 30 of 40 digs as 750 per thousand.
        EXPECT_EQ(place(c, 1).value, v) << c;
        EXPECT_EQ(place(c, 1).seasonLabel.text(), "91-92") << c;
        EXPECT_EQ(place(c, 1).idNumber.text(), "0031") << c;
        EXPECT_EQ(place(c, 2).idNumber.text(), "0000") << c;
    }
    // Serve attempts per season, highest first.
    EXPECT_EQ(place(2, 1).value, 9);
    // The label is the season and the season after, both as two digits, with 99 wrapping to 00.
    EXPECT_EQ(place(2, 1).seasonLabel.text(), "99-00");
    EXPECT_EQ(place(2, 2).value, 6);
    EXPECT_EQ(place(2, 2).seasonLabel.text(), "90-91");
    EXPECT_EQ(place(2, 3).value, 5);
    EXPECT_EQ(place(2, 3).seasonLabel.text(), "00-01");
    EXPECT_EQ(place(2, 4).idNumber.text(), "0000");
    // Equal kills in seasons 0 and 90: the later season is a duplicate.
    EXPECT_EQ(place(20, 1).value, 7);
    EXPECT_EQ(place(20, 1).seasonLabel.text(), "00-01");
    EXPECT_EQ(place(20, 2).idNumber.text(), "0000");
    // Zero season values are skipped.
    EXPECT_EQ(place(28, 1).value, 30);
    EXPECT_EQ(place(28, 2).idNumber.text(), "0000");
    EXPECT_EQ(place(6, 1).idNumber.text(), "0000");
    EXPECT_EQ(place(30, 1).value, 750);
    const int16_t careers[] = {20, 0, 0, 0, 0, 0, 0, 0, 0, 15, 0, 0, 0, 30, 750};
    std::vector<test::ImagePlace> places = {
        {2, 1, "0031", "DOE", 9, "99-00"},  {2, 2, "0031", "DOE", 6, "90-91"},   {2, 3, "0031", "DOE", 5, "00-01"},
        {20, 1, "0031", "DOE", 7, "00-01"}, {28, 1, "0031", "DOE", 30, "90-91"}, {30, 1, "0031", "DOE", 750, "90-91"}};
    // careers holds the expected value of each odd category, 1 to 29, found at c/2.
    for (int c = 1; c <= 29; c += 2) places.push_back({c, 1, "0031", "DOE", careers[c / 2], "91-92"});
    EXPECT_EQ(h.readFile("LIFE.V02"), test::fileImage(true, places));
}

TEST_F(RecordUpdateTest, RemoveThenUpdateMovesAPlayerDown) {
    Harness h;
    TeamRecordTable ytd = tableWith(RecordTableKind::yearToDate, 9,
                                    {{"0001", 50}, {"0002", 40}, {"0012", 30}, {"0004", 20}, {"0005", 10}});
    h.writeFile("YTD.V02", encodeTeamRecordTable(ytd));
    h.writeFile("LIFE.V02", encodeTeamRecordTable(emptyTeamRecordTable(RecordTableKind::lifetime)));
    loadTeamRecords(h.team.records);
    using M = MatchRecord;
    loadMatchList(h.team.matchList, {match(1, {{&M::killsMade, 15}})});
    removePlayerRecords(h.team.records.yearToDate, "0012");
    updateYearToDateRecords(h.team.records.yearToDate, h.team.matchList.firstMatches(1), 1, "0012", "MOVER");
    // After the removal, 0012's old 30 is gone, and its new total of 15 enters between 20 and 10.
    EXPECT_EQ(placesOf(h.team.records.yearToDate, 9),
              full({{"0001", 50}, {"0002", 40}, {"0004", 20}, {"0012", 15}, {"0005", 10}}));
}

TEST_F(RecordUpdateTest, UpdateCountsOnlyMatchesOneToN) {
    Harness h;
    loadEmptyTables(h);
    using M = MatchRecord;
    loadMatchList(h.team.matchList, {match(3, {{&M::aces, 2}}), match(3, {{&M::aces, 5}})});
    updateYearToDateRecords(h.team.records.yearToDate, h.team.matchList.firstMatches(1), 3, "0001", "A");
    EXPECT_EQ(valueAt(h.team.records.yearToDate, 3, 1), 2);
    removePlayerRecords(h.team.records.yearToDate, "0001");
    // A negative count takes no matches, so zero is offered and stored at place 1.
    updateYearToDateRecords(h.team.records.yearToDate, h.team.matchList.firstMatches(-4), 3, "0001", "A");
    EXPECT_EQ(valueAt(h.team.records.yearToDate, 3, 1), 0);
    // Beyond the list: only the slots there are.
    updateYearToDateRecords(h.team.records.yearToDate, h.team.matchList.firstMatches(100000), 3, "0001", "A");
    // A count past the list takes only the two matches held, 2 + 5 = 7, which ranks above the 0
    // left by the previous update.
    EXPECT_EQ(valueAt(h.team.records.yearToDate, 3, 1), 7);
}

TEST_F(RecordUpdateTest, FullListOfMaximalBytesSaturates) {
    Harness h;
    loadEmptyTables(h);
    MatchRecord all;
    // All fifteen statistic bytes are 255 in each of the 499 matches.
    for (int k = 0; k < 15; ++k) statisticByte(all, k) = 255;
    all.season = 7;
    loadMatchList(h.team.matchList, std::vector<MatchRecord>(499, all));
    updateYearToDateRecords(h.team.records.yearToDate, h.team.matchList.firstMatches(499), 7, "0001", "MAX");
    updateLifetimeRecords(h.team.records.lifetime, h.team.matchList.firstMatches(499), "0001", "MAX", "07-08");
    // 499 × (255 + 255) = 254490 is held at 32767, the largest int16 value.
    EXPECT_EQ(valueAt(h.team.records.yearToDate, 1, 1), 32767);
    EXPECT_EQ(valueAt(h.team.records.yearToDate, 2, 1), 500);  // 32767 of 65534
    EXPECT_EQ(valueAt(h.team.records.yearToDate, 6, 1), 1000);
    EXPECT_EQ(valueAt(h.team.records.lifetime, 2, 1), 32767);
    EXPECT_EQ(h.readFile("LIFE.V02").size(), 17550u);
}

TEST_F(RecordUpdateTest, RandomFilesAndMatchesNeverBreakTheUpdate) {
    // A fixed seed, so every run uses the same bytes.
    std::mt19937 random(3);
    for (int round = 0; round < 20; ++round) {
        Harness h;
        std::vector<uint8_t> ytd(7425), life(17550);
        for (auto& b : ytd) b = static_cast<uint8_t>(random());
        for (auto& b : life) b = static_cast<uint8_t>(random());
        h.writeFile("YTD.V02", ytd);
        h.writeFile("LIFE.V02", life);
        loadTeamRecords(h.team.records);
        std::vector<MatchRecord> matches(499);
        for (auto& m : matches) {
            std::array<uint8_t, matchRecordSize> bytes;
            for (auto& b : bytes) b = static_cast<uint8_t>(random());
            m = decodeMatchRecord(bytes.data());
        }
        loadMatchList(h.team.matchList, matches);
        removePlayerRecords(h.team.records.yearToDate, "0001");
        // The first match's season is used, so at least that match counts toward the year.
        updateYearToDateRecords(h.team.records.yearToDate, h.team.matchList.firstMatches(499), matches[0].season, "0001",
                                "RANDOM");
        removePlayerRecords(h.team.records.lifetime, "0001");
        updateLifetimeRecords(h.team.records.lifetime, h.team.matchList.firstMatches(499), "0001", "RANDOM", "00-01");
        // The test passes when nothing throws and both files keep their sizes.
        EXPECT_EQ(h.readFile("YTD.V02").size(), 7425u);
        EXPECT_EQ(h.readFile("LIFE.V02").size(), 17550u);
    }
}

// The match is saved by then: a full disk is retried once space is freed,
// and giving up names the way to remake the records.
TEST_F(RecordUpdateTest, FullDiskAfterAnUpdateIsRetried) {
    Harness h;
    loadEmptyTables(h);
    loadMatchList(h.team.matchList, {match(1, {})});
    // The next file write fails with code 101; R after a short pause retries it.
    h.machine.files().failNext(FileOp::write, 101);
    h.pause(10).press("R");
    updateLifetimeRecords(h.team.records.lifetime, h.team.matchList.firstMatches(1), "0001", "A", "01-02");
    EXPECT_EQ(h.textAtKey(1, 32, 13, 16), "Disk write error");
    // After the retry the file holds exactly the updated table.
    EXPECT_EQ(h.readFile("LIFE.V02"), encodeTeamRecordTable(h.team.records.lifetime));
    EXPECT_NE(h.readFile("LIFE.V02"), test::emptyFileImage(true));
}

TEST_F(RecordUpdateTest, GivingUpOnAFullDiskNamesTheRebuild) {
    Harness h;
    loadEmptyTables(h);
    loadMatchList(h.team.matchList, {match(1, {})});
    h.machine.files().failNext(FileOp::write, 101);
    h.pause(10).press("A");
    EXPECT_THROW(updateLifetimeRecords(h.team.records.lifetime, h.team.matchList.firstMatches(1), "0001", "A", "01-02"),
                 ProgramStop);
    EXPECT_EQ(h.row(1).substr(0, 15), "Program Aborted");
    EXPECT_NE(h.row(2).find("court-tally --rebuild-records"), std::string::npos) << h.row(2);
    // The file is left as the empty image, and no LIFE.XXX remains.
    EXPECT_EQ(h.readFile("LIFE.V02"), test::emptyFileImage(true));
    EXPECT_FALSE(h.fileExists("LIFE.XXX"));
}

}  // namespace
}  // namespace ct
