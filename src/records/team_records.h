// The year-to-date and lifetime team records: the two files byte by byte,
// the categories with their titles, value kinds and measures, the tables
// in memory with their entry thresholds, and how a value is written.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/match_record.h"
#include "stats/stat_line.h"

namespace ct {

constexpr int recordPlaces = 15;
constexpr int listedPlaces = 10;
constexpr int yearToDateCategories = 15;
constexpr int lifetimeCategories = 30;
constexpr size_t yearToDateCategorySize = 495;
constexpr size_t lifetimeCategorySize = 585;
constexpr size_t yearToDateFileSize = yearToDateCategorySize * yearToDateCategories;  // 7425
constexpr size_t lifetimeFileSize = lifetimeCategorySize * lifetimeCategories;        // 17550

// Byte offsets within a category: the places' ID numbers, names, values and
// (lifetime only) season labels, each a column of 15.
constexpr size_t idNumbersAt = 0;
constexpr size_t namesAt = 75;
constexpr size_t valuesAt = 465;
constexpr size_t labelsAt = 495;
constexpr size_t idNumberSize = 5;
constexpr size_t nameSize = 26;
constexpr size_t valueSize = 2;
constexpr size_t labelSize = 6;

constexpr std::string_view emptyRecordId = "0000";
constexpr std::string_view emptyRecordName = "                         ";  // 25 blanks
constexpr std::string_view emptySeasonLabel = "  -  ";

struct RecordEntry {
    FixedText<4> idNumber;
    FixedText<25> name;
    int16_t value = 0;
    FixedText<5> seasonLabel;  // lifetime table only
};

struct RecordCategory {
    std::array<RecordEntry, recordPlaces> places{};  // place k at index k - 1
};

enum class RecordTableKind { yearToDate, lifetime };

struct TeamRecordTable {
    RecordTableKind kind = RecordTableKind::yearToDate;
    // Category c at index c - 1; the year-to-date table uses the first 15.
    std::array<RecordCategory, lifetimeCategories> categories{};
    // The lowest value an offer may still bring; in memory only.
    std::array<int16_t, lifetimeCategories> entryThreshold{};
};

struct TeamRecordState {
    TeamRecordTable yearToDate{RecordTableKind::yearToDate};
    TeamRecordTable lifetime{RecordTableKind::lifetime};
    bool filesOpen = false;  // between loadTeamRecords and closeTeamRecords
};

extern TeamRecordState teamRecords;

// What a category keeps: a count (made; counter 0 is totalServes) or, with
// percent set, recordPercent(made, attempted).
struct RecordMeasure {
    int made;
    int attempted;
    bool percent;
};

struct RecordTitle {
    std::string_view title;
    int kind;  // value kind of formatRecordValue
    RecordMeasure measure;
};

extern const std::array<RecordTitle, yearToDateCategories> yearToDateTitles;
extern const std::array<RecordTitle, lifetimeCategories> lifetimeTitles;

int categoryCount(const TeamRecordTable& table);
bool hasSeasonLabels(const TeamRecordTable& table);
// Lifetime categories 2, 4, ..., 30, whose title is shown with " - SEASON".
bool isSeasonCategory(const TeamRecordTable& table, int c);
// Title of category c (1-based); an unknown category gives category 1.
const RecordTitle& recordTitle(const TeamRecordTable& table, int c);
int16_t measureValue(const RecordMeasure& measure, const StatLine& total);
// Shown only with a name other than 25 blanks and a value other than 0.
bool isListedPlace(const RecordEntry& entry);

// A listed place of the first ten and its standing: equal values share the
// standing of the first of their run, and the standing after a run skips.
struct RecordStanding {
    int place;
    int standing;
};
std::vector<RecordStanding> recordStandings(const RecordCategory& category);

RecordEntry emptyRecordEntry(RecordTableKind kind);
TeamRecordTable emptyTeamRecordTable(RecordTableKind kind);
// Both tables empty, no files open.
TeamRecordState emptyTeamRecords();

std::string teamRecordFileName(RecordTableKind kind);
size_t teamRecordFileSize(RecordTableKind kind);
// Decodes a whole file image of teamRecordFileSize(kind) bytes; thresholds are 0.
TeamRecordTable decodeTeamRecordTable(const uint8_t* bytes, RecordTableKind kind);
std::vector<uint8_t> encodeTeamRecordTable(const TeamRecordTable& table);

// Reads the table's file into its categories (thresholds untouched) and
// returns the result code; the table is unchanged unless it is 0.
int readTeamRecordFile(TeamRecordTable& table, bool* openFailed = nullptr);
// Replaces the table's file; a failure ends on the fatal-error screen.
void writeTeamRecordFile(const TeamRecordTable& table);

void loadTeamRecords();
void closeTeamRecords();
void resetYearToDateRecords();
// The first records files of a new installation: both empty. Returns the
// result code of the first failure, 0 when both were written; no dialogs.
int writeEmptyRecordFiles();

std::string recordValueText(int kind, int value);
void formatRecordValue(int kind, int value);

}  // namespace ct
