/*
 * Tests the team-record tables beneath the review screens: category titles, value kinds and
 * measures, the byte layout of the year-to-date and lifetime files, and loading, resetting and
 * writing them through the harness's file system. A category on disk is fifteen 5-byte IDs (a
 * length byte, then 4 characters), fifteen 26-byte names and fifteen 16-bit little-endian values.
 * The lifetime table adds fifteen 6-byte season labels, so a category takes 495 or 585 bytes. The
 * year-to-date file holds 15 categories in 7425 bytes, and the lifetime file holds 30 in 17550. A
 * file error either prompts Abort or Retry, answered from queued keys, or ends in FatalFailure or
 * ProgramStop.
 */
#include "records/team_records.h"

#include <gtest/gtest.h>

#include <random>

#include "records/records_support.h"
#include "screen/video.h"
#include "base/program.h"
#include "support/harness.h"

namespace ct {
namespace {

using test::emptyFileImage;
using test::entry;
using test::Harness;

class TeamRecordsTest : public ::testing::Test {};

// One expected title: the category number from 1, the title text, and the value kind as
// recordValueText takes it.
struct TitleCase {
    int category;
    const char* title;
    int kind;
};

// Year-to-date categories alternate counts of kind 3 with percentages of kind 5, ending on a count
// at 15, and none is a season category.
TEST(RecordTitles, YearToDateTitlesAndKinds) {
    const TitleCase cases[] = {
        {1, "Most Serve Attempts", 3},
        {2, "Highest Serve Pct. (%)", 5},
        {3, "Most Aces", 3},
        {4, "Highest Ace Pct. (%)", 5},
        {5, "Most Serve Receptions", 3},
        {6, "Highest Reception Pct. (%)", 5},
        {7, "Most Blocks", 3},
        {8, "Highest Blocking Pct. (%)", 5},
        {9, "Most Kills", 3},
        {10, "Highest Kill Pct. (%)", 5},
        {11, "Most Dinks", 3},
        {12, "Highest Dink Pct. (%)", 5},
        {13, "Most Digs", 3},
        {14, "Highest Dig Pct. (%)", 5},
        {15, "Most Points scored on serve", 3},
    };
    TeamRecordTable table{RecordTableKind::yearToDate};
    for (const auto& c : cases) {
        EXPECT_EQ(recordTitle(table, c.category).title, c.title) << c.category;
        EXPECT_EQ(recordTitle(table, c.category).kind, c.kind) << c.category;
        EXPECT_FALSE(isSeasonCategory(table, c.category));
    }
}

// Lifetime categories come in pairs sharing one title: the odd number is the career record and the
// even one after it the season record, so 21 and 22 both read "Highest Kill Pct. (%)". Counts here
// are kind 4, one column wider than year-to-date.
TEST(RecordTitles, LifetimeTitlesComeInCareerAndSeasonPairs) {
    const TitleCase cases[] = {
        {1, "Most Serve Attempts", 4},
        {3, "Highest Serve Pct. (%)", 5},
        {5, "Most Aces", 4},
        {7, "Highest Ace Pct. (%)", 5},
        {9, "Most Points on serve", 4},
        {11, "Most Serve Receptions", 4},
        {13, "Highest Reception Pct. (%)", 5},
        {15, "Most Blocks", 4},
        {17, "Highest Blocking Pct. (%)", 5},
        {19, "Most Kills", 4},
        {21, "Highest Kill Pct. (%)", 5},
        {23, "Most Dinks", 4},
        {25, "Highest Dink Pct. (%)", 5},
        {27, "Most Digs", 4},
        {29, "Highest Dig Pct. (%)", 5},
    };
    TeamRecordTable table{RecordTableKind::lifetime};
    for (const auto& c : cases) {
        // Each title is checked on both members of its pair.
        for (int category : {c.category, c.category + 1}) {
            EXPECT_EQ(recordTitle(table, category).title, c.title) << category;
            EXPECT_EQ(recordTitle(table, category).kind, c.kind) << category;
        }
        EXPECT_FALSE(isSeasonCategory(table, c.category));
        EXPECT_TRUE(isSeasonCategory(table, c.category + 1));
    }
}

// With servesIn 14 and servesOut 7, attempts are 21 and the serve percentage 14/21 = 0.667 is
// stored as 667; aces 2 of 21 give 95, kills 11 of 22 give 500, and digs 3 of 30 give 100, all in
// rounded thousandths.
TEST(RecordTitles, MeasuresFollowTheTitles) {
    StatLine t;
    t[stat::servesIn] = 14, t[stat::servesOut] = 7, t[stat::aces] = 2, t[stat::points] = 9;
    t[stat::killsMade] = 11, t[stat::killsAttempted] = 22, t[stat::digsMade] = 3, t[stat::digsAttempted] = 30;
    TeamRecordTable ytd{RecordTableKind::yearToDate}, life{RecordTableKind::lifetime};
    const std::pair<int, int> ytdValues[] = {{1, 21},   {2, 667}, {3, 2},    {4, 95}, {9, 11},
                                             {10, 500}, {13, 3},  {14, 100}, {15, 9}};
    for (const auto& [c, v] : ytdValues) EXPECT_EQ(measureValue(recordTitle(ytd, c).measure, t), v) << c;
    // The lifetime pairs share measures: 4 is the season serve percentage, 7 the career ace
    // percentage, 10 season points on serve, 22 the season kill percentage, and 30 the season dig
    // percentage.
    const std::pair<int, int> lifeValues[] = {{1, 21}, {4, 667}, {7, 95}, {10, 9}, {19, 11}, {22, 500}, {30, 100}};
    for (const auto& [c, v] : lifeValues) EXPECT_EQ(measureValue(recordTitle(life, c).measure, t), v) << c;
}

// writeEmptyRecordFiles returns 0 and leaves both files byte for byte as emptyFileImage builds
// them, with no .XXX side file left.
TEST_F(TeamRecordsTest, EmptyFilesAreExactlyTheLayout) {
    Harness h;
    ASSERT_EQ(writeEmptyRecordFiles(), 0);
    auto ytd = h.readFile("YTD.V02");
    auto life = h.readFile("LIFE.V02");
    // 15 × 495 = 7425 and 30 × 585 = 17550.
    EXPECT_EQ(ytd.size(), 7425u);
    EXPECT_EQ(life.size(), 17550u);
    EXPECT_EQ(ytd, emptyFileImage(false));
    EXPECT_EQ(life, emptyFileImage(true));
    EXPECT_FALSE(h.fileExists("YTD.XXX"));
    EXPECT_FALSE(h.fileExists("LIFE.XXX"));
}

// Reset overwrites even a longer, garbage YTD.V02 with the empty image and empties the in-memory
// table, but leaves entryThreshold as it was, 17 for category 4.
TEST_F(TeamRecordsTest, ResetReplacesTheYearToDateFileAndKeepsThresholds) {
    Harness h;
    h.writeFile("YTD.V02", std::vector<uint8_t>(9000, 0x5A));
    h.team.records.yearToDate.categories[3].places[0] = entry("0012", "SMITH", 40);
    h.team.records.yearToDate.entryThreshold[3] = 17;
    resetYearToDateRecords(h.team.records);
    EXPECT_EQ(h.readFile("YTD.V02"), emptyFileImage(false));
    EXPECT_EQ(encodeTeamRecordTable(h.team.records.yearToDate), emptyFileImage(false));
    EXPECT_EQ(h.team.records.yearToDate.entryThreshold[3], 17);
    for (const auto& category : h.team.records.yearToDate.categories)
        for (const auto& place : category.places) EXPECT_FALSE(isListedPlace(place));
}

TEST_F(TeamRecordsTest, ResetRetriesAFailedCreateWhenAsked) {
    Harness h;
    // The create fails once with code 150; after the pause, R retries it, and no key is left
    // queued.
    h.machine.files().failNext(FileOp::create, 150);
    h.pause(10).press("R");
    resetYearToDateRecords(h.team.records);
    EXPECT_EQ(h.readFile("YTD.V02"), emptyFileImage(false));
    EXPECT_EQ(h.machine.pendingKeys(), 0u);
}

// Answering A to the same prompt stops the program with exit code 0 before any file exists.
TEST_F(TeamRecordsTest, ResetAbortEndsTheProgram) {
    Harness h;
    h.machine.files().failNext(FileOp::create, 150);
    h.pause(10).press("A");
    try {
        resetYearToDateRecords(h.team.records);
        FAIL() << "no stop";
    } catch (const ProgramStop& stop) {
        EXPECT_EQ(stop.exitCode, 0);
    }
    EXPECT_FALSE(h.fileExists("YTD.V02"));
}

// Round trip of two lifetime places at known offsets: category 7 starts at 585 × 6, and within it
// ID k sits at 5k, name k at 75 + 26k, value k at 465 + 2k and label k at 495 + 6k.
TEST(RecordLayout, EveryFieldAtItsOffset) {
    TeamRecordTable table = emptyTeamRecordTable(RecordTableKind::lifetime);
    table.categories[6].places[11] = entry("0042", "JONES, MARY", 1429, "90-91");
    table.categories[29].places[14] = entry("9999", "", -2, "99-00");
    auto bytes = encodeTeamRecordTable(table);
    ASSERT_EQ(bytes.size(), 17550u);
    const size_t base = 585 * 6;
    auto text = [&](size_t at, size_t n) {
        return std::string(bytes.begin() + static_cast<long>(at), bytes.begin() + static_cast<long>(at + n));
    };
    EXPECT_EQ(text(base + 5 * 11, 5),
              "\x04"
              "0042");
    EXPECT_EQ(text(base + 75 + 26 * 11, 26),
              "\x0B"
              "JONES, MARY              ");
    // 1429 is 0x0595, stored low byte first: 0x95, then 0x05.
    EXPECT_EQ(bytes[base + 465 + 2 * 11], 0x95);
    EXPECT_EQ(bytes[base + 465 + 2 * 11 + 1], 0x05);
    EXPECT_EQ(text(base + 495 + 6 * 11, 6),
              "\x05"
              "90-91");
    const size_t last = 585 * 29;
    EXPECT_EQ(text(last + 5 * 14, 5),
              "\x04"
              "9999");
    // An empty name is written with length byte 0.
    EXPECT_EQ(bytes[last + 75 + 26 * 14], 0);
    // -2 is 0xFFFE in 16 bits, stored as 0xFE, 0xFF.
    EXPECT_EQ(bytes[last + 465 + 28], 0xFE);
    EXPECT_EQ(bytes[last + 465 + 29], 0xFF);
    EXPECT_EQ(text(last + 495 + 6 * 14, 6),
              "\x05"
              "99-00");

    // Decoding and then encoding again gives the same bytes, and the fields read back as set.
    TeamRecordTable back = decodeTeamRecordTable(bytes.data(), RecordTableKind::lifetime);
    EXPECT_EQ(encodeTeamRecordTable(back), bytes);
    EXPECT_EQ(back.categories[6].places[11].name.text(), "JONES, MARY");
    EXPECT_EQ(back.categories[29].places[14].value, -2);
}

// A label set on a year-to-date place is not written: the file stays 7425 bytes with category 15
// at 495 × 14 starting on its ID, and 300 is 0x012C, stored as 0x2C, 0x01.
TEST(RecordLayout, YearToDateCategoriesHaveNoLabels) {
    TeamRecordTable table = emptyTeamRecordTable(RecordTableKind::yearToDate);
    table.categories[14].places[0] = entry("0007", "LEE", 300, "12-13");
    auto bytes = encodeTeamRecordTable(table);
    ASSERT_EQ(bytes.size(), 7425u);
    EXPECT_EQ(bytes[495 * 14], 4);
    EXPECT_EQ(bytes[495 * 14 + 1], '0');
    EXPECT_EQ(bytes[495 * 14 + 465], 0x2C);
    EXPECT_EQ(bytes[495 * 14 + 466], 0x01);
}

// Random bytes decode without failing, and the only change on re-encoding is that each length byte
// is capped at its field width of 4, 25 or 5; the characters after it stay as read, and seed 11
// makes every run the same.
TEST(RecordLayout, RandomBytesDecodeWithLengthsClamped) {
    std::mt19937 random(11);
    for (auto kind : {RecordTableKind::yearToDate, RecordTableKind::lifetime}) {
        std::vector<uint8_t> bytes(teamRecordFileSize(kind));
        for (auto& b : bytes) b = static_cast<uint8_t>(random());
        const size_t size = kind == RecordTableKind::lifetime ? 585 : 495;
        auto expected = bytes;
        // c is the byte offset of each category in turn.
        for (size_t c = 0; c < bytes.size(); c += size)
            for (size_t k = 0; k < 15; ++k) {
                expected[c + 5 * k] = std::min<uint8_t>(expected[c + 5 * k], 4);
                expected[c + 75 + 26 * k] = std::min<uint8_t>(expected[c + 75 + 26 * k], 25);
                if (kind == RecordTableKind::lifetime)
                    expected[c + 495 + 6 * k] = std::min<uint8_t>(expected[c + 495 + 6 * k], 5);
            }
        TeamRecordTable table = decodeTeamRecordTable(bytes.data(), kind);
        EXPECT_EQ(encodeTeamRecordTable(table), expected);
        // Clamped in memory too, not only when written out again.
        for (const auto& category : table.categories)
            for (const auto& place : category.places) {
                EXPECT_LE(place.idNumber.length, 4);
                EXPECT_LE(place.name.length, 25);
                // Even the year-to-date label, which its file lacks, keeps a length of 5 or less.
                EXPECT_LE(place.seasonLabel.length, 5);
            }
    }
}

// Writes both tables straight into the harness's files under their fixed names.
void writeFiles(const Harness& h, const TeamRecordTable& ytd, const TeamRecordTable& life) {
    h.writeFile("YTD.V02", encodeTeamRecordTable(ytd));
    h.writeFile("LIFE.V02", encodeTeamRecordTable(life));
}

// A category's entry threshold is the value in its place 15: category 9 holds 100 down to 30 and
// lifetime category 22 holds 900 down to 886, while an empty category gives 0.
TEST_F(TeamRecordsTest, LoadReadsBothTablesAndTakesThresholdsFromPlaceFifteen) {
    Harness h;
    TeamRecordTable ytd = emptyTeamRecordTable(RecordTableKind::yearToDate);
    TeamRecordTable life = emptyTeamRecordTable(RecordTableKind::lifetime);
    for (int k = 0; k < 15; ++k) {
        ytd.categories[8].places[static_cast<size_t>(k)] = entry("0001", "A", static_cast<int16_t>(100 - 5 * k));
        life.categories[21].places[static_cast<size_t>(k)] = entry("0002", "B", static_cast<int16_t>(900 - k), "90-91");
    }
    writeFiles(h, ytd, life);
    loadTeamRecords(h.team.records);
    EXPECT_TRUE(h.team.records.filesOpen);
    EXPECT_EQ(encodeTeamRecordTable(h.team.records.yearToDate), encodeTeamRecordTable(ytd));
    EXPECT_EQ(encodeTeamRecordTable(h.team.records.lifetime), encodeTeamRecordTable(life));
    EXPECT_EQ(h.team.records.yearToDate.entryThreshold[8], 30);
    EXPECT_EQ(h.team.records.yearToDate.entryThreshold[0], 0);
    EXPECT_EQ(h.team.records.lifetime.entryThreshold[21], 886);
    // closeTeamRecords clears filesOpen.
    closeTeamRecords(h.team.records);
    EXPECT_FALSE(h.team.records.filesOpen);
}

// Bytes past the first 7425 of YTD.V02 are ignored.
TEST_F(TeamRecordsTest, LoadTakesTheFirstRecordOfALongerFile) {
    Harness h;
    auto ytd = emptyFileImage(false);
    ytd.resize(8000, 0xFF);
    h.writeFile("YTD.V02", ytd);
    h.writeFile("LIFE.V02", emptyFileImage(true));
    loadTeamRecords(h.team.records);
    EXPECT_EQ(encodeTeamRecordTable(h.team.records.yearToDate), emptyFileImage(false));
}

struct MissingCase {
    bool ytd, life;
    const char* message;
};

// A missing file stops the program with exit code 0 after a message centred on row 13, at column
// 40 minus half its length, over a backdrop with the cursor shown; with both files missing, the
// YTD.V02 message is the one given.
TEST_F(TeamRecordsTest, MissingFileStopsWithItsMessage) {
    const MissingCase cases[] = {
        {false, true, "YTD.V02 not found -- check original diskette or run INITIAL.EXE"},
        {true, false, "LIFE.V02 not found -- check original diskette or run INITIAL.EXE"},
        {false, false, "YTD.V02 not found -- check original diskette or run INITIAL.EXE"},
    };
    for (const auto& c : cases) {
        Harness h;
        if (c.ytd) h.writeFile("YTD.V02", emptyFileImage(false));
        if (c.life) h.writeFile("LIFE.V02", emptyFileImage(true));
        try {
            loadTeamRecords(h.team.records);
            ADD_FAILURE() << "no stop";
        } catch (const ProgramStop& stop) {
            EXPECT_EQ(stop.exitCode, 0);
        }
        const std::string message = c.message;
        const int row13 = h.find(13, message);
        EXPECT_EQ(row13, 40 - static_cast<int>(message.size()) / 2) << h.row(13);
        EXPECT_EQ(h.ch(1, 1), 176);  // the shaded backdrop
        EXPECT_TRUE(h.cursorVisible());
    }
}

// A file even one byte short of its size, or empty, ends in FatalFailure with code 100, for either
// table.
TEST_F(TeamRecordsTest, ShortFileEndsOnTheFatalErrorScreen) {
    const std::pair<size_t, size_t> sizes[] = {{7424, 17550}, {0, 17550}, {7425, 17549}, {7425, 1}};
    for (const auto& [ytdSize, lifeSize] : sizes) {
        Harness h;
        auto ytd = emptyFileImage(false), life = emptyFileImage(true);
        ytd.resize(ytdSize);
        life.resize(lifeSize);
        h.writeFile("YTD.V02", ytd);
        h.writeFile("LIFE.V02", life);
        try {
            loadTeamRecords(h.team.records);
            ADD_FAILURE() << "no failure for " << ytdSize << "/" << lifeSize;
        } catch (const FatalFailure& failure) {
            EXPECT_EQ(failure.code, 100);
        }
    }
}

// readTeamRecordFile returns the error code and sets *openFailed: 100 for a 100-byte YTD.V02 that
// opened but was short, leaving the table's bytes untouched, and 2 with openFailed true for the
// missing LIFE.V02.
TEST_F(TeamRecordsTest, ReadFailureLeavesTheTableUnchanged) {
    Harness h;
    h.writeFile("YTD.V02", std::vector<uint8_t>(100, 0x41));
    h.team.records.yearToDate = emptyTeamRecordTable(RecordTableKind::yearToDate);
    bool openFailed = true;
    EXPECT_EQ(readTeamRecordFile(h.team.records.yearToDate, &openFailed), 100);
    EXPECT_FALSE(openFailed);
    EXPECT_EQ(encodeTeamRecordTable(h.team.records.yearToDate), emptyFileImage(false));
    EXPECT_EQ(readTeamRecordFile(h.team.records.lifetime, &openFailed), 2);
    EXPECT_TRUE(openFailed);
}

// A failed rename after the write is fatal, carrying the rename's code 5, and the old LIFE.V02 is
// kept; a failed create (150) or write (101) instead prompts, and R retries until the file is
// complete.
TEST_F(TeamRecordsTest, WriteFailureIsRetriedAndAFailedRenameIsFatal) {
    Harness h;
    h.writeFile("LIFE.V02", emptyFileImage(true));
    TeamRecordTable life = emptyTeamRecordTable(RecordTableKind::lifetime);
    life.categories[0].places[0] = entry("0003", "X", 5, "00-01");
    h.machine.files().failNext(FileOp::rename, 5);
    try {
        writeTeamRecordFile(life);
        ADD_FAILURE() << "no failure";
    } catch (const FatalFailure& failure) {
        EXPECT_EQ(failure.code, 5);
    }
    EXPECT_EQ(h.readFile("LIFE.V02"), emptyFileImage(true));
    // The same harness is reused, so LIFE.V02 is put back to the empty image before each case.
    for (const auto& [op, code] : {std::pair{FileOp::create, 150}, std::pair{FileOp::write, 101}}) {
        h.writeFile("LIFE.V02", emptyFileImage(true));
        h.machine.files().failNext(op, code);
        h.pause(10).press("R");
        writeTeamRecordFile(life);
        EXPECT_EQ(h.readFile("LIFE.V02"), encodeTeamRecordTable(life));
        EXPECT_EQ(h.machine.pendingKeys(), 0u);
    }
}

// A value text case: the kind, the stored value and the expected text.
struct ValueCase {
    int kind, value;
    const char* text;
};

// recordValueText writes a space, then the value right-aligned in kind columns, widening when
// needed: kind 3 gives "   7" and " 1234", kind 4 gives " 12345", and kind 5 shows thousandths
// with three decimals, so 63 becomes " 0.063".
TEST(RecordValues, WrittenByTheirKind) {
    const ValueCase cases[] = {
        {5, 63, " 0.063"},  {5, 857, " 0.857"},   {5, 1000, " 1.000"}, {5, 1429, " 1.429"},
        {5, 0, " 0.000"},   {4, 12345, " 12345"}, {4, 7, "    7"},     {3, 7, "   7"},
        {3, 1234, " 1234"}, {2, 5, "  5"},        {3, -3, "  -3"},
    };
    for (const auto& c : cases) EXPECT_EQ(recordValueText(c.kind, c.value), c.text) << c.kind << "/" << c.value;
    Harness h;
    // formatRecordValue writes the same text at the cursor and leaves the cursor after it, so two
    // calls from column 20 of row 7 sit side by side.
    moveCursor(20, 7);
    formatRecordValue(5, 63);
    formatRecordValue(4, 12345);
    EXPECT_EQ(h.text(20, 7, 12), " 0.063 12345");
}

// A place is listed only with a name that is not all blanks and a nonzero value; the empty
// lifetime entry is not listed.
TEST(RecordPlaces, ListedOnlyWithNameAndValue) {
    EXPECT_TRUE(isListedPlace(entry("0001", "SMITH", 3)));
    EXPECT_FALSE(isListedPlace(entry("0001", "SMITH", 0)));
    EXPECT_FALSE(isListedPlace(entry("0001", std::string(25, ' '), 3)));
    EXPECT_FALSE(isListedPlace(emptyRecordEntry(RecordTableKind::lifetime)));
}

}  // namespace
}  // namespace ct
