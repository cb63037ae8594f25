/*
 * Turns players' match records into totals, and totals into display text. seasonTotal and
 * lifetimeTotal add up one player's records. countsOf widens a total into a Counts array with
 * total serves at index 0, and teamSeasonCounts sums those arrays over the roster. The two column
 * tables pick a counter, or a made/attempted pair for a ratio, out of a Counts array by index, and
 * figureText turns one column of one array into text.
 */
#include "team/team_figures.h"

namespace ct {

namespace {
using namespace stat;
// Index 0 of Counts, so a column can name total serves like any other counter.
constexpr int serves = totalServesCounter;
}  // namespace

// The one ratio column here is serves in over total serves.
const std::array<FigureColumn, 17> summaryColumns = {{
    {"Games", "", "Games", games, 0, false},
    {"Serves In", "Serves", "In", servesIn, 0, false},
    {"Serves Out", "Serves", "Out", servesOut, 0, false},
    {"Serve Pct", "Serves", "Pct", servesIn, serves, true},
    {"Aces", "", "Aces", aces, 0, false},
    {"Points", "", "Points", points, 0, false},
    {"Receptions Made", "Receptions", "Made", receptionsMade, 0, false},
    {"Receptions Attempted", "Receptions", "Att.", receptionsAttempted, 0, false},
    {"Blocks Made", "Blocks", "Made", blocksMade, 0, false},
    {"Blocks Attempted", "Blocks", "Att.", blocksAttempted, 0, false},
    {"Kills Made", "Kills", "Made", killsMade, 0, false},
    {"Kills Attempted", "Kills", "Att.", killsAttempted, 0, false},
    {"Dinks Made", "Dinks", "Made", dinksMade, 0, false},
    {"Dinks Attempted", "Dinks", "Att.", dinksAttempted, 0, false},
    {"Digs Made", "Digs", "Made", digsMade, 0, false},
    {"Digs Attempted", "Digs", "Att.", digsAttempted, 0, false},
    {"Fouls", "", "Fouls", fouls, 0, false},
}};

// Every made/attempted pair is followed by its ratio column; aces and points also get ratios over
// total serves.
const std::array<FigureColumn, 24> statisticsColumns = {{
    {"Games", "", "Games", games, 0, false},
    {"Serves", "Serves", "Total", serves, 0, false},
    {"Serves In", "Serves", "In", servesIn, 0, false},
    {"Serve Pct", "Serves", "Pct", servesIn, serves, true},
    {"Aces", "Aces", "Count", aces, 0, false},
    {"Ace Pct", "Aces", "Pct", aces, serves, true},
    {"Points", "Points", "Count", points, 0, false},
    {"Points Pct", "Points", "Pct", points, serves, true},
    {"Receptions Made", "Receptions", "Made", receptionsMade, 0, false},
    {"Receptions Attempted", "Receptions", "Att.", receptionsAttempted, 0, false},
    {"Reception Pct", "Receptions", "Pct", receptionsMade, receptionsAttempted, true},
    {"Blocks Made", "Blocks", "Made", blocksMade, 0, false},
    {"Blocks Attempted", "Blocks", "Att.", blocksAttempted, 0, false},
    {"Block Pct", "Blocks", "Pct", blocksMade, blocksAttempted, true},
    {"Kills Made", "Kills", "Made", killsMade, 0, false},
    {"Kills Attempted", "Kills", "Att.", killsAttempted, 0, false},
    {"Kill Pct", "Kills", "Pct", killsMade, killsAttempted, true},
    {"Dinks Made", "Dinks", "Made", dinksMade, 0, false},
    {"Dinks Attempted", "Dinks", "Att.", dinksAttempted, 0, false},
    {"Dink Pct", "Dinks", "Pct", dinksMade, dinksAttempted, true},
    {"Digs Made", "Digs", "Made", digsMade, 0, false},
    {"Digs Attempted", "Digs", "Att.", digsAttempted, 0, false},
    {"Dig Pct", "Digs", "Pct", digsMade, digsAttempted, true},
    {"Fouls", "", "Fouls", fouls, 0, false},
}};

// Only records whose season equals the one asked for are added.
StatLine seasonTotal(const PlayerMatches& player, int season) {
    StatLine total;
    for (const MatchRecord& match : player.matches)
        if (match.season == season) addStatLine(statLineFromRecord(match), total);
    return total;
}

StatLine lifetimeTotal(const PlayerMatches& player) {
    StatLine total;
    for (const MatchRecord& match : player.matches) addStatLine(statLineFromRecord(match), total);
    return total;
}

Counts countsOf(const StatLine& line) {
    Counts counts{};
    counts[totalServesCounter] = totalServes(line);
    // Counters 1 to counterCount keep their own index, which leaves 0 free for total serves.
    for (int k = 1; k <= stat::counterCount; ++k) counts[static_cast<size_t>(k)] = line[k];
    return counts;
}

Counts teamSeasonCounts(const TeamFolder& team, int season) {
    Counts sum{};
    for (const PlayerMatches& player : team.players) {
        Counts counts = countsOf(seasonTotal(player, season));
        // Summed element by element, total serves included.
        for (size_t k = 0; k < sum.size(); ++k) sum[k] += counts[k];
    }
    return sum;
}

bool hasMatchesIn(const PlayerMatches& player, int season) {
    for (const MatchRecord& match : player.matches)
        if (match.season == season) return true;
    return false;
}

std::string figureText(const FigureColumn& column, const Counts& counts) {
    int made = counts[static_cast<size_t>(column.made)];
    // A plain count has no padding to remove.
    if (!column.ratio) return std::to_string(made);
    std::string text = formatStatRatio(made, counts[static_cast<size_t>(column.attempted)]);
    // Drops the ratio's leading spaces: "  0.857" becomes "0.857".
    return text.substr(text.find_first_not_of(' '));
}

}  // namespace ct
