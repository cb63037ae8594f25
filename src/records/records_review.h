// The records reviews: one category of a team records table per page, the
// ten best places numbered by standing.
#pragma once

#include <string>
#include <vector>

#include "records/team_records.h"

namespace ct {

// The page lines of category c: the heading, an empty line, the listed places.
std::vector<std::string> recordPageLines(const TeamRecordTable& table, int c);
// The review's key bar on rows 20 and 21; leaves the page window set.
void drawRecordsKeyBar();
void setRecordsWindow();

void reviewYearToDateRecords(TeamRecordState& records);
void reviewLifetimeRecords(TeamRecordState& records);

}  // namespace ct
