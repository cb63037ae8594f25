// Both team-records tables rebuilt from every player's matches, as the
// updates after the saves would have left them.
#pragma once

#include "records/team_records.h"
#include "team/team_folder.h"

namespace ct {

// Each player in roster order, offered to empty tables; the career places
// carry the label of the team's current season.
TeamRecordTable rebuiltYearToDate(const TeamFolder& team, int season);
TeamRecordTable rebuiltLifetime(const TeamFolder& team);

}  // namespace ct
