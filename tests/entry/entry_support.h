// A data folder for the match entry screen, matches as bytes, and a model
// of the team records.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "data/match_record.h"
#include "records/team_records.h"
#include "support/harness.h"

namespace ct::test {

// Counts in the order of the entry fields 3 to 17.
using Counts = std::array<int, 15>;

struct MatchLine {
    std::string opponent;  // at most 15 characters
    int games = 1;
    std::string date;      // MMDDYY as typed
    Counts counts{};
    int season = 90;
};

// The 46 bytes of a match as the form saves it: opponent and date at
// their full widths.
std::vector<uint8_t> matchBytes(const MatchLine& m);
// A player file: the header record and the matches.
std::vector<uint8_t> playerFileBytes(const std::vector<MatchLine>& matches);
MatchRecord matchRecordOf(const MatchLine& m);

// Season 90, the given players (all active) with files holding their
// matches, empty team records.
void writeEntryFolder(Harness& h, const std::vector<std::pair<std::string, std::string>>& players,
                      int season = 90);
void writeActiveByte(const Harness& h, int player, uint8_t active);

// The keys that type a whole match from the SCHOOL field; without typeDate
// the date field is passed with Enter, keeping the date shown.
void typeMatch(Harness& h, const MatchLine& m, bool typeDate = true);
// F2 and the ID (Enter when it is shorter than four digits).
void findPlayer(Harness& h, const std::string& id);

// The cells of the form by what they hold, as the key-th screen showed them.
enum class Field { name, id, season, match, school, games, date, servesIn, killsMade };
std::string formField(const Harness& h, int key, Field field);

// The number the next scripted key will have for textAtKey: the screen
// then shows what the keys before it did.
int nextKey(const Harness& h);
// The tones of the sweep (from, to, step) each time it was played.
int countSweeps(const Harness& h, int from, int stepTime);

// Runs the entry screen on the scripted keys.
void runEntry(Harness& h);

// The team records by their rule, kept apart from the program's update: per
// category the best values, each save or deletion taking the player's places
// out and offering his totals again.
class RecordsModel {
public:
    struct Place {
        std::string id, name, label;
        int value = 0;
    };
    struct Category {
        std::vector<Place> places;  // best first
        int threshold = 0;          // the lowest value an offer may bring
    };

    // Both tables empty, as writeEntryFolder leaves them.
    void start();
    // The records after a save or deletion left the player with these matches.
    void update(const std::string& id, const std::string& name, const std::vector<MatchLine>& matches,
                int season = 90, const std::string& label = "90-91");
    std::vector<uint8_t> yearToDateFile() const;
    std::vector<uint8_t> lifetimeFile() const;

private:
    std::vector<Category> yearToDate_, lifetime_;
};

}  // namespace ct::test
