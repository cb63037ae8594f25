// Rebuilding both team-records tables from every player's matches, as the
// updates after the saves would have left them, and the command that writes
// them.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "records/team_records.h"
#include "cli/team_folder.h"

namespace ct {

class Files;

// Each player in roster order, offered to empty tables; the career places
// carry the label of the team's current season.
TeamRecordTable rebuiltYearToDate(const TeamFolder& team, int season);
TeamRecordTable rebuiltLifetime(const TeamFolder& team);

// What a save or an import that did not finish leaves in the folder:
// temporary files, and player files that no roster entry names and that hold
// no match (a player added up to the roster's own write). Sorted by name.
std::vector<std::string> leftoverFiles(Files& files, const TeamFolder& team);

struct RebuildOptions {
    bool assumeYes = false;  // no question asked
};

// Says what the rebuild undoes, asks on `answers` unless told yes, and
// replaces "YTD.V02" and "LIFE.V02" atomically. Returns the exit status.
int rebuildRecordFiles(Files& files, const RebuildOptions& options, std::FILE* answers, std::FILE* out,
                       std::FILE* err);

}  // namespace ct
