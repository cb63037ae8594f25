// The paged list picker: shows a report read into memory page by page,
// scrolls it by line, by page and sideways, and for the match history lets
// the user pick one line for a box score.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ct {

// Filled by the report viewer before pickFromList; lines are numbered from 1.
struct PickerState {
    std::vector<std::string> headings;  // up to 5 lines of at most 132 characters
    std::vector<std::string> body;      // at most 132 characters each
    int currentLine = 1;                // the body line at the top of the page; the picked line
    int offset = 1;                     // the first character position shown in every line
};
// Body line i, empty outside the table.
std::string_view pickerLine(const PickerState& picker, int line);
enum class BoxScoreOffer { no, yes };
// Pages the table until Esc; with the box score offered, Ctrl-B then Enter
// picks the line at the top of the page (picker.currentLine): true then.
bool pickFromList(PickerState& picker, int rows, int count, int slot, BoxScoreOffer offer);
void showPageIndicator(int current, int count, int rows);

}  // namespace ct
