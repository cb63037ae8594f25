// ID.V02: roster entries and the player file names they give.
#include "cli/folder_check.h"
#include "data/file_set.h"
#include "data/roster.h"
#include "fuzz_support.h"

using namespace ct;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    checkFileContents(rosterFileName(), std::vector<uint8_t>(data, data + size));
    // Only whole entries are decoded, at most rosterCapacity; a trailing part-entry is ignored.
    size_t count = std::min<size_t>(size / rosterEntrySize, rosterCapacity);
    for (size_t i = 0; i < count; ++i) {
        RosterEntry e = decodeRosterEntry(data + i * rosterEntrySize);
        fuzz::expect(e.id.size() <= 4 && e.name.size() <= playerNameCapacity, "roster text longer than its field");
        auto again = encodeRosterEntry(e);
        RosterEntry back = decodeRosterEntry(again.data());
        fuzz::expect(back.id == e.id && back.name == e.name && back.active == e.active, "roster entry changes");
        // Any id that yields a file name must yield 8 characters with no '/'.
        if (auto name = playerFileName(e.id))
            fuzz::expect(name->size() == 8 && name->find('/') == std::string::npos, "player file name outside the folder");
    }
    return 0;
}
