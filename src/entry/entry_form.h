// Drawing the match entry form: the empty form with its key bar, a match
// in the 18 fields, and the header row above them.
#pragma once

namespace ct {

void drawEntryScreen();
void drawKeyBar();
// Shows match slot m in every field and ends in field 0. With
// takeSeasonLabel (a match called up by F8) the header's season label
// becomes that of the shown match.
void showMatch(int m, bool takeSeasonLabel = false);
void showFieldValue(int column, int row, int field, int m);
// Row 6: the name, the season label, the ID and the match number.
void showHeader();
void showMatchNumber(int m);

}  // namespace ct
