// Changes the coach refused never reach the file, and whatever he does with
// F8, F4, F3 and his answers, the player's file holds exactly the saves he
// confirmed, in date order.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <random>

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
        test::runEntry(h);
        EXPECT_EQ(matchesOf(h.readFile("0001.V02")), matchesOf(test::playerFileBytes(c.after)));
        EXPECT_EQ(h.readFile("0001.V02"), test::playerFileBytes(c.after));
    }
}

// The file as the coach's confirmed saves make it, kept apart from the
// program: a saved match goes behind the matches of its day or earlier; a
// called-up match with its date unchanged keeps its place.
class FileModel {
public:
    explicit FileModel(std::vector<MatchLine> matches) : matches_(std::move(matches)) {}
    const std::vector<MatchLine>& matches() const { return matches_; }
    int count() const { return static_cast<int>(matches_.size()); }

    // The match on the form: a called-up one (1-based) or the new one (0).
    void callUp(int n) {
        shown_ = n;
        edited_ = n > 0 ? std::optional(matches_[static_cast<size_t>(n - 1)]) : std::nullopt;
        changed_ = false;
    }
    void edit(const std::function<void(MatchLine&)>& change) {
        if (!edited_) return;
        change(*edited_);
        changed_ = true;
    }
    void typeNew(const MatchLine& m) {
        shown_ = 0;
        edited_ = m;
        changed_ = true;
    }
    bool changed() const { return changed_; }
    bool onCalledUpMatch() const { return shown_ > 0; }
    // Y or F3: the match on the form is stored; where the match numbered n
    // before the save stands now is returned.
    int save(int n = 0) {
        MatchLine m = *edited_;
        int from = shown_ > 0 ? shown_ : count() + 1;
        if (shown_ > 0 && key(m) == key(matches_[static_cast<size_t>(shown_ - 1)])) {
            matches_[static_cast<size_t>(shown_ - 1)] = m;
            changed_ = false;
            return n;
        }
        if (shown_ > 0) matches_.erase(matches_.begin() + (shown_ - 1));
        auto at = std::find_if(matches_.begin(), matches_.end(), [&](const MatchLine& x) { return key(x) > key(m); });
        int to = static_cast<int>(at - matches_.begin()) + 1;
        matches_.insert(at, m);
        changed_ = false;
        if (n == from) return to;
        if (from < to && n > from && n <= to) return n - 1;
        if (to < from && n >= to && n < from) return n + 1;
        return n;
    }
    // N, F8 0: nothing of the form's match is kept.
    void refuse() { changed_ = false; }
    void remove(int n) { matches_.erase(matches_.begin() + (n - 1)); }

private:
    static int key(const MatchLine& m) { return std::stoi(m.date.substr(4, 2) + m.date.substr(0, 4)); }
    std::vector<MatchLine> matches_;
    int shown_ = 0;
    std::optional<MatchLine> edited_;
    bool changed_ = false;
};

TEST(RefusedChanges, RandomSequencesLeaveExactlyTheConfirmedSaves) {
    const std::vector<std::string> dates = {"090190", "090590", "091090", "091590", "092090"};
    for (unsigned seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
        Harness h;
        test::writeEntryFolder(h, {{"0001", "ALVAREZ"}});
        FileModel model({sample("A", "090590"), sample("B", "091090"), sample("C", "091590")});
        h.writeFile("0001.V02", test::playerFileBytes(model.matches()));
        std::string steps;  // what was done, to show with a difference
        // Leaving the form's match: the question comes only after a change.
        auto answer = [&](int n) {
            if (!model.changed()) return n;
            bool yes = pick(2) == 0;
            h.press(yes ? "Y" : "N");
            steps += yes ? " Y" : " N";
            if (yes) return model.save(n);
            model.refuse();
            return n;
        };
        for (int step = 0; step < 25; ++step) {
            switch (pick(5)) {
                case 0: {  // call up a match, or go back to the new one
                    int n = model.count() > 0 ? pick(model.count() + 1) : 0;
                    callUp(h, n);
                    steps += " F8 " + std::to_string(n);
                    if (n == 0) {
                        model.refuse();
                        model.callUp(0);
                    } else {
                        model.callUp(answer(n));
                    }
                    break;
                }
                case 1:
                case 2: {  // one change of the called-up match: its games, and its date or not
                    if (!model.onCalledUpMatch() || model.changed()) break;
                    int games = pick(5) + 1;
                    std::string date = pick(2) == 0 ? dates[static_cast<size_t>(pick(5))] : "";
                    h.press("Enter").type(std::to_string(games) + date);
                    steps += " games " + std::to_string(games) + (date.empty() ? "" : " date " + date);
                    model.edit([&](MatchLine& m) {
                        m.games = games;
                        if (!date.empty()) m.date = date;
                    });
                    break;
                }
                case 3:  // save, when there is something to save
                    if (!model.changed()) break;
                    h.press("F3");
                    steps += " F3";
                    test::findPlayer(h, "0001");  // a save goes on to the next player
                    model.save();
                    model.callUp(0);
                    break;
                case 4: {  // delete a match
                    if (model.count() == 0) break;
                    int n = pick(model.count()) + 1;
                    h.press("F4").type(std::to_string(n)).press("Enter");
                    steps += " F4 " + std::to_string(n);
                    model.remove(answer(n));
                    model.callUp(0);
                    break;
                }
            }
            if (pick(6) == 0 && !model.changed()) {  // a new match typed whole
                MatchLine m = sample("NEW " + std::to_string(step), dates[static_cast<size_t>(pick(5))], pick(5) + 1);
                callUp(h, 0);
                model.callUp(0);
                test::typeMatch(h, m);
                h.press("F3");
                steps += " F8 0 new " + m.date + " F3";
                test::findPlayer(h, "0001");
                model.typeNew(m);
                model.save();
                model.callUp(0);
            }
        }
        if (model.changed()) {
            h.press("Esc").press("N");
        } else {
            h.press("Esc");
        }
        test::runEntry(h);
        EXPECT_EQ(matchesOf(h.readFile("0001.V02")), matchesOf(test::playerFileBytes(model.matches()))) << steps;
        EXPECT_EQ(h.readFile("0001.V02"), test::playerFileBytes(model.matches()));
    }
}

}  // namespace
}  // namespace ct
