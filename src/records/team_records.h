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
#include "data/record_tables.h"
#include "stats/stat_line.h"

namespace ct {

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

void loadTeamRecords(TeamRecordState& teamRecords);
void closeTeamRecords(TeamRecordState& teamRecords);
void resetYearToDateRecords(TeamRecordState& teamRecords);
// The first records files of a new installation: both empty. Returns the
// result code of the first failure, 0 when both were written; no dialogs.
int writeEmptyRecordFiles();

std::string recordValueText(int kind, int value);
void formatRecordValue(int kind, int value);

}  // namespace ct
