// SETUP.V02: the setup record, its colours and season label.
#include "cli/folder_check.h"
#include "data/setup.h"
#include "fuzz_support.h"
#include "screen/video.h"

using namespace ct;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    checkFileContents(setupFileName(), std::vector<uint8_t>(data, data + size));
    // Padded or cut to setupRecordSize so decoding always has a full record.
    auto bytes = fuzz::padded(data, size, setupRecordSize);
    SetupRecord r = decodeSetupRecord(bytes.data());
    auto again = encodeSetupRecord(r);
    SetupRecord back = decodeSetupRecord(again.data());
    // A record written and read again must keep its name, next id, season and colours.
    fuzz::expect(back.teamName == r.teamName && back.nextId == r.nextId && back.currentSeason == r.currentSeason &&
                     back.colours == r.colours,
                 "setup record changes when written and read again");
    fuzz::expect(r.teamName.size() <= teamNameCapacity, "team name longer than its field");
    // Every colour byte is converted, whatever its value.
    for (uint8_t b : r.colours) slotColourFromByte(b);
    // The label must be 5 characters for any season byte.
    fuzz::expect(seasonLabel(r.currentSeason).size() == 5, "season label not 5 characters");
    return 0;
}
