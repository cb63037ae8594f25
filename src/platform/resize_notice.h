// What a terminal smaller than the screen shows instead of it.
#pragma once

#include <string>
#include <vector>

namespace ct {

// The notice for a terminal of columns x lines, word-wrapped to its width,
// at most `lines` lines; no line is longer than `columns`.
std::vector<std::string> resizeNoticeLines(int columns, int lines);

}  // namespace ct
