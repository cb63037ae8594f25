// Player files: match records, date keys and the records arithmetic over a
// whole match list.
#include "cli/folder_check.h"
#include "data/match_record.h"
#include "data/setup.h"
#include "fuzz_support.h"
#include "records/record_update.h"
#include "records/team_records.h"
#include "stats/stat_line.h"

using namespace ct;

// Checks the raw contents, then decodes whole records up to playerFileMaxRecords; after one encode
// each record must stay unchanged when decoded and encoded again.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    checkFileContents("0001.V02", std::vector<uint8_t>(data, data + size));
    size_t records = std::min<size_t>(size / matchRecordSize, playerFileMaxRecords);
    std::vector<MatchRecord> matches;
    for (size_t i = 0; i < records; ++i) {
        MatchRecord m = decodeMatchRecord(data + i * matchRecordSize);
        auto again = encodeMatchRecord(m);
        fuzz::expect(encodeMatchRecord(decodeMatchRecord(again.data())) == again, "match record changes");
        dateKey(m.date.text());
        // The first record is decoded and round-tripped but left out of the match list.
        if (i > 0) matches.push_back(m);
    }
    for (const MatchRecord& m : matches) statLineFromRecord(m);
    TeamRecordState tables = emptyTeamRecords();
    // From 0 to 99; a first byte of 192 gives 92.
    int season = size > 0 ? data[0] % 100 : 0;
    offerYearToDateTotals(tables.yearToDate, matches, season, "0001", "FUZZ");
    offerLifetimeTotals(tables.lifetime, matches, "0001", "FUZZ", seasonLabel(season));
    removePlayerRecords(tables.yearToDate, "0001");
    removePlayerRecords(tables.lifetime, "0001");
    // After "0001", the only player offered, is removed, no lifetime category's first place is
    // listed.
    for (const auto& category : tables.lifetime.categories)
        fuzz::expect(!isListedPlace(category.places[0]), "a removed player still holds a place");
    return 0;
}
