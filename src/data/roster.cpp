#include "data/roster.h"

#include <algorithm>
#include <vector>

#include "data/file_set.h"
#include "data/io_error.h"
#include "platform/platform.h"
#include "screen/draw.h"
#include "screen/keyboard.h"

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
    e.active = e.activeByte != 0;
    return e;
}

std::array<uint8_t, rosterEntrySize> encodeRosterEntry(const RosterEntry& entry) {
    std::array<uint8_t, rosterEntrySize> out = entry.raw;
    writePascalText(out.data() + idOffset, 4, entry.id);
    writePascalText(out.data() + nameOffset, playerNameCapacity, entry.name);
    out[activeOffset] = !entry.active ? 0 : (entry.activeByte != 0 ? entry.activeByte : 1);
    return out;
}

RosterEntry makeRosterEntry(const std::string& id, const std::string& name) {
    RosterEntry e;
    e.id = id;
    e.name = name.substr(0, playerNameCapacity);
    e.active = true;
    e.activeByte = 1;
    return e;
}

bool isActive(const RosterEntry& entry) { return entry.active; }

std::string rosterFileName() { return dataFileName("ID"); }

std::vector<RosterEntry> decodeRosterFile(const std::vector<uint8_t>& bytes) {
    std::vector<RosterEntry> entries;
    for (size_t at = 0; at + rosterEntrySize <= bytes.size(); at += rosterEntrySize)
        entries.push_back(decodeRosterEntry(bytes.data() + at));
    return entries;
}

void loadRoster(RosterState& roster) {
    releaseRoster(roster);
    roster.held = true;
    std::vector<uint8_t> bytes;
    // Only a missing file is an empty roster: a roster read in part would
    // lose its other players at the next save.
    retryIo([&] {
        int code = platform().files().readAll(rosterFileName(), bytes);
        return code == io::fileNotFound ? io::ok : code;
    });
    std::vector<RosterEntry> entries = decodeRosterFile(bytes);
    roster.cut = entries.size() > rosterCapacity;
    size_t count = std::min<size_t>(entries.size(), rosterCapacity);
    std::copy_n(entries.begin(), count, roster.entries.begin());
    roster.rosterCount = static_cast<int>(count);
    roster.currentPlayer = 0;
}

bool saveRoster(const RosterState& roster) {
    if (roster.cut) {
        // Writing back only what was read would lose the other entries.
        showMessageBox("Roster holds over 100 players -- nothing was saved");
        playTone(1200);
        readWholeKey();
        return false;
    }
    std::vector<uint8_t> bytes;
    int count = std::clamp(roster.rosterCount, 0, rosterCapacity);
    bytes.reserve(static_cast<size_t>(count) * rosterEntrySize);
    for (int i = 0; i < count; ++i) {
        auto record = encodeRosterEntry(roster.entries[static_cast<size_t>(i)]);
        bytes.insert(bytes.end(), record.begin(), record.end());
    }
    return replaceByRename(rosterFileName(), "ID.XXX", bytes);
}

void releaseRoster(RosterState& roster) { roster = RosterState{}; }

std::string currentPlayerId(const RosterState& roster) {
    if (roster.currentPlayer < 1 || roster.currentPlayer > roster.rosterCount) return "0000";
    return roster.entries[static_cast<size_t>(roster.currentPlayer - 1)].id;
}

}  // namespace ct
