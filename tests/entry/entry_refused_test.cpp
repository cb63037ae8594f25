// Changes the coach refused never reach the file, and whatever he does with
// F8, F4, F3 and his answers, the player's file holds exactly the saves he
// confirmed, in date order.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "data/match_record.h"
#include "entry/entry_support.h"

namespace ct {
namespace {

using test::Harness;
using test::MatchLine;

MatchLine sample(const std::string& opponent, const std::string& date, int games = 3) {
    return {opponent, games, date, {9, 2, 1, 3, 4, 6, 2, 5, 5, 9, 1, 1, 3, 4, 2}};
}

const MatchLine m1 = sample("FIRST", "090190"), m2 = sample("SECOND", "090290"), m3 = sample("THIRD", "090390");

MatchLine withGames(MatchLine m, int games) {
    m.games = games;
    return m;
}

void callUp(Harness& h, int n) { h.press("F8").type(std::to_string(n)).press("Enter"); }
// From the first field of a called-up match.
void changeGames(Harness& h, int games) { h.press("Enter").type(std::to_string(games)); }
void changeDate(Harness& h, const std::string& date) { h.press({"Enter", "Enter"}).type(date); }

// Opponent, date and games of each match of a player file, to show a difference.
std::string matchesOf(const std::vector<uint8_t>& file) {
    std::string out;
    for (size_t at = matchRecordSize; at + matchRecordSize <= file.size(); at += matchRecordSize) {
        MatchRecord m;
        decodeMatchRecord(file.data() + at, m);
        out += std::string(m.opponent.text()) + " " + std::string(m.date.text()) + " " + std::to_string(m.games) + "\n";
    }
    return out;
}

struct RefusedCase {
    const char* name;
    std::function<void(Harness&)> keys;
    std::vector<MatchLine> after;
};

TEST(RefusedChanges, AreNeverSavedWithAnotherMatch) {
    const MatchLine early = sample("EARLY", "090190");
    const std::vector<RefusedCase> cases = {
        {"N on calling up another match",
         [](Harness& h) { callUp(h, 1), changeGames(h, 5), callUp(h, 2), h.press("N"), changeGames(h, 1), h.press("F3"); },
         {m1, withGames(m2, 1), m3}},
        {"a refused date change",
         [](Harness& h) { callUp(h, 1), changeDate(h, "092590"), callUp(h, 3), h.press("N"), changeGames(h, 1), h.press("F3"); },
         {m1, m2, withGames(m3, 1)}},
        {"F8 0 back to the new match",
         [](Harness& h) { callUp(h, 1), changeGames(h, 5), callUp(h, 0), callUp(h, 2), changeGames(h, 1), h.press("F3"); },
         {m1, withGames(m2, 1), m3}},
        {"N, then a deletion",
         [](Harness& h) { callUp(h, 1), changeGames(h, 5), h.press("F4").type("3").press("Enter").press("N"); },
         {m1, m2}},
        {"the new match after F8 0 is placed by its own date",
         [=](Harness& h) { callUp(h, 1), callUp(h, 0), test::typeMatch(h, early), h.press("F3"); },
         {m1, early, m2, m3}},
    };
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        test::writeEntryFolder(h, {{"0001", "ALVAREZ"}});
        h.writeFile("0001.V02", test::playerFileBytes({m1, m2, m3}));
        c.keys(h);
        h.press("Esc");
        test::runEntry();
        EXPECT_EQ(matchesOf(h.readFile("0001.V02")), matchesOf(test::playerFileBytes(c.after)));
        EXPECT_EQ(h.readFile("0001.V02"), test::playerFileBytes(c.after));
    }
}

}  // namespace
}  // namespace ct
