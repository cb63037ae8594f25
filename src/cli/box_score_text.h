// The box score of one match for the newspaper: as CSV, or as plain text
// laid out as the printed box score, without the printer's codes.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "cli/export_csv.h"
#include "team/team_folder.h"
#include "stats/report_lines.h"

namespace ct {

class Files;

// The box score screen's rows and totals, the players' IDs beside them.
struct FolderBoxScore {
    BoxScoreMatch match;  // the date and opponent as the first row's match stores them
    BoxScoreTally tally;
    std::vector<std::string> ids;  // one per row
};


std::string boxScoreCsv(const FolderBoxScore& box, const CsvStyle& style = {});

enum class BoxScoreForm { csv, text };
// The command: the box score to `out`; a match that no player has is a
// one-line message naming the nearest match and the dates read, and status 1.
int writeBoxScore(Files& files, BoxScoreForm form, const std::string& date, const std::string& opponent,
                  std::FILE* out, std::FILE* err, const CsvStyle& style = {});

}  // namespace ct
