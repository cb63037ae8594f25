/*
 * Converts 32-byte roster entries to and from RosterEntry and looks players up in the roster
 * state. Each entry keeps its raw bytes. Encoding starts from them and overwrites only the ID at
 * 0, the name at 5 and the active byte at 31, so bytes no field covers pass through unchanged.
 * Roster positions count from 1, both in rosterIndexOf and in currentPlayer, while the entries
 * array counts from 0.
 */
#include "data/roster.h"

#include <algorithm>
#include <vector>

#include "data/file_set.h"

namespace ct {

namespace {
constexpr size_t idOffset = 0;
constexpr size_t nameOffset = 5;
constexpr size_t activeOffset = 31;
}  // namespace

RosterEntry decodeRosterEntry(const uint8_t* bytes) {
    RosterEntry e;
    std::copy(bytes, bytes + rosterEntrySize, e.raw.begin());
    e.id = readPascalText(bytes + idOffset, 4);
    e.name = readPascalText(bytes + nameOffset, playerNameCapacity);
    e.activeByte = bytes[activeOffset];
    // Encoding writes back the active flag, and also the byte as it was read.
    e.active = e.activeByte != 0;
    return e;
}

std::array<uint8_t, rosterEntrySize> encodeRosterEntry(const RosterEntry& entry) {
    std::array<uint8_t, rosterEntrySize> out = entry.raw;
    writePascalText(out.data() + idOffset, 4, entry.id);
    writePascalText(out.data() + nameOffset, playerNameCapacity, entry.name);
    // An inactive player writes 0. An active one keeps a non-zero byte as read, so 5 stays 5, and
    // writes 1 when the stored byte was 0 (one decoded inactive and then set active).
    out[activeOffset] = !entry.active ? 0 : (entry.activeByte != 0 ? entry.activeByte : 1);
    return out;
}

RosterEntry makeRosterEntry(const std::string& id, const std::string& name) {
    RosterEntry e;
    e.id = id;
    // The name is cut to the 25 characters the file holds, and raw stays zeroed, so a new entry
    // encodes over blank bytes.
    e.name = name.substr(0, playerNameCapacity);
    e.active = true;
    e.activeByte = 1;
    return e;
}

bool isActive(const RosterEntry& entry) { return entry.active; }

std::string rosterFileName() { return dataFileName("ID"); }

std::vector<RosterEntry> decodeRosterFile(const std::vector<uint8_t>& bytes) {
    std::vector<RosterEntry> entries;
    // The loop condition stops before a partial entry: 70 bytes give two entries.
    for (size_t at = 0; at + rosterEntrySize <= bytes.size(); at += rosterEntrySize)
        entries.push_back(decodeRosterEntry(bytes.data() + at));
    return entries;
}

// Every field returns to its default, held and cut included.
void releaseRoster(RosterState& roster) { roster = RosterState{}; }

int rosterIndexOf(const RosterState& roster, std::string_view id) {
    for (int i = 1; i <= roster.rosterCount; ++i)
        if (roster.entries[static_cast<size_t>(i - 1)].id == id) return i;
    return 0;
}

std::string currentPlayerName(const RosterState& roster) {
    // A currentPlayer of 0, or one past rosterCount, gives the empty name.
    if (roster.currentPlayer < 1 || roster.currentPlayer > roster.rosterCount) return "";
    return roster.entries[static_cast<size_t>(roster.currentPlayer - 1)].name;
}

std::string currentPlayerId(const RosterState& roster) {
    if (roster.currentPlayer < 1 || roster.currentPlayer > roster.rosterCount) return "0000";
    return roster.entries[static_cast<size_t>(roster.currentPlayer - 1)].id;
}

}  // namespace ct
