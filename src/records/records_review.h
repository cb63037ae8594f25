// The records reviews: one category of a team records table per page, the
// ten best places numbered by standing.
#pragma once

#include <string>
#include <vector>

#include "records/team_records.h"

namespace ct {

// The review's key bar on rows 20 and 21; leaves the page window set.
void drawRecordsKeyBar();
void setRecordsWindow();

void reviewYearToDateRecords(TeamRecordState& records);
void reviewLifetimeRecords(TeamRecordState& records);

}  // namespace ct
