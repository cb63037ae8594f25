/*
 * Maintains the team record tables. In each category, offerRecord keeps recordPlaces entries in
 * descending value, of which the first listedPlaces are listed, and sets an entry threshold equal
 * to the value at place listedPlaces. removeRecordPlace and removePlayerRecords delete places. The
 * total functions sum a player's match lines into StatLines and offer each category's measure of
 * them in a fixed order. The update functions then write the table's file; the offer functions
 * leave that to the caller.
 */
#include "records/record_update.h"

#include <algorithm>
#include <array>
#include <string>

#include "data/setup.h"

namespace ct {

namespace {

constexpr int seasonCount = 100;

// Categories in the order their values are offered.
constexpr std::array<int, yearToDateCategories> yearToDateOrder = {1, 2, 3, 4, 5, 7, 9, 11, 13, 6, 8, 10, 12, 14, 15};
// Each season category number is the career one plus one, at the same position: 1 pairs with 2, 13
// with 14.
constexpr std::array<int, 15> careerOrder = {1, 3, 5, 7, 9, 11, 15, 19, 23, 27, 13, 17, 21, 25, 29};
constexpr std::array<int, 15> seasonOrder = {2, 4, 6, 8, 10, 12, 16, 20, 24, 28, 14, 18, 22, 26, 30};

bool validCategory(const TeamRecordTable& table, int c) { return c >= 1 && c <= categoryCount(table); }

RecordCategory& categoryOf(TeamRecordTable& table, int c) { return table.categories[static_cast<size_t>(c - 1)]; }

RecordEntry& placeOf(RecordCategory& category, int k) { return category.places[static_cast<size_t>(k - 1)]; }

std::string_view firstFour(std::string_view id) { return id.substr(0, 4); }

// Returns the first place whose value is at or below v, so v goes above its equals: with 50, 40,
// 40, 30 at places 1-4, v=40 gives 2. With no such place before the last, the last place is taken.
int insertionPlace(RecordCategory& category, int16_t v) {
    for (int k = 1; k < recordPlaces; ++k)
        if (placeOf(category, k).value <= v) return k;
    return recordPlaces;
}

// An equal value of the same holder already stands among the listed places.
bool isDuplicate(RecordCategory& category, int i, int16_t v, std::string_view id) {
    // Equal values start at i, because insertionPlace stopped at the first value not above v, and
    // the scan walks them down to listedPlaces. With 40 held by IDs A and B at places 2 and 3,
    // offering 40 for B again finds it and inserts nothing.
    for (int k = i; k <= listedPlaces && placeOf(category, k).value == v; ++k)
        if (placeOf(category, k).idNumber.text() == id) return true;
    return false;
}

// Whether a value of 0 is offered (the season categories take none).
enum class Zeros { offered, skipped };

template <size_t N>
void offerAll(TeamRecordTable& table, const std::array<int, N>& order, const StatLine& total, std::string_view id,
              std::string_view name, std::string_view label, Zeros zeros) {
    for (int c : order) {
        int16_t v = measureValue(recordTitle(table, c).measure, total);
        if (zeros == Zeros::skipped && v == 0) continue;
        offerRecord(table, c, v, id, name, label);
    }
}

}  // namespace

void offerRecord(TeamRecordTable& table, int c, int16_t v, std::string_view idNumber, std::string_view name,
                 std::string_view label) {
    if (!validCategory(table, c)) return;
    int16_t& threshold = table.entryThreshold[static_cast<size_t>(c - 1)];
    // A value equal to the threshold still passes.
    if (v < threshold) return;
    RecordCategory& category = categoryOf(table, c);
    std::string_view id = firstFour(idNumber);
    int i = insertionPlace(category, v);
    if (!isDuplicate(category, i, v, id)) {
        // Copying from the bottom up moves each place before it is overwritten; the entry at
        // recordPlaces drops out.
        for (int k = recordPlaces; k > i; --k) placeOf(category, k) = placeOf(category, k - 1);
        RecordEntry& place = placeOf(category, i);
        place.idNumber.assign(id);
        place.name.assign(name);
        place.value = v;
        if (hasSeasonLabels(table)) place.seasonLabel.assign(label);
    }
    // Set even when the duplicate check inserted nothing.
    threshold = placeOf(category, listedPlaces).value;
}

void removeRecordPlace(TeamRecordTable& table, int p, int c) {
    if (!validCategory(table, c) || p < 1 || p > recordPlaces) return;
    RecordCategory& category = categoryOf(table, c);
    for (int k = p; k < recordPlaces; ++k) placeOf(category, k) = placeOf(category, k + 1);
    // The freed last place takes the table kind's empty entry.
    placeOf(category, recordPlaces) = emptyRecordEntry(table.kind);
}

// Removing a player's places can lower the value at place 10; a threshold
// left above it would refuse his new total even where it belongs among the
// listed places, and the file would lose his record.
void removePlayerRecords(TeamRecordTable& table, std::string_view idNumber) {
    std::string_view id = firstFour(idNumber);
    for (int c = 1; c <= categoryCount(table); ++c) {
        RecordCategory& category = categoryOf(table, c);
        bool removed = false;
        for (int k = 1; k <= recordPlaces; ++k) {
            // Bounded, so that even the empty marker cannot keep the loop going.
            for (int left = recordPlaces - k + 1; left > 0 && placeOf(category, k).idNumber.text() == id; --left) {
                removeRecordPlace(table, k, c);
                removed = true;
            }
        }
        int16_t& threshold = table.entryThreshold[static_cast<size_t>(c - 1)];
        // std::min only lowers the threshold and never raises it above what it was.
        if (removed) threshold = std::min(threshold, placeOf(category, listedPlaces).value);
    }
}

void offerYearToDateTotals(TeamRecordTable& table, std::span<const MatchRecord> matches, int season,
                           std::string_view idNumber, std::string_view name) {
    StatLine total;
    for (const MatchRecord& match : matches)
        if (match.season == season) addStatLine(statLineFromRecord(match), total);
    offerAll(table, yearToDateOrder, total, idNumber, name, {}, Zeros::offered);
}

void offerLifetimeTotals(TeamRecordTable& table, std::span<const MatchRecord> matches, std::string_view idNumber,
                         std::string_view name, std::string_view label) {
    StatLine career;
    std::array<StatLine, seasonCount> seasons{};
    for (const MatchRecord& match : matches) {
        StatLine line = statLineFromRecord(match);
        addStatLine(line, career);
        // A season byte beyond 99 can only come from a damaged file; it still counts for the career.
        if (match.season < seasonCount) addStatLine(line, seasons[match.season]);
    }
    offerAll(table, careerOrder, career, idNumber, name, label, Zeros::offered);
    // After the career values, each of the 100 season totals is offered with its own
    // seasonLabel(s).
    for (int s = 0; s < seasonCount; ++s)
        offerAll(table, seasonOrder, seasons[static_cast<size_t>(s)], idNumber, name, seasonLabel(s), Zeros::skipped);
}

void updateYearToDateRecords(TeamRecordTable& table, std::span<const MatchRecord> matches, int season,
                             std::string_view idNumber, std::string_view name) {
    offerYearToDateTotals(table, matches, season, idNumber, name);
    writeTeamRecordFile(table);
}

void updateLifetimeRecords(TeamRecordTable& table, std::span<const MatchRecord> matches, std::string_view idNumber,
                           std::string_view name, std::string_view label) {
    offerLifetimeTotals(table, matches, idNumber, name, label);
    writeTeamRecordFile(table);
}

}  // namespace ct
