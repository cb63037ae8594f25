// A live match as the courtside tally holds it: its header, its events and
// the players saved at its end, with the journal that keeps them.
#pragma once

#include <string>
#include <vector>

#include "live/live_layout.h"
#include "live/tally.h"
#include "live/tally_journal.h"

namespace ct {

struct LiveMatch {
    explicit LiveMatch(Files& files) : journal(files) {}
    JournalHeader header;
    Tally tally;
    std::vector<std::string> saved;  // IDs whose match is saved (or left out by the coach)
    TallyNames names;
    JournalWriter journal;
};

// The match's figures of one player, as the entry screen would store them
// typed: the counts, the header's opponent, date and season, and at least
// one game played.
MatchRecord liveMatchRecord(const LiveMatch& match, int jersey);

}  // namespace ct
