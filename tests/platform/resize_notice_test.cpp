/*
 * Checks resizeNoticeLines, which wraps a notice asking for an 80 x 25 terminal into a given
 * number of columns and rows. Every result must fit both limits and keep "80 x 25" on one line;
 * words too wide for the width are cut, and lines beyond the row count are dropped.
 */
#include "platform/resize_notice.h"

#include <gtest/gtest.h>

namespace ct {
namespace {

// The "|" after each line means a phrase split across two lines no longer matches, so the search
// below needs "80 x 25" whole on a single line.
std::string joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const auto& line : lines) all += line + "|";
    return all;
}

TEST(ResizeNotice, FitsEveryTerminalAndKeepsTheSizeWhole) {
    struct Case {
        int columns, lines;
        std::vector<std::string> expected;  // empty: only the general rules are checked
    };
    const std::vector<Case> cases = {
        {80, 24, {"Please enlarge the terminal to at least 80 x 25", "(it is 80 x 24 now);",
                  "keys typed meanwhile are ignored."}},
        {20, 24, {"Please enlarge the", "terminal to at least", "80 x 25", "(it is 20 x 24 now);", "keys typed meanwhile",
                  "are ignored."}},
        {40, 12, {}},
        {120, 20, {}},
    };
    for (const auto& c : cases) {
        auto lines = resizeNoticeLines(c.columns, c.lines);
        if (!c.expected.empty()) {
            EXPECT_EQ(lines, c.expected) << c.columns;
        }
        EXPECT_LE(lines.size(), static_cast<size_t>(c.lines));
        for (const auto& line : lines) EXPECT_LE(line.size(), static_cast<size_t>(c.columns)) << line;
        EXPECT_NE(joined(lines).find("80 x 25"), std::string::npos) << joined(lines);
    }
}

TEST(ResizeNotice, TinyTerminalsCutButNeverOverflow) {
    EXPECT_TRUE(resizeNoticeLines(0, 10).empty());
    EXPECT_TRUE(resizeNoticeLines(10, 0).empty());
    auto lines = resizeNoticeLines(4, 3);
    // With 4 columns "Please" splits into "Plea" and "se", "enlarge" gives "enla", and the third
    // row ends the notice.
    EXPECT_EQ(lines, (std::vector<std::string>{"Plea", "se", "enla"}));
}

}  // namespace
}  // namespace ct
