// The deletion editor of a records review: single places of the shown
// category are deleted in memory; the review writes them when it ends.
#pragma once

#include "records/team_records.h"

namespace ct {

// One visit of a records review; the editor deletes on the page shown.
struct RecordsReviewState {
    int page = 1;                // the category shown
    bool modified = false;       // a place was deleted and not undone
    bool exitRequested = false;  // Ctrl-U in the editor ends the review
};

// Returns to the review with its key bar drawn again.
void editRecords(TeamRecordTable& table, RecordsReviewState& review);

}  // namespace ct
