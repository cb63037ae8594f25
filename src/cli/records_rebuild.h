// The command that rebuilds both team-records tables and writes them, and
// what it clears on the way.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "team/team_folder.h"

namespace ct {

class Files;


struct RebuildOptions {
    bool assumeYes = false;  // no question asked
};

// Says what the rebuild undoes, asks on `answers` unless told yes, and
// replaces "YTD.V02" and "LIFE.V02" atomically. Returns the exit status.
int rebuildRecordFiles(Files& files, const RebuildOptions& options, std::FILE* answers, std::FILE* out,
                       std::FILE* err);

}  // namespace ct
