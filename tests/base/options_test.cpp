// Reading command lines: the nearest option to one mistyped.
#include "base/options.h"

#include <gtest/gtest.h>

namespace ct::test {
namespace {

TEST(NearestName, NamesTheOptionASlipOfTheFingersMeant) {
    const std::vector<std::string> names = {"--export", "--report", "--season", "--backup", "--yes", "--decimal-comma"};
    const std::pair<std::string, std::string> cases[] = {
        {"--exprot", "--export"},          // two neighbours swapped
        {"--exoprt", "--export"},
        {"--seson", "--season"},           // one left out
        {"--reports", "--report"},         // one too many
        {"--Export", "--export"},          // one changed
        {"--decimal-coma", "--decimal-comma"},
        {"--bogus", ""},                   // nothing like any of them
        {"-x", ""},
        {"", ""},
    };
    for (const auto& [typed, nearest] : cases) EXPECT_EQ(nearestName(typed, names), nearest) << typed;
    EXPECT_EQ(nearestName("--export", {}), "");
}

}  // namespace
}  // namespace ct::test
