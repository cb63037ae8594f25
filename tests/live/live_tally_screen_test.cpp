/*
 * Drives the courtside tally screen through a Harness. A test queues typed lines and keys, then
 * calls run, which throws ScriptExhausted when the keys run out and leaves the screen and its
 * journal open for inspection. Runs in one Harness share its files, so a later run finds the
 * journal an earlier one left; resume, keep and discard are checked that way. Finished matches are
 * compared file by file with what the entry screen's own save writes for the same hand-worked
 * figures in a separate folder. They are also compared with the year-to-date and lifetime files a
 * RecordsModel builds from those figures.
 */
#include "live/live_tally_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/roster.h"
#include "data/setup.h"
#include "entry/entry_save.h"
#include "entry/entry_support.h"
#include "live/jersey_numbers.h"
#include "live/tally_journal.h"
#include "records/team_records.h"
#include "support/harness.h"
#include "dialogs/team_files.h"

namespace ct {
namespace {

using test::Harness;
using test::MatchLine;

const std::vector<std::pair<std::string, std::string>> players = {{"0001", "ALVAREZ"}, {"0002", "BROWN"}};
const LineUp lineUp = {{12, "0001"}, {7, "0002"}};
// Opponent, date and line-up handed to the screen at the start. Tests pass an empty LiveStart
// where the screen must ask for them or pick up a journal instead.
const LiveStart given = {"EASTSIDE", "09/14/90", lineUp};

// Two games won 4-3 and 2-1, with an undo, two refused lines and a game
// taken off No. 7 after the second G.
const std::vector<std::string> matchLines = {
    "12S", "7D", "12A#",         // kill: a point on 12's serve
    "12s#",                      // ace
    "12S=",                      // serve error
    "7r", "7a", "-",             // reception, attack, rally lost
    "7R=",                       // reception error
    "7S", "12B#",                // block: a point on 7's serve
    "7S", "12T", "99S", "12X", "+",  // two lines refused on the way
    "G",
    "12F", "-", "7D=", "7T#", "+", "G", "7G-",
};

// What the lines come to, worked out by hand: counts in the order of the
// entry form, games as G gave them and the coach changed them.
const MatchLine alvarez = {"EASTSIDE", 2, "091490", {2, 1, 1, 2, 0, 0, 1, 1, 1, 1, 0, 1, 0, 0, 1}};
// BROWN has one game, not two, because 7G- after the second G takes one off. The date is kept
// without slashes.
const MatchLine brown = {"EASTSIDE", 1, "091490", {2, 0, 0, 2, 1, 2, 0, 0, 0, 1, 1, 1, 1, 2, 0}};

// ASSERT in this void helper only returns from the helper, so a test calling it carries on after a
// failure.
void startFolder(Harness& h) {
    test::writeEntryFolder(h, players);
    ASSERT_TRUE(loadSetupRecord(h.team.setup));
}

// Each line is sent with Enter, as the screen takes it.
void typeLines(Harness& h, const std::vector<std::string>& lines) {
    for (const auto& line : lines) h.type(line).press("Enter");
}

void run(Harness& h, const LiveStart& start = given) { runCourtsideTally(h.team, {}, start); }

// The four files compared as one; the defaulted == compares every member.
struct Folder {
    std::vector<uint8_t> alvarez, brown, ytd, life;
    bool operator==(const Folder&) const = default;
};
Folder folderOf(const Harness& h) {
    return {h.readFile("0001.V02"), h.readFile("0002.V02"), h.readFile("YTD.V02"), h.readFile("LIFE.V02")};
}

// The same figures saved by the entry screen's own save, in a folder of their own.
Folder savedByTheEntryScreen() {
    // A Harness of its own, so this folder stays apart from the calling test's folder.
    Harness h;
    test::writeEntryFolder(h, players);
    loadSetupRecord(h.team.setup);
    loadRoster(h.team.roster);
    loadTeamRecords(h.team.records);
    // currentPlayer picks the player that the next saveMatchFor saves for.
    h.team.roster.currentPlayer = 1;
    EXPECT_TRUE(saveMatchFor(h.team, test::matchRecordOf(alvarez)).saved);
    h.team.roster.currentPlayer = 2;
    EXPECT_TRUE(saveMatchFor(h.team, test::matchRecordOf(brown)).saved);
    closeTeamRecords(h.team.records);
    return folderOf(h);
}

TEST(CourtsideTally, ScriptedMatchSavesWhatTheEntryScreenSavesFromTheSameFigures) {
    const Folder expected = savedByTheEntryScreen();
    Harness h;
    startFolder(h);
    typeLines(h, matchLines);
    // Bksp after Enter takes back the 12A just entered, so it adds nothing to the saved figures.
    h.type("12A").press({"Enter", "Bksp"});  // taken back
    // F3 and Y end the match, and the files checked below show it saved.
    h.press({"F3", "Y", "Esc"});             // Esc: no box score output
    run(h);
    EXPECT_EQ(h.readFile("0001.V02"), test::playerFileBytes({alvarez}));
    EXPECT_EQ(h.readFile("0002.V02"), test::playerFileBytes({brown}));
    EXPECT_EQ(folderOf(h), expected);
    test::RecordsModel model;
    model.start();
    model.update("0001", "ALVAREZ", {alvarez});
    model.update("0002", "BROWN", {brown});
    EXPECT_EQ(h.readFile("YTD.V02"), model.yearToDateFile());
    EXPECT_EQ(h.readFile("LIFE.V02"), model.lifetimeFile());
    // Finishing removes the journal.
    EXPECT_FALSE(h.fileExists(journalFileName()));
}

TEST(CourtsideTally, ScreenShowsCountsScoreEventsAndWhatWasUndone) {
    Harness h;
    startFolder(h);
    typeLines(h, {"12S", "7D", "12A#", "12S"});
    // Takes back the second 12S, which the screen then names as taken back.
    h.press("Bksp");
    h.press("Esc");  // the leave question: stays open for the look
    EXPECT_THROW(run(h), ScriptExhausted);
    // Counts grouped as on the entry form; the 12's point on serve.
    EXPECT_TRUE(h.shows("12 ALVAREZ                0   1   0   0   1  0/0   0/0   1/1   0/0   0/0    0")) << h.dump();
    EXPECT_TRUE(h.shows(" 7 BROWN                  0   0   0   0   0  0/0   0/0   0/0   0/0   1/1    0")) << h.dump();
    // 12A# on 12's serve is the only point so far.
    EXPECT_TRUE(h.shows("Score  1-0")) << h.dump();
    EXPECT_TRUE(h.shows("> 12 ALVAREZ  kill")) << h.dump();
    EXPECT_TRUE(h.shows("Taken back: 12 ALVAREZ  serve")) << h.dump();
}

// Each case starts from a fresh folder, plays its before lines, which are all accepted, and then
// sends one refused line. The journal still holding just the before events shows the refused line
// recorded nothing, and a tone sounds. The G cases show that a game needs an ended rally and a
// leader. An ace ends its rally, since G passes after 12S#. After G, a player who took part
// already has the game, while one who did not has none to take off.
TEST(CourtsideTally, RefusedLinesSayWhyAndRecordNothing) {
    struct Case {
        std::vector<std::string> before;
        std::string line, why;
    };
    const std::vector<Case> cases = {
        {{}, "99S", "No. 99 is not in the line-up"},
        {{}, "12X", "No skill letter X: S R A T B D F"},
        {{}, "12", "A skill letter must follow the number: S R A T B D F"},
        {{}, "12S#=", "Unknown code: S stands alone or takes # or ="},
        {{}, "12A=", "Unknown code: A stands alone or takes #"},
        {{}, "S", "Type a jersey number and a code, or + - G"},
        {{}, "123S", "Jersey numbers run from 0 to 99"},
        {{"12S"}, "7S", "A serve starts a rally: end this one with + or - first"},
        {{"12S"}, "G", "End the rally with + or - first"},
        {{}, "G", "No rally has been played in this game"},
        {{"+", "-"}, "G", "The score is level: the game is not over"},
        {{"+"}, "12G+", "Games played change only after G, before the next serve"},
        {{"+", "G"}, "12G-", "No. 12 has no game to take off"},
        {{"12S#", "G"}, "12G+", "No. 12 already has this game"},
        {{}, "12G", "G+ or G- after a number adds or takes off a game played"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Harness h;
        startFolder(h);
        typeLines(h, c.before);
        h.type(c.line).press("Enter");
        EXPECT_THROW(run(h), ScriptExhausted);
        EXPECT_TRUE(h.shows(c.why)) << h.dump();
        // The journal still exists because the script ran out with the match open.
        const JournalRead read = readJournal(h.readFile(journalFileName()));
        EXPECT_EQ(read.tally.events().size(), c.before.size());
        EXPECT_FALSE(h.tones().empty());
    }
}

TEST(CourtsideTally, ResumeGoesOnWhereTheMatchStoodAndEndsWithTheSameFiles) {
    const Folder expected = savedByTheEntryScreen();
    Harness h;
    startFolder(h);
    // matchLines has 24 lines, so the first run stops after its twelfth. That line is the 7S
    // opening the rally that holds the two refused lines.
    const size_t half = matchLines.size() / 2;
    typeLines(h, {matchLines.begin(), matchLines.begin() + static_cast<long>(half)});
    EXPECT_THROW(run(h), ScriptExhausted);  // the program is cut off here
    // The roster and records are released and closed before the second run.
    releaseRoster(h.team.roster);
    closeTeamRecords(h.team.records);
    // Y answers the question about the journal found, and the match goes on from it.
    h.press("Y");
    typeLines(h, {matchLines.begin() + static_cast<long>(half), matchLines.end()});
    h.type("12A").press({"Enter", "Bksp"});
    h.press({"F3", "Y", "Esc"});
    // With an empty start, the match comes from the journal.
    run(h, {});
    EXPECT_EQ(folderOf(h), expected);
    EXPECT_FALSE(h.fileExists(journalFileName()));
}

// The first run leaves with the match kept, and each later run finds the journal and asks about it
// first. N keeps it. D, then N, takes the discard back, and the next N keeps it. D, then Y,
// discards it. No answer before the discard changes a byte of the journal.
TEST(CourtsideTally, NKeepsTheMatchAndDiscardWantsASecondAnswer) {
    Harness h;
    startFolder(h);
    typeLines(h, {"12S#"});
    h.press({"Esc", "Y"});
    run(h);
    const auto journal = h.readFile(journalFileName());
    ASSERT_FALSE(journal.empty());
    h.press("N");
    run(h);
    EXPECT_EQ(h.readFile(journalFileName()), journal);
    h.press({"D", "N", "N"});  // the discard taken back, then kept for later
    run(h);
    EXPECT_EQ(h.readFile(journalFileName()), journal);
    h.press({"D", "Y", "Esc", "Y"});  // discarded; the new match's first step left
    run(h, {});
    EXPECT_FALSE(h.fileExists(journalFileName()));
}

TEST(CourtsideTally, StartStepsOnTheScreenAndJerseyNumbersRemembered) {
    Harness h;
    startFolder(h);
    // Sets the clock that Enter on the date step takes today's date from.
    h.at(1990, 9, 14, 18, 0);
    h.type("east side").press("Enter");
    h.press("Enter");  // today's date
    // Jerseys are asked in roster order, 12 for 0001 and 7 for 0002, and Y accepts the line-up.
    h.type("12").press("Enter").type("7").press("Enter").press("Y");
    h.press({"Esc", "Y"});
    run(h, {});
    const JournalRead read = readJournal(h.readFile(journalFileName()));
    ASSERT_TRUE(read.readable);
    // The typed opponent comes back in capitals, padded to fifteen characters.
    EXPECT_EQ(read.header.opponent.text(), "EAST SIDE      ");
    EXPECT_EQ(read.header.date.text(), "09/14/90");
    EXPECT_EQ(read.header.lineUp, lineUp);
    JerseyFileRead jerseys;
    // The line-up's numbers are already stored, although the match was left before any rally.
    loadJerseyNumbers(h.machine.files(), jerseys);
    EXPECT_EQ(jerseys.numbers, (JerseyMemory{{"0001", 12}, {"0002", 7}}));
}

// ALVAREZ's file already holds a match with this opponent and date, so saving asks before adding
// one. N leaves his file unchanged, while BROWN's is still saved.
TEST(CourtsideTally, PlayerWithAMatchOfThatDateAndOpponentIsAsked) {
    Harness h;
    startFolder(h);
    h.writeFile("0001.V02", test::playerFileBytes({alvarez}));
    typeLines(h, {"12S#", "7S#", "G"});
    h.press({"F3", "Y", "N", "Esc"});  // no second match for ALVAREZ
    run(h);
    EXPECT_EQ(h.readFile("0001.V02"), test::playerFileBytes({alvarez}));
    // BROWN's one ace and the game it is part of.
    const MatchLine ace = {"EASTSIDE", 1, "091490", {1, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}};
    EXPECT_EQ(h.readFile("0002.V02"), test::playerFileBytes({ace}));
}

}  // namespace
}  // namespace ct
