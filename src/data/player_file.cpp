/*
 * Builds and parses player file images, which are a header record followed by 46-byte match
 * records, and resets the shared match list. matchListBytes passes the list's own header and its
 * slots from 1 on to playerFileBytes. decodePlayerMatches skips record 0 and reads at most 500
 * records. startEmptyMatchList first releases any list that is held, then takes the current roster
 * player's name.
 */
#include "data/player_file.h"

#include <algorithm>
#include <vector>

#include "data/file_set.h"
#include "data/roster.h"
#include "data/team.h"

namespace ct {

std::vector<uint8_t> playerFileBytes(const std::array<uint8_t, matchRecordSize>& header,
                                     std::span<const MatchRecord> matches) {
    std::vector<uint8_t> bytes(header.begin(), header.end());
    // Reserves room for the header plus every match record.
    bytes.reserve((matches.size() + 1) * matchRecordSize);
    for (const MatchRecord& match : matches) {
        auto record = encodeMatchRecord(match);
        bytes.insert(bytes.end(), record.begin(), record.end());
    }
    return bytes;
}

std::vector<MatchRecord> decodePlayerMatches(const std::vector<uint8_t>& bytes) {
    // The division drops a partial record at the end: 3 whole records plus 10 bytes give records =
    // 3, and so matches 1 and 2.
    size_t records = std::min<size_t>(bytes.size() / matchRecordSize, playerFileMaxRecords);
    std::vector<MatchRecord> matches;
    for (size_t r = 1; r < records; ++r) matches.push_back(decodeMatchRecord(bytes.data() + r * matchRecordSize));
    return matches;
}

std::vector<uint8_t> matchListBytes(const MatchList& matchList, int records) {
    if (records <= 0) return {};
    // records counts the header, so 4 gives the header and matches 1 to 3. firstMatches caps a
    // larger count at the slots there are.
    return playerFileBytes(matchList.header, matchList.firstMatches(records - 1));
}

void startEmptyMatchList(Team& team) {
    MatchList& matchList = team.matchList;
    // A previous player's slots, header and flags are cleared before the new list is marked held.
    releaseMatches(matchList);
    matchList.held = true;
    matchList.playerName = currentPlayerName(team.roster);
    matchList.matchCount = 0;
}

void releaseMatches(MatchList& matchList) {
    // A list that is not held is left exactly as it is.
    if (!matchList.held) return;
    matchList.slots.fill(MatchRecord{});
    matchList.header.fill(0);
    matchList.matchCount = 0;
    matchList.held = false;
    matchList.editingExisting = false;
    matchList.cut = false;
    matchList.playerName.clear();
}

}  // namespace ct
