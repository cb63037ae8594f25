/*
 * Drives the match entry screen through a test harness. Each test writes a roster and player files
 * into a team folder, queues keys, and runs entry once with runEntry. nextKey marks which queued
 * key a later check refers to, and textAtKey and formField read the screen as it stood when that
 * key was taken. After the run, the folder's files are read back to see what each command saved. A
 * harness can run entry again over the files the previous run left, as the deactivate and rename
 * tests do.
 */
#include <gtest/gtest.h>

#include "data/match_record.h"
#include "data/roster.h"
#include "data/setup.h"
#include "data/team.h"
#include "entry/entry_support.h"
#include "support/fixtures.h"
#include "screen/video.h"
#include "dialogs/team_files.h"

namespace ct {
namespace {

using test::Harness;
using test::MatchLine;
using test::Field;
using test::formField;
using test::nextKey;

// 25 wide, like the names padded() produces.
const std::string endOfRoster = "END OF ROSTER            ";

std::string shownName(const Harness& h, int key) { return formField(h, key, Field::name); }
std::string shownId(const Harness& h, int key) { return formField(h, key, Field::id); }

MatchLine sample(const std::string& opponent = "EASTSIDE", const std::string& date = "091590") {
    // The 15 numbers are the statistics typeMatch enters. The servesIn field shows the first of
    // them, 9.
    return {opponent, 3, date, {9, 2, 1, 3, 4, 6, 2, 5, 7, 9, 1, 1, 3, 4, 2}};
}

std::string padded(std::string name) {
    name.resize(25, ' ');
    return name;
}

TEST(EntryCommands, EmptyRosterOpensAtEndOfRoster) {
    // Runs once with an empty ID.V02 and once with that file removed; both must open the same way.
    for (bool fileMissing : {false, true}) {
        Harness h;
        test::writeEntryFolder(h, {});
        if (fileMissing) std::remove(h.path("ID.V02").c_str());
        int opened = nextKey(h);
        h.press("F1");
        int help = nextKey(h);
        h.type("x").press("F3").press("Esc");
        test::runEntry(h);
        EXPECT_EQ(shownName(h, opened), endOfRoster);
        EXPECT_EQ(shownId(h, opened), "    ");
        EXPECT_EQ(formField(h, opened, Field::match), "  0");
        // The F1 help says the user is at END OF ROSTER.
        EXPECT_EQ(h.textAtKey(help, 33, 7, 39), "You are at the \"END OF ROSTER\", meaning");
        // The sound at the start and again after every key but the last.
        EXPECT_EQ(test::countSweeps(h, 840, 30), 2 * 3);
        EXPECT_EQ(h.row(6), std::string(80, ' '));  // the menu's screen is back
        EXPECT_FALSE(menuRedrawWanted());
    }
}

TEST(EntryCommands, SkipsDeactivatedPlayersAndIdsWithoutFiles) {
    Harness h;
    test::writeEntryFolder(h, {{"0001", "ALVAREZ"}, {"0002", "BROWN"}, {"12A4", "NOFILE"}, {"0003", "CARTER"}});
    // Player 1, ALVAREZ, is deactivated.
    test::writeActiveByte(h, 1, 0);
    test::writeActiveByte(h, 2, 2);  // any byte but 0 is active
    int opened = nextKey(h);
    h.press("F5");
    int second = nextKey(h);
    h.press("F5");
    // 12A4 is listed but has no player file, so F5 passes over it too.
    int third = nextKey(h);
    // Find still reaches ALVAREZ, though opening and F5 skip him.
    test::findPlayer(h, "1");
    int found = nextKey(h);
    h.press("Esc");
    test::runEntry(h);
    EXPECT_EQ(shownName(h, opened), padded("BROWN"));
    EXPECT_EQ(shownName(h, second), padded("CARTER"));
    EXPECT_EQ(shownName(h, third), endOfRoster);
    EXPECT_EQ(shownName(h, found), padded("ALVAREZ"));
    EXPECT_EQ(shownId(h, found), "0001");
    // A player found this way starts with an empty school field.
    EXPECT_EQ(formField(h, found, Field::school), std::string(15, ' '));
}

TEST(EntryCommands, FindCompletesTheNumberWithZeros) {
    Harness h;
    test::writeEntryFolder(h, {{"0001", "ALVAREZ"}, {"0012", "LEE"}});
    // The typed 12 is matched as 0012.
    test::findPlayer(h, "12");
    int found = nextKey(h);
    h.press("Esc");
    test::runEntry(h);
    EXPECT_EQ(shownId(h, found), "0012");
    EXPECT_EQ(shownName(h, found), padded("LEE"));
}

TEST(EntryCommands, FindUnknownKeepsPlayerAndTypedMatch) {
    Harness h;
    test::writeEntryFolder(h, {{"0001", "ALVAREZ"}, {"0002", "BROWN"}});
    // WEST goes into the school field, giving find a match to ask about saving.
    h.type("WEST");
    test::findPlayer(h, "9999");
    int asked = nextKey(h);
    h.type("N");
    int error = nextKey(h);
    h.type("x");
    int after = nextKey(h);
    h.press("Esc");
    int askedAgain = nextKey(h);
    h.type("N");
    test::runEntry(h);
    EXPECT_EQ(h.textAtKey(asked, 30, 13, 19), "Save current match?");
    EXPECT_EQ(h.textAtKey(error, 18, 16, 41), "That number is not in the current roster.");
    // The next key clears the error and the message row is as it was at key 1; the x only
    // dismissed it.
    EXPECT_EQ(h.textAtKey(after, 18, 16, 41), h.textAtKey(1, 18, 16, 41));
    EXPECT_EQ(shownName(h, after), padded("ALVAREZ"));
    EXPECT_EQ(formField(h, after, Field::school), "WEST           ");  // the x was not typed
    EXPECT_EQ(h.textAtKey(askedAgain, 30, 13, 19), "Save current match?");
    // Neither N wrote the typed match to ALVAREZ's file.
    EXPECT_EQ(h.readFile("0001.V02").size(), 46u);
}

TEST(EntryCommands, NextAsksToSaveAndMovesOnEitherWay) {
    Harness h;
    test::writeEntryFolder(h, {{"0001", "ALVAREZ"}, {"0002", "BROWN"}});
    test::typeMatch(h, sample());
    // Lower-case n answers the save question here; upper-case Y below is accepted too.
    h.press("F5").type("n");
    int second = nextKey(h);
    test::typeMatch(h, sample("WESTVIEW"));
    h.press("F5").type("Y");
    int third = nextKey(h);
    h.press("Esc");
    test::runEntry(h);
    EXPECT_EQ(shownName(h, second), padded("BROWN"));
    EXPECT_EQ(shownName(h, third), endOfRoster);
    // N left ALVAREZ's file with no match, while Y saved WESTVIEW for BROWN before moving on to
    // END OF ROSTER.
    EXPECT_EQ(h.readFile("0001.V02"), test::playerFileBytes({}));
    EXPECT_EQ(h.readFile("0002.V02"), test::playerFileBytes({sample("WESTVIEW")}));
}

TEST(EntryCommands, SaveQuestionTakesOnlyYesOrNo) {
    Harness h;
    test::writeEntryFolder(h, {{"0001", "ALVAREZ"}});
    test::typeMatch(h, sample());
    // Once Esc has asked to save, the second Esc, F7 and x are each refused. Only y answers, and
    // the match is saved.
    h.press("Esc").press("Esc").press("F7").type("x").type("y");
    test::runEntry(h);
    EXPECT_EQ(h.readFile("0001.V02"), test::playerFileBytes({sample()}));
}

TEST(EntryCommands, CallUpMatchNumbers) {
    Harness h;
    test::writeEntryFolder(h, {{"0001", "ALVAREZ"}});
    MatchLine older = sample("OLDTOWN", "091089");
    older.season = 89;
    // Three stored matches, the middle one from season 89.
    h.writeFile("0001.V02", test::playerFileBytes({sample("A", "090190"), older, sample("C", "092090")}));
    // Match 2 carries another season; its label comes with it.
    h.type("WEST").press("F8").type("9").press("Enter");
    int askedAgain = nextKey(h);
    h.type("0").press("Enter");
    int newMatch = nextKey(h);
    // N discards the WEST match being typed before match 2 is shown.
    h.press("F8").type("2").press("Enter").type("N");
    int second = nextKey(h);
    h.press("Esc");
    test::runEntry(h);
    EXPECT_EQ(h.textAtKey(askedAgain, 28, 17, 20), "Enter match number :");
    EXPECT_EQ(test::countSweeps(h, 200, 2), 3);
    EXPECT_EQ(formField(h, newMatch, Field::school), "WEST           ");
    EXPECT_EQ(formField(h, newMatch, Field::match), "  4");
    // A new match takes the setup's current season, 90, shown as 90-91.
    EXPECT_EQ(formField(h, newMatch, Field::season), "90-91");
    EXPECT_EQ(formField(h, second, Field::school), "OLDTOWN        ");
    EXPECT_EQ(formField(h, second, Field::date), "09/10/89");
    EXPECT_EQ(formField(h, second, Field::match), "  2");
    EXPECT_EQ(formField(h, second, Field::season), "89-90");
    EXPECT_EQ(formField(h, second, Field::servesIn), "9 ");
}

TEST(EntryCommands, CallUpAfterASaveReadsTheSavedFile) {
    Harness h;
    test::writeEntryFolder(h, {{"0001", "ALVAREZ"}});
    h.writeFile("0001.V02", test::playerFileBytes({sample("A", "091090"), sample("B", "092090")}));
    test::typeMatch(h, sample("EARLY", "090590"));
    // Y saves EARLY first; dated 09/05/90, it sorts ahead of A and B.
    h.press("F8").type("2").press("Enter").type("Y");
    int called = nextKey(h);
    h.press("F8").type("0").press("Enter");
    int fresh = nextKey(h);
    h.press("Esc");
    test::runEntry(h);
    // Match 2 as the user saw it is match 3 once the earlier match went first.
    EXPECT_EQ(formField(h, called, Field::school), "B              ");
    EXPECT_EQ(formField(h, called, Field::match), "  3");
    // Then 0 opens match 4 with the opponent and date of the match just saved, but with its
    // statistics back at 0.
    EXPECT_EQ(formField(h, fresh, Field::match), "  4");
    EXPECT_EQ(formField(h, fresh, Field::school), "EARLY          ");
    EXPECT_EQ(formField(h, fresh, Field::date), "09/05/90");
    EXPECT_EQ(formField(h, fresh, Field::season), "90-91");
    EXPECT_EQ(formField(h, fresh, Field::servesIn), "0 ");
}

TEST(EntryCommands, AFieldBeingTypedStaysWithItsOwnMatch) {
    Harness h;
    test::writeEntryFolder(h, {{"0001", "ALVAREZ"}, {"0002", "BROWN"}});
    // Eleven Enters move the cursor from the first field down to kills made.
    for (int f = 0; f < 11; ++f) h.press("Enter");
    h.type("7");  // kills made of ALVAREZ's match, still being typed
    test::findPlayer(h, "0002");
    h.type("N").press("F8").type("0").press("Enter");
    int shown = nextKey(h);
    h.press("Esc");
    test::runEntry(h);
    EXPECT_EQ(shownName(h, shown), padded("BROWN"));
    // The half-typed 7 stays with ALVAREZ's match and does not show in BROWN's new one.
    EXPECT_EQ(formField(h, shown, Field::killsMade), "0 ");
}

TEST(EntryCommands, DeactivateWritesTheRosterAtOnce) {
    Harness h;
    test::writeEntryFolder(h, {{"0001", "ALVAREZ"}, {"0002", "BROWN"}});
    std::vector<uint8_t> atNextKey;
    h.press("Ctrl-D");
    int after = nextKey(h);
    // Runs as each key is taken. At key after, once Ctrl-D has been handled, it keeps a copy of
    // the roster file.
    h.machine.onTakeKey = [&](size_t n) {
        if (static_cast<int>(n) == after) atNextKey = h.readFile("ID.V02");
    };
    h.press("F5");
    int next = nextKey(h);
    h.press("Esc");
    test::runEntry(h);
    // Two 32-byte records, with the last byte of each as its active flag: ALVAREZ's is already 0
    // and BROWN's is still 1.
    ASSERT_EQ(atNextKey.size(), 64u);
    EXPECT_EQ(atNextKey[31], 0);
    EXPECT_EQ(atNextKey[63], 1);
    EXPECT_EQ(shownName(h, after), padded("ALVAREZ"));
    EXPECT_EQ(shownName(h, next), padded("BROWN"));

    // The next session skips him until Ctrl-A.
    h.machine.onTakeKey = nullptr;
    int opened = nextKey(h);
    test::findPlayer(h, "1");
    h.press("Ctrl-A").press("Esc");
    test::runEntry(h);
    // ALVAREZ is skipped at opening; find reaches him, and Ctrl-A sets his flag back to 1.
    EXPECT_EQ(shownName(h, opened), padded("BROWN"));
    EXPECT_EQ(h.readFile("ID.V02")[31], 1);
}

TEST(EntryCommands, OpponentAndDateCarryOnUntilEndOfRoster) {
    Harness h;
    test::writeEntryFolder(h, {{"0001", "ALVAREZ"}, {"0002", "BROWN"}});
    test::typeMatch(h, sample("EASTSIDE", "091590"));
    // F3 saves and moves on to BROWN, keeping the opponent and date.
    h.press("F3");
    int second = nextKey(h);
    h.press("F5");
    test::findPlayer(h, "1");
    int again = nextKey(h);
    h.press("Esc");
    test::runEntry(h);
    EXPECT_EQ(formField(h, second, Field::school), "EASTSIDE       ");
    EXPECT_EQ(formField(h, second, Field::date), "09/15/90");
    // Past END OF ROSTER the opponent is cleared, but the date stays. ALVAREZ, found again, is on
    // his next match number, 2.
    EXPECT_EQ(formField(h, again, Field::school), std::string(15, ' '));
    EXPECT_EQ(formField(h, again, Field::date), "09/15/90");
    EXPECT_EQ(formField(h, again, Field::match), "  2");
}

TEST(EntryCommands, RenameReachesTheRosterFileWithTheNextSave) {
    Harness h;
    test::writeEntryFolder(h, {{"0001", "ALVAREZ"}, {"0002", "BROWN"}});
    auto rosterBefore = h.readFile("ID.V02");
    h.press("F6").type("garcia").press("Enter");
    int renamed = nextKey(h);
    // N discards the match. The new name still shows when ALVAREZ is found again, but the roster
    // file stays as it was.
    h.press("F5").type("N");
    test::findPlayer(h, "1");
    int back = nextKey(h);
    h.press("Esc");
    test::runEntry(h);
    EXPECT_EQ(shownName(h, renamed), padded("GARCIA"));
    EXPECT_EQ(shownName(h, back), padded("GARCIA"));
    EXPECT_EQ(h.readFile("ID.V02"), rosterBefore);

    h.press("F6").type("garcia").press("Enter");
    test::typeMatch(h, sample());
    // This time F3 saves a match, and that save writes the new name to ID.V02.
    h.press("F3").press("Esc");
    test::runEntry(h);
    Team& team = h.team;
    // Reads the roster back, so the names checked are the ones written to disk.
    loadRoster(team.roster);
    EXPECT_EQ(team.roster.entries[0].name, "GARCIA");
    EXPECT_EQ(team.roster.entries[1].name, "BROWN");
    EXPECT_EQ(h.readFile("0001.V02"), test::playerFileBytes({sample()}));
    EXPECT_EQ(h.readFile("YTD.V02")[75 + 1], 'G');  // place 1 of "Most Serve Attempts"
}

TEST(EntryCommands, RenameTakesAccentedLetters) {
    Harness h;
    test::writeEntryFolder(h, {{"0001", "ALVAREZ"}});
    // Typed as code page bytes: ü becomes Ü, while ë has no capital in the set and stays as it is.
    h.press("F6").type("m\x81ller, zo\x89").press("Enter");
    int renamed = nextKey(h);
    test::typeMatch(h, sample());
    h.press("F3").press("Esc");
    test::runEntry(h);
    EXPECT_EQ(shownName(h, renamed), padded("M\x9ALLER, ZO\x89"));
    auto bytes = h.readFile("ID.V02");
    const std::string name = "M\x9ALLER, ZO\x89";
    // Byte 5 holds the name's length; the name follows from byte 6.
    EXPECT_EQ(bytes[5], name.size());
    EXPECT_EQ(std::string(bytes.begin() + 6, bytes.begin() + 6 + static_cast<long>(name.size())), name);
}

TEST(EntryCommands, SeasonOfTheMatchAndItsLabel) {
    Harness h;
    test::writeEntryFolder(h, {{"0001", "ALVAREZ"}});
    // The model works out the expected year-to-date and lifetime files by itself, apart from the
    // program.
    test::RecordsModel model;
    model.start();
    h.press("F7");
    int list = nextKey(h);
    // Answers the list with 0, then gives season 91.
    h.type("0").press("Enter").type("91").press("Enter");
    int changed = nextKey(h);
    MatchLine m = sample("EASTSIDE", "091591");
    m.season = 91;
    test::typeMatch(h, m);
    h.press("F3");
    h.press("F7").press("Esc");  // at END OF ROSTER: nothing changes
    h.press("Esc");
    test::runEntry(h);
    EXPECT_EQ(h.textAtKey(list, 28, 21, 20), "Enter Season Number:");
    EXPECT_EQ(h.textAtKey(list, 73, 3, 2), "F7");
    EXPECT_EQ(formField(h, changed, Field::season), "91-92");
    EXPECT_EQ(h.readFile("0001.V02"), test::playerFileBytes({m}));
    Team& team = h.team;
    // The season change belongs to the match; the setup keeps season 90.
    EXPECT_EQ(team.setup.currentSeason, 90);
    // Updated with the setup season 90 and the 91-92 label the match carried.
    model.update("0001", "ALVAREZ", {m}, 90, "91-92");
    EXPECT_EQ(h.readFile("YTD.V02"), model.yearToDateFile());
    EXPECT_EQ(h.readFile("LIFE.V02"), model.lifetimeFile());
}

TEST(EntryCommands, SeasonAsksAgainOutsideOneToNinetyNine) {
    Harness h;
    test::writeEntryFolder(h, {{"0001", "ALVAREZ"}});
    // 1 and 0 are taken and the last 0 is refused, so Enter accepts 10, shown as 10-11.
    h.press("F7").type("100").pause(100).press("Enter");  // two digits at most: the third is refused
    int changed = nextKey(h);
    // Esc, then N, leaves without saving.
    h.press("Esc").type("N");
    test::runEntry(h);
    EXPECT_EQ(formField(h, changed, Field::season), "10-11");
    EXPECT_EQ(test::countSweeps(h, 50, 2), 20);
}

TEST(EntryCommands, KeyDefinitionsAndRosterWindows) {
    Harness h;
    test::writeEntryFolder(h, {{"0001", "ALVAREZ"}});
    int form = nextKey(h);
    h.press("F9");
    int keysShown = nextKey(h);
    h.press("Space");
    int restored = nextKey(h);
    h.press("F10");
    int rosterShown = nextKey(h);
    h.press("Esc");
    int back = nextKey(h);
    h.press("Esc");
    test::runEntry(h);
    EXPECT_EQ(h.textAtKey(keysShown, 33, 5, 15), "KEY DEFINITIONS");
    EXPECT_EQ(h.textAtKey(rosterShown, 56, 3, 3), "F10");
    for (int row = 4; row <= 23; ++row) {
        // Rows 4 to 23, at full width, must match the form as it was before F9; both windows put
        // back what they covered.
        EXPECT_EQ(h.textAtKey(restored, 1, row, 80), h.textAtKey(form, 1, row, 80)) << row;
        EXPECT_EQ(h.textAtKey(back, 1, row, 80), h.textAtKey(form, 1, row, 80)) << row;
    }
}

}  // namespace
}  // namespace ct
