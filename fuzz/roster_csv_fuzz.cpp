// A roster CSV as any file may hold it: every name taken is one the roster
// can store, and every message is safe for a terminal.
#include "base/text.h"
#include "cli/roster_csv.h"
#include "data/roster.h"
#include "fuzz_support.h"

using namespace ct;

namespace {

bool storable(const std::string& name) {
    if (name.empty() || name.size() > playerNameCapacity || name.front() == '-') return false;
    for (char c : name) {
        auto byte = static_cast<uint8_t>(c);
        if (byte < ' ' || byte == 0x7F || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9')) return false;
    }
    return true;
}

bool terminalSafe(const std::string& text) {
    for (char c : text)
        if (static_cast<uint8_t>(c) < ' ' || c == 0x7F) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    RosterCsv csv = readRosterCsv(bytes);
    for (const ImportedPlayer& player : csv.players) fuzz::expect(storable(player.name), "a name the roster cannot store");
    for (const auto& problem : csv.problems) fuzz::expect(terminalSafe(shownText(problem)), "a message not escaped");
    fuzz::expect(terminalSafe(shownText(bytes)), "text not escaped");
    return 0;
}
