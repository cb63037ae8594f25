/*
 * Defines one program-wide Team and global references aliasing each of its parts.
 */
#include "data/team.h"

namespace ct {

Team legacyTeam;
SetupState& setup = legacyTeam.setup;
RosterState& roster = legacyTeam.roster;
PlayerFileState& playerFile = legacyTeam.playerFile;
MatchList& matchList = legacyTeam.matchList;
TeamRecordState& teamRecords = legacyTeam.records;

}  // namespace ct
