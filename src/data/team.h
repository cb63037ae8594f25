// The team's data as the program holds it between its files: the setup, the
// roster, the loaded player's matches and the two records tables. The shell
// makes one and hands it to the screens that use it; a test makes its own.
#pragma once

#include "data/match_record.h"
#include "data/player_file.h"
#include "data/record_tables.h"
#include "data/roster.h"
#include "data/setup.h"

namespace ct {

struct Team {
    SetupState setup;
    RosterState roster;
    PlayerFileState playerFile;
    MatchList matchList;  // the loaded player's
    TeamRecordState records;
};

}  // namespace ct
