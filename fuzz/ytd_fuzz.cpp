// YTD.V02.
#include "team_records_fuzz.h"

// Runs the shared records body on the year-to-date table.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return ct::fuzz::fuzzTeamRecords(ct::RecordTableKind::yearToDate, data, size);
}
