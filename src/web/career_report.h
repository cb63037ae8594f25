// A player's career page: a line for every season played, the career
// totals, the player's places in the team records and percentages match by
// match over the years; one self-contained page like the season report.
#pragma once

#include <cstdio>
#include <string>

#include "team/team_folder.h"
#include "records/team_records.h"

namespace ct {

class Files;



// The command: reads the folder, writes the page of the player with the ID
// to `path` through a temporary file. Returns the exit status.
int writeCareerReport(Files& files, const std::string& path, const std::string& id, std::FILE* out, std::FILE* err);

}  // namespace ct
