// Typed lines of the courtside tally: what each becomes, and why a line is refused.
#include "live/tally_codes.h"

#include <gtest/gtest.h>

namespace ct {
namespace {

// Jersey 0 is in the line-up, so the zero cases parse.
const LineUp lineUp = {{12, "0001"}, {7, "0002"}, {0, "0003"}};

// The event a touch line should give, with no mark unless one is passed.
TallyEvent touch(uint8_t jersey, char letter, char mark = noMark) { return touchEvent(jersey, letter, mark); }
// Team events carry no jersey and no change.
TallyEvent team(EventKind kind) { return {kind, 0, 0, 0}; }

// Besides every letter and mark, the cases show several rules. Letters are taken in either case. A
// jersey is one or two digits, leading zeros allowed. Spaces around the line are ignored. A
// games-played change comes out as +1 or -1 in the last field. eventWords gives the words the
// screen shows for each event.
TEST(TallyLine, AcceptedLinesBecomeTheirEvents) {
    struct Case {
        const char* line;
        TallyEvent event;
        const char* words;
    };
    const Case cases[] = {
        {"12S", touch(12, 'S'), "serve"},
        {"12s#", touch(12, 'S', '#'), "ace"},
        {"12S=", touch(12, 'S', '='), "serve error"},
        {"7R", touch(7, 'R'), "reception"},
        {"7r=", touch(7, 'R', '='), "reception error"},
        {"12A", touch(12, 'A'), "attack"},
        {"12a#", touch(12, 'A', '#'), "kill"},
        {"0T", touch(0, 'T'), "dink"},
        {"0t#", touch(0, 'T', '#'), "dink point"},
        {"7B", touch(7, 'B'), "block attempt"},
        {"7B#", touch(7, 'B', '#'), "block"},
        {"12D", touch(12, 'D'), "dig"},
        {"12d=", touch(12, 'D', '='), "dig error"},
        {"12F", touch(12, 'F'), "foul"},
        {"07S", touch(7, 'S'), "serve"},
        {"00A#", touch(0, 'A', '#'), "kill"},
        {"  12S#  ", touch(12, 'S', '#'), "ace"},
        {"+", team(EventKind::rallyWon), "rally won"},
        {"-", team(EventKind::rallyLost), "rally lost"},
        {"G", team(EventKind::gameOver), "game over"},
        {" g", team(EventKind::gameOver), "game over"},
        {"12G+", {EventKind::gamesPlayed, 12, 0, 1}, "games played +1"},
        {"7g-", {EventKind::gamesPlayed, 7, 0, -1}, "games played -1"},
    };
    for (const Case& c : cases) {
        ParsedLine parsed = parseTallyLine(c.line, lineUp);
        ASSERT_TRUE(parsed.event.has_value()) << c.line << ": " << parsed.refusal;
        EXPECT_EQ(*parsed.event, c.event) << c.line;
        EXPECT_EQ(parsed.refusal, "") << c.line;
        EXPECT_EQ(eventWords(*parsed.event), c.words) << c.line;
    }
}

// Digits are counted, not their value: 012S is refused although it stands for 12, and 100S is
// refused on range rather than on the line-up. A code not of the form + - G or number-then-letter
// gets the general message. A space between number and letter makes the code unknown, while a
// space after the letter counts against that letter's marks. A well-formed G+ still fails on a
// jersey outside the line-up.
TEST(TallyLine, RefusedLinesSayWhy) {
    struct Case {
        const char* line;
        const char* refusal;
    };
    const Case cases[] = {
        {"", "Type a jersey number and a code, or + - G"},
        {"   ", "Type a jersey number and a code, or + - G"},
        {"S12", "Type a jersey number and a code, or + - G"},
        {"++", "Type a jersey number and a code, or + - G"},
        {"GG", "Type a jersey number and a code, or + - G"},
        {"-1", "Type a jersey number and a code, or + - G"},
        {"100S", "Jersey numbers run from 0 to 99"},
        {"012S", "Jersey numbers run from 0 to 99"},
        {"12", "A skill letter must follow the number: S R A T B D F"},
        {"12X", "No skill letter X: S R A T B D F"},
        {"12g", "G+ or G- after a number adds or takes off a game played"},
        {"12G+-", "G+ or G- after a number adds or takes off a game played"},
        {"50G+", "No. 50 is not in the line-up"},
        {"12\x82", "No skill letter \x90: S R A T B D F"},
        {"12 S", "Unknown code: the skill letters are S R A T B D F"},
        {"12#", "Unknown code: the skill letters are S R A T B D F"},
        {"12\xE9", "Unknown code: the skill letters are S R A T B D F"},
        {"12R#", "Unknown code: R stands alone or takes ="},
        {"12A=", "Unknown code: A stands alone or takes #"},
        {"12D#", "Unknown code: D stands alone or takes ="},
        {"12F=", "Unknown code: F stands alone"},
        {"12S#=", "Unknown code: S stands alone or takes # or ="},
        {"12S+", "Unknown code: S stands alone or takes # or ="},
        {"12S #", "Unknown code: S stands alone or takes # or ="},
        {"5S", "No. 5 is not in the line-up"},
        {"99A#", "No. 99 is not in the line-up"},
        {"1s", "No. 1 is not in the line-up"},
    };
    for (const Case& c : cases) {
        ParsedLine parsed = parseTallyLine(c.line, lineUp);
        EXPECT_FALSE(parsed.event.has_value()) << c.line;
        EXPECT_EQ(parsed.refusal, c.refusal) << c.line;
    }
}

// Every code is one letter and mark, adds at least one count, and a made
// count never without its attempt: the entry screen's checks then hold.
TEST(TallyLine, EveryCodeIsDistinctAndKeepsMadeWithinAttempted) {
    // Each pair is a made count and the attempt count it may not exceed.
    const std::pair<MatchCounter, MatchCounter> pairs[] = {
        {&MatchRecord::receptionsMade, &MatchRecord::receptionsAttempted},
        {&MatchRecord::blocksMade, &MatchRecord::blocksAttempted},
        {&MatchRecord::killsMade, &MatchRecord::killsAttempted},
        {&MatchRecord::dinksMade, &MatchRecord::dinksAttempted},
        {&MatchRecord::digsMade, &MatchRecord::digsAttempted},
        {&MatchRecord::aces, &MatchRecord::servesIn},
    };
    // Looking up each code's own letter and mark gives back its place in touchCodes, so no two
    // codes share a letter and mark.
    for (size_t i = 0; i < touchCodes.size(); ++i) {
        const TouchCode& code = touchCodes[i];
        EXPECT_EQ(touchCodeIndex(code.letter, code.mark), i) << code.words;
        // adds lists the counts a code raises. Its first entry must be set, and null entries are
        // skipped below.
        EXPECT_NE(code.adds[0], nullptr) << code.words;
        // Each code is applied alone to a fresh record, so made within attempted must hold for
        // that code by itself.
        MatchRecord r;
        // Raises every counter the code names, skipping the empty slots.
        for (MatchCounter c : code.adds)
            if (c) ++(r.*c);
        // Checks every made count against its attempts, including aces against serves in.
        for (auto [made, attempted] : pairs) EXPECT_LE(r.*made, r.*attempted) << code.words;
    }
}

}  // namespace
}  // namespace ct
