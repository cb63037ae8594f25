// The roster file "ID.V02": up to 100 players of 32 bytes each.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ct {

constexpr size_t rosterEntrySize = 32;
constexpr int rosterCapacity = 100;
constexpr size_t playerNameCapacity = 25;

struct RosterEntry {
    std::string id;    // four digits, "0012"
    std::string name;  // at most 25 characters
    bool active = true;      // the byte is not 0; Ctrl-A/Ctrl-D change this flag
    uint8_t activeByte = 1;  // as read, kept while the flag stays set
    std::array<uint8_t, rosterEntrySize> raw{};  // unused text bytes are written back as read
};

RosterEntry decodeRosterEntry(const uint8_t* bytes);
// Every whole entry of a roster file's bytes, past the 100 the program keeps
// too; a partial entry at the end is left out.
std::vector<RosterEntry> decodeRosterFile(const std::vector<uint8_t>& bytes);
std::array<uint8_t, rosterEntrySize> encodeRosterEntry(const RosterEntry& entry);
RosterEntry makeRosterEntry(const std::string& id, const std::string& name);
// Any non-zero active byte counts as active.
bool isActive(const RosterEntry& entry);

struct RosterState {
    bool held = false;
    std::array<RosterEntry, rosterCapacity> entries{};
    int rosterCount = 0;
    int currentPlayer = 0;  // 1-based, 0 before the first entry
    bool cut = false;       // the file holds more entries than were read
};

std::string rosterFileName();
void releaseRoster(RosterState& roster);
// The current player's ID ("0000" when there is none) and name (empty).
std::string currentPlayerId(const RosterState& roster);
std::string currentPlayerName(const RosterState& roster);
// The roster position (from 1) of the ID, 0 when no entry holds it.
int rosterIndexOf(const RosterState& roster, std::string_view id);

}  // namespace ct
