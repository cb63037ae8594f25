// The deletion editor of a records review: single places of the shown
// category are deleted in memory; the review writes them when it ends.
#pragma once

#include "records/team_records.h"

namespace ct {

// c: the category shown. Returns to the review with its key bar drawn again.
void editRecords(TeamRecordTable& table, int c);

}  // namespace ct
