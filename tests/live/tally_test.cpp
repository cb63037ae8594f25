// A live match played from its events: counts, score, points on serve,
// games played and undo, against figures worked out by hand.
#include "live/tally.h"

#include <gtest/gtest.h>

#include "stats/stat_line.h"

namespace ct {
namespace {

const LineUp lineUp = {{12, "0001"}, {7, "0002"}, {3, "0003"}, {9, "0004"}, {1, "0005"}};

TallyEvent line(const char* text) {
    ParsedLine parsed = parseTallyLine(text, lineUp);
    if (!parsed.event) ADD_FAILURE() << text << ": " << parsed.refusal;
    return parsed.event.value_or(TallyEvent{});
}

TallyEvent games(uint8_t jersey, int change) {
    return {EventKind::gamesPlayed, jersey, 0, static_cast<int8_t>(change)};
}

// Two games. Game 1 (won 5-4): 12 serves, 7 digs, 3 kills (point on serve
// for 12); 12 aces; 12 serves out; 7 receives, 3 attacks, lost; 7 misses a
// reception; the opponent errs (+, nobody touched); 7 serves, 3 tries a
// block, won (point for 7); 3 dinks a point in a rally the opponent served;
// 12 fouls, lost. G; the coach gives 9, who touched nothing, the game.
// Game 2 (lost 1-2): 9 serves, 12 blocks a point (point for 9); 7 misses a
// dig, lost; lost again. G.
std::vector<TallyEvent> scriptedMatch() {
    std::vector<TallyEvent> events;
    for (const char* text :
         {"12S", "7D", "3A#", "12S#", "12S=", "7R", "3A", "-", "7R=", "+", "7S", "3B", "+", "3T#", "12F", "-", "G"})
        events.push_back(line(text));
    events.push_back(games(9, +1));
    for (const char* text : {"9S", "12B#", "7D=", "-", "-", "G"}) events.push_back(line(text));
    return events;
}

// servesIn, servesOut, aces, points, receptions, blocks, kills, dinks, digs
// made, then attempted, fouls, games: the counter order of a StatLine.
using Counts = std::array<uint8_t, stat::counterCount>;
const std::pair<int, Counts> expectedCounts[] = {
    {12, {2, 1, 1, 2, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 1, 2}},
    {7, {1, 0, 0, 1, 1, 0, 0, 0, 1, 2, 0, 0, 0, 2, 0, 2}},
    {3, {0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 1, 2, 1, 0, 0, 1}},
    {9, {1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2}},
    {1, {}},
};

Tally played(const std::vector<TallyEvent>& events) {
    Tally tally(lineUp);
    for (const auto& e : events) EXPECT_TRUE(tally.record(e)) << tally.refusal(e) << " at " << eventWords(e);
    return tally;
}

TEST(Tally, ScriptedMatchGivesTheCountsWorkedOutByHand) {
    Tally tally = played(scriptedMatch());
    for (const auto& [jersey, counts] : expectedCounts)
        EXPECT_EQ(counterBytes(tally.countsOf(jersey)), counts) << "No. " << jersey;
    const TallyFigures& f = tally.figures();
    ASSERT_EQ(f.closedGames.size(), 2u);
    EXPECT_EQ(f.closedGames[0].us, 5);
    EXPECT_EQ(f.closedGames[0].them, 4);
    EXPECT_EQ(f.closedGames[1].us, 1);
    EXPECT_EQ(f.closedGames[1].them, 2);
    EXPECT_EQ(f.gamesWon, 1);
    EXPECT_EQ(f.gamesLost, 1);
    EXPECT_EQ(f.score.us + f.score.them, 0);
    std::vector<std::string> ids;
    for (const auto& p : tally.playersWhoTookPart()) ids.push_back(p.id);
    EXPECT_EQ(ids, (std::vector<std::string>{"0001", "0002", "0003", "0004"}));
}

// The figures after each undo are those of the match typed up to there, down
// to the start; an ace undone takes its point on serve and its score along.
TEST(Tally, UndoStepsBackThroughEveryEventToTheStart) {
    const auto events = scriptedMatch();
    Tally tally = played(events);
    for (size_t n = events.size(); n > 0; --n) {
        auto undone = tally.undo();
        ASSERT_TRUE(undone.has_value());
        EXPECT_EQ(*undone, events[n - 1]);
        Tally typed = played({events.begin(), events.begin() + static_cast<long>(n - 1)});
        EXPECT_EQ(tally.events(), typed.events());
        for (const auto& p : lineUp)
            EXPECT_EQ(counterBytes(tally.countsOf(p.jersey)), counterBytes(typed.countsOf(p.jersey))) << n;
        EXPECT_EQ(tally.figures().score.us, typed.figures().score.us) << n;
        EXPECT_EQ(tally.figures().score.them, typed.figures().score.them) << n;
        EXPECT_EQ(tally.figures().gamesChangeable, typed.figures().gamesChangeable) << n;
        EXPECT_EQ(tally.figures().closedGames.size(), typed.figures().closedGames.size()) << n;
    }
    EXPECT_FALSE(tally.undo().has_value());

    Tally ace = played({line("12S#")});
    EXPECT_EQ(ace.countsOf(12).points, 1);
    EXPECT_EQ(ace.figures().score.us, 1);
    ace.undo();
    EXPECT_EQ(ace.countsOf(12).points, 0);
    EXPECT_EQ(ace.countsOf(12).servesIn, 0);
    EXPECT_EQ(ace.figures().score.us, 0);
}

TEST(Tally, EventsThatMakeNoSenseNowAreRefusedAndChangeNothing) {
    struct Case {
        std::vector<const char*> before;
        TallyEvent event;
        const char* refusal;
    };
    const Case cases[] = {
        {{"12S"}, line("7S"), "A serve starts a rally: end this one with + or - first"},
        {{"7R"}, line("12S#"), "A serve starts a rally: end this one with + or - first"},
        {{"12S", "7D"}, line("G"), "End the rally with + or - first"},
        {{}, line("G"), "No rally has been played in this game"},
        {{"12S#", "G"}, line("G"), "No rally has been played in this game"},
        {{"12S#", "-"}, line("G"), "The score is level: the game is not over"},
        {{}, games(12, 1), "Games played change only after G, before the next serve"},
        {{"12S#", "G", "7S"}, games(12, -1), "Games played change only after G, before the next serve"},
        {{"12S#", "G", "+"}, games(9, 1), "Games played change only after G, before the next serve"},
        {{"12S#", "G"}, games(12, 1), "No. 12 already has this game"},
        {{"12S#", "G"}, games(9, -1), "No. 9 has no game to take off"},
        {{"12S#", "G"}, games(9, 2), "Games played change by one"},
        {{"12S#", "G"}, games(44, 1), "No. 44 is not in the line-up"},
        {{}, touchEvent(44, 'A', '#'), "No. 44 is not in the line-up"},
        {{}, TallyEvent{EventKind::touch, 12, 200, 0}, "Unknown code"},
    };
    for (const Case& c : cases) {
        std::vector<TallyEvent> before;
        for (const char* text : c.before) before.push_back(line(text));
        Tally tally = played(before);
        EXPECT_EQ(tally.refusal(c.event), c.refusal);
        EXPECT_FALSE(tally.record(c.event));
        EXPECT_EQ(tally.events(), before);
    }
}

// A game is given back and taken off once each, in any order, until the next rally.
TEST(Tally, CoachChangesGamesPlayedOfTheGameJustClosed) {
    Tally tally = played({line("12S#"), line("G"), games(12, -1), games(9, 1), games(12, 1), games(9, -1)});
    EXPECT_EQ(tally.countsOf(12).games, 1);
    EXPECT_EQ(tally.countsOf(9).games, 0);
    EXPECT_TRUE(tally.record(games(9, 1)));
    EXPECT_TRUE(tally.record(line("7R")));
    EXPECT_FALSE(tally.record(games(9, -1)));
    EXPECT_EQ(tally.countsOf(9).games, 1);
}

// The entry form holds two digits a count and one digit the games.
TEST(Tally, CountsStopWhereTheEntryFormDoes) {
    Tally tally(lineUp);
    for (int i = 0; i < mostOfACount; ++i) ASSERT_TRUE(tally.record(line("3D")));
    EXPECT_EQ(tally.refusal(line("3D=")), "A count of No. 3 would pass 99, the most a match holds");
    EXPECT_TRUE(tally.record(line("3F")));
    EXPECT_EQ(tally.countsOf(3).digsAttempted, 99);

    Tally long_match(lineUp);
    for (int g = 0; g < mostGames; ++g) {
        ASSERT_TRUE(long_match.record(line("12S#")));
        ASSERT_TRUE(long_match.record(line("G")));
    }
    ASSERT_TRUE(long_match.record(line("12S#")));
    EXPECT_EQ(long_match.refusal(line("G")), "A match holds at most 9 games");
    EXPECT_EQ(long_match.countsOf(12).games, 9);
}

}  // namespace
}  // namespace ct
