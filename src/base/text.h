// Fitting texts to the fixed widths of screens, printouts and files.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace ct {

std::string trimTrailingBlanks(std::string_view text);
// Blanks in front of / behind the text up to the width; a longer text stays whole.
std::string rightAligned(std::string_view text, size_t width);
std::string leftAligned(std::string_view text, size_t width);
// The same, appended to `out` in place.
void appendLeftAligned(std::string& out, std::string_view text, size_t width);
void appendRightAligned(std::string& out, std::string_view text, size_t width);

}  // namespace ct
