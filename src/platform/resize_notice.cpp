/*
 * Builds the notice for a terminal that is too small: three fixed paragraphs, the second showing
 * the current size, are each word-wrapped to the terminal's width, and the result is cut to its
 * height.
 */
#include "platform/resize_notice.h"

#include <algorithm>

namespace ct {

namespace {

// Each paragraph starts a new line; its pieces are never split unless one
// alone is wider than the terminal.
std::vector<std::vector<std::string>> noticeParagraphs(int columns, int lines) {
    return {
        {"Please", "enlarge", "the", "terminal", "to", "at", "least", "80 x 25"},
        {"(it", "is", std::to_string(columns) + " x " + std::to_string(lines), "now);"},
        {"keys", "typed", "meanwhile", "are", "ignored."},
    };
}

void wrapParagraph(const std::vector<std::string>& pieces, size_t width, std::vector<std::string>& out) {
    std::string line;
    for (const auto& piece : pieces) {
        // Width 10: line "Please" plus piece "enlarge" needs 6+1+7=14, so "Please" goes out first;
        // an empty line always takes the piece.
        if (!line.empty() && line.size() + 1 + piece.size() > width) {
            out.push_back(line);
            line.clear();
        }
        line += (line.empty() ? "" : " ") + piece;
        // Only a piece wider than the width leaves the line overlong; it is cut into width-sized
        // chunks.
        while (line.size() > width) {
            out.push_back(line.substr(0, width));
            line.erase(0, width);
        }
    }
    if (!line.empty()) out.push_back(line);
}

}  // namespace

std::vector<std::string> resizeNoticeLines(int columns, int lines) {
    std::vector<std::string> out;
    if (columns <= 0 || lines <= 0) return out;
    for (const auto& paragraph : noticeParagraphs(columns, lines))
        wrapParagraph(paragraph, static_cast<size_t>(columns), out);
    if (out.size() > static_cast<size_t>(lines)) out.resize(static_cast<size_t>(lines));
    return out;
}

}  // namespace ct
