// The season report: one self-contained HTML page to share with players and
// parents, with the summary, the team's totals and records, and a section
// with charts for each player who played in the season.
#pragma once

#include <cstdio>
#include <optional>
#include <string>

#include "records/team_records.h"
#include "team/team_folder.h"

namespace ct {

class Files;

// The team's matches of the season, each date and opponent once, and their
// games: the most any player played in the match.
struct TeamGames {
    int matches = 0;
    int games = 0;
};


// The command: reads the folder, writes the page to `path` through a
// temporary file. Returns the exit status.
int writeSeasonReport(Files& files, const std::string& path, std::optional<int> season, std::FILE* out,
                      std::FILE* err);

}  // namespace ct
