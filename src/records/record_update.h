// Keeping the team records up to date after a save: the place operations
// and the rebuild of one player's standing in both tables.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "data/match_record.h"
#include "records/team_records.h"

namespace ct {

// Offers value v of the holder to category c; equal values go above the
// ones already there. Sets the category's threshold to the value at place 10.
void offerRecord(TeamRecordTable& table, int c, int16_t v, std::string_view idNumber, std::string_view name,
                 std::string_view label = {});
// Deletes place p (1-15) of category c; the places below move up.
void removeRecordPlace(TeamRecordTable& table, int p, int c);
// Deletes every place of the table held by the ID number (first 4 characters).
void removePlayerRecords(TeamRecordTable& table, std::string_view idNumber);

// Both offer the player's totals over his matches to the table and write
// the table's file.
void updateYearToDateRecords(TeamRecordTable& table, std::span<const MatchRecord> matches, int season,
                             std::string_view idNumber, std::string_view name);
void updateLifetimeRecords(TeamRecordTable& table, std::span<const MatchRecord> matches, std::string_view idNumber,
                           std::string_view name, std::string_view label);
// The same without writing the file.
void offerYearToDateTotals(TeamRecordTable& table, std::span<const MatchRecord> matches, int season,
                           std::string_view idNumber, std::string_view name);
void offerLifetimeTotals(TeamRecordTable& table, std::span<const MatchRecord> matches, std::string_view idNumber,
                         std::string_view name, std::string_view label);

}  // namespace ct
