// The player files: loading a player's matches into the match list and
// saving through a temporary file.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "data/match_record.h"
#include "platform/files.h"

namespace ct {

struct Team;

struct PlayerFileState {
    DosFile file;  // the current player's file, named and opened by openCurrentPlayerFile
};

// The matches of a player file's bytes: whole records after the header, of
// the first 500 records as the program reads them.
std::vector<MatchRecord> decodePlayerMatches(const std::vector<uint8_t>& bytes);
void releaseMatches(MatchList& matchList);
// The current player's match list, empty: his file was just made.
void startEmptyMatchList(Team& team);
// Slots 0 to records - 1 of the match list as the file holds them.
std::vector<uint8_t> matchListBytes(const MatchList& matchList, int records);
// A player's file holding the header record and the matches.
std::vector<uint8_t> playerFileBytes(const std::array<uint8_t, matchRecordSize>& header,
                                     std::span<const MatchRecord> matches);

}  // namespace ct
