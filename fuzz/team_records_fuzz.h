// YTD.V02 and LIFE.V02: one body for both tables.
#pragma once

#include "cli/folder_check.h"
#include "fuzz_support.h"
#include "records/record_update.h"
#include "records/team_records.h"

namespace ct::fuzz {

inline int fuzzTeamRecords(RecordTableKind kind, const uint8_t* data, size_t size) {
    checkFileContents(teamRecordFileName(kind), std::vector<uint8_t>(data, data + size));
    // Padded or cut to the table's file size so decoding always has the whole table.
    auto bytes = padded(data, size, teamRecordFileSize(kind));
    TeamRecordTable table = decodeTeamRecordTable(bytes.data(), kind);
    auto once = encodeTeamRecordTable(table);
    // After one encode the table must stay the same through decode and encode.
    expect(encodeTeamRecordTable(decodeTeamRecordTable(once.data(), kind)) == once, "records table changes");
    // Categories are numbered from 1, so category c is at index c - 1.
    for (int c = 1; c <= categoryCount(table); ++c) {
        const RecordTitle& title = recordTitle(table, c);
        for (const auto& place : table.categories[static_cast<size_t>(c - 1)].places)
            recordValueText(title.kind, place.value);
    }
    // The update's place operations on whatever the file held.
    int16_t value = size >= 2 ? static_cast<int16_t>(data[size - 1] | (data[size - 2] << 8)) : 0;
    // The value is the last two input bytes, second to last high: 0x01 0x2C gives 300.
    for (int c = 1; c <= categoryCount(table); ++c) offerRecord(table, c, value, "0001", "FUZZ", "92-93");
    // Category from 0 to 16 and place from 0 to 31, taken from the first byte.
    if (size > 0) removeRecordPlace(table, data[0] % 17, data[0] % 32);
    // Removes the player just offered, then "0000".
    removePlayerRecords(table, "0001");
    removePlayerRecords(table, "0000");
    return 0;
}

}  // namespace ct::fuzz
