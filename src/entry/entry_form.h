// Drawing the match entry form: the empty form with its key bar, a match
// in the 18 fields, and the header row above them.
#pragma once

#include "entry/entry_state.h"

namespace ct {

void drawEntryScreen(const Team& team);
// Whose season label the header shows once a match is on the form.
enum class SeasonLabelFrom { header, shownMatch };
// Shows match slot m in every field and ends in field 0. With
// SeasonLabelFrom::shownMatch (a match called up by F8) the header's season
// label becomes that of the shown match.
void showMatch(EntryScreen& screen, int m, SeasonLabelFrom label = SeasonLabelFrom::header);
// Row 6: the name, the season label, the ID and the match number.
void showHeader(const EntryScreen& screen);

}  // namespace ct
