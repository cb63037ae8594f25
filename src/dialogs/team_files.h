// The team's files as the screens read and write them: a failure the coach
// can fix is put to him with abort or retry, a file that cannot be written
// whole is refused with a message, and every replacement goes through a
// temporary file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/player_file.h"
#include "data/roster.h"
#include "data/setup.h"

namespace ct {

struct Team;

// The same without the free-space check.
void replaceFile(const std::string& name, const std::string& tempName, const std::vector<uint8_t>& bytes);

void loadRoster(RosterState& roster);
// False when the disk was too full or the file holds more than was read;
// the file is then unchanged.
bool saveRoster(const RosterState& roster);

void writeSetupRecord(const SetupState& setup);

enum class PlayerFileOpen { opened, notFound };
// Names and opens the current player's file; notFound when it does not exist
// (or the ID names no file). Any other failure is reported with abort or retry.
PlayerFileOpen openCurrentPlayerFile(Team& team);
int loadMatches(Team& team);
// False when nothing was written (disk full, file full, no valid ID).
bool savePlayerFile(Team& team);
// A new player's file: the header record only.
void createPlayerFile(const std::string& id);

}  // namespace ct
