// The year-to-date and lifetime team records as the two files lay them out,
// and the tables in memory.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "data/match_record.h"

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

}  // namespace ct
