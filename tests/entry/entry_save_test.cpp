/*
 * Drives the match entry screen with scripted keys and checks what its saves and deletions leave
 * on disk: each player file in date order, the temporary .XXX file, and the year-to-date and
 * lifetime record files. Keys are queued on a Harness first and played only by runEntry. nextKey
 * therefore numbers a screen before it exists, and onTakeKey hooks act at the moment that key is
 * taken. Expected record files come from RecordsModel, which is fed every state the player's match
 * list passed through. Injected file faults, a fork-and-kill trial and direct saveMatchFor calls
 * cover failures and saves made without the form.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <random>

#include "data/match_record.h"
#include "data/roster.h"
#include "data/team.h"
#include "entry/entry_save.h"
#include "entry/entry_support.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "records/team_records.h"
#include "screen/video.h"
#include "dialogs/team_files.h"

namespace ct {
namespace {

using test::Harness;
using test::MatchLine;
using test::Field;
using test::formField;
using test::nextKey;

// Every sample has three games and the same counts except kills at index 8, so two samples differ
// in the records only by kills; points (3) is never below aces (1).
MatchLine sample(const std::string& opponent, const std::string& date, int kills = 5) {
    return {opponent, 3, date, {9, 2, 1, 3, 4, 6, 2, 5, kills, 9, 1, 1, 3, 4, 2}};
}

// One resort scenario: the player file before, the keys typed on the form, and the file expected
// after; name labels the trace.
struct ResortCase {
    const char* name;
    std::vector<MatchLine> before;
    std::function<void(Harness&)> keys;
    std::vector<MatchLine> after;
};

// Five matches one day apart, 090190 to 090590 in MMDDYY, so their file order is also their date
// order.
const MatchLine m1 = sample("FIRST", "090190"), m2 = sample("SECOND", "090290"), m3 = sample("THIRD", "090390"),
                m4 = sample("FOURTH", "090490"), m5 = sample("FIFTH", "090590");

std::vector<ResortCase> resortCases() {
    const MatchLine earliest = sample("EARLY", "082590"), latest = sample("LATE", "092590");
    const MatchLine sameDay = sample("SAMEDAY", "090290");
    // moved keeps m3 but takes a date after all others, so it must end up last; kept changes only
    // kills and must stay third.
    MatchLine moved = m3;
    moved.date = "090690";
    MatchLine kept = m3;
    kept.counts[8] = 8;
    // Each key script ends with F3; the test itself presses Esc afterwards to end the session.
    return {
        {"an earlier date goes to slot 1", {m1, m2},
         [=](Harness& h) { test::typeMatch(h, earliest), h.press("F3"); }, {earliest, m1, m2}},
        {"the latest date is appended", {m1, m2},
         [=](Harness& h) { test::typeMatch(h, latest), h.press("F3"); }, {m1, m2, latest}},
        {"a changed date moves the match", {m1, m2, m3, m4, m5},
         [](Harness& h) { h.press("F8").type("3").press({"Enter", "Enter", "Enter"}).type("090690").press("F3"); },
         {m1, m2, m4, m5, moved}},
        {"same day goes behind", {m1, m2, m3},
         [=](Harness& h) { test::typeMatch(h, sameDay), h.press("F3"); }, {m1, m2, sameDay, m3}},
        {"a loaded match keeps its place", {m1, m2, m3, m4},
         [](Harness& h) {
             // F8 with 3 loads the third match; the Enter confirms the number.
             h.press("F8").type("3").press("Enter");
             // Eleven Enters pass school, games, date and counts 0 to 7, landing on kills at index
             // 8. The changed-date case walks the same way: two Enters after the number reach the
             // date.
             for (int f = 0; f < 11; ++f) h.press("Enter");
             h.type("8").press("Enter").press("F3");
         },
         {m1, m2, kept, m4}},
    };
}

TEST(EntrySave, ResortsOnlyByAChangedDate) {
    for (const ResortCase& c : resortCases()) {
        SCOPED_TRACE(c.name);
        // A fresh Harness per case, so neither files nor queued keys carry over between cases.
        Harness h;
        test::writeEntryFolder(h, {{"0001", "ALVAREZ"}});
        h.writeFile("0001.V02", test::playerFileBytes(c.before));
        test::RecordsModel model;
        model.start();
        // Keys are only queued here; runEntry plays them, and Esc ends the session after the last
        // save.
        c.keys(h);
        h.press("Esc");
        test::runEntry(h);
        EXPECT_EQ(h.readFile("0001.V02"), test::playerFileBytes(c.after));
        // Records start empty and the before file was written without touching them, so one update
        // with the final list is what a single save must produce.
        model.update("0001", "ALVAREZ", c.after);
        EXPECT_EQ(h.readFile("YTD.V02"), model.yearToDateFile());
        EXPECT_EQ(h.readFile("LIFE.V02"), model.lifetimeFile());
        // No temporary may remain once the replacement is done.
        EXPECT_FALSE(h.fileExists("0001.XXX"));
    }
}

// What the save shows just before it writes, seen under the error dialog
// of a failed write (the dialog saved the screen in screenBuffer4).
std::string messageBeforeWriting(const MatchLine& typed) {
    Harness h;
    test::writeEntryFolder(h, {{"0001", "ALVAREZ"}});
    h.writeFile("0001.V02", test::playerFileBytes({m1, m2}));
    // Failing the first write stops the save on its error dialog while the save's message is still
    // on the screen beneath.
    h.machine.files().failNext(FileOp::write, io::writeError);
    test::typeMatch(h, typed);
    h.press("F3");
    // dialog is the number of the next scripted key after F3, taken while the dialog is up.
    int dialog = nextKey(h);
    std::string shown;
    // Copies columns 1 to 80 of row 13 from the saved screen at the moment that key is taken.
    h.machine.onTakeKey = [&](size_t n) {
        if (static_cast<int>(n) != dialog) return;
        for (int c = 1; c <= 80; ++c) shown += static_cast<char>(saveArea(4)[VideoMemory::offset(c, 13)]);
    };
    // R retries, so the save can finish and Esc can end the session.
    h.pause(500).type("R").press("Esc");
    test::runEntry(h);
    size_t from = shown.find("Saving");
    // Cuts from "Saving" to the first double space, e.g. "Saving Data...  " gives "Saving
    // Data..."; without "Saving" the whole row is returned, so a failed expectation shows what was
    // there.
    return from == std::string::npos ? shown : shown.substr(from, shown.find("  ", from) - from);
}

TEST(EntrySave, ResortMessageOnlyWhenTheMatchMoves) {
    // 082590 precedes both stored matches and forces a re-sort; 092590 is simply appended.
    EXPECT_EQ(messageBeforeWriting(sample("EARLY", "082590")), "Saving Data...Re-sorting by date...");
    EXPECT_EQ(messageBeforeWriting(sample("LATE", "092590")), "Saving Data...");
}

// Whether the terminal showed the text on the row at some moment.
bool reachedTerminal(const Harness& h, int row, const std::string& text) {
    // Checks every screen recorded as shown, not only the last, so a message overwritten later
    // still counts.
    for (const auto& cells : h.machine.shownScreens) {
        std::string line;
        for (int c = 1; c <= 80; ++c) line += static_cast<char>(cells[VideoMemory::offset(c, row)]);
        if (line.find(text) != std::string::npos) return true;
    }
    return false;
}

TEST(EntrySave, BusyMessagesReachTheTerminal) {
    Harness h;
    // Shown screens are recorded only while this flag is set.
    h.machine.recordShownScreens = true;
    test::writeEntryFolder(h, {{"0001", "ALVAREZ"}});
    h.writeFile("0001.V02", test::playerFileBytes({m1, m2}));
    test::typeMatch(h, sample("EARLY", "082590"));
    h.press({"F3", "Esc"});
    test::runEntry(h);
    for (const char* text : {"Opening appropriate files, please wait...", "Saving Data...Re-sorting by date...",
                             "Checking for Y-T-D Records ...", "Checking for Lifetime Records..."})
        EXPECT_TRUE(reachedTerminal(h, 13, text)) << text;
    // A second session on the same folder, whose file now holds EARLY, m1 and m2; LATE is
    // appended, so the two trailing spaces prove nothing followed "Saving Data...".
    h.machine.shownScreens.clear();
    test::typeMatch(h, sample("LATE", "092590"));
    h.press({"F3", "Esc"});
    test::runEntry(h);
    EXPECT_TRUE(reachedTerminal(h, 13, "Saving Data...  "));
}

// The carried date need not be the player's latest: a forgotten match typed
// for the whole team lands in date order in every file.
TEST(EntrySave, CarriedDateLandsInDateOrder) {
    Harness h;
    test::writeEntryFolder(h, {{"0001", "ALVAREZ"}, {"0002", "BROWN"}});
    const MatchLine later = sample("LATER", "092090"), first = sample("EASTSIDE", "091590");
    h.writeFile("0002.V02", test::playerFileBytes({later}));
    MatchLine second = sample("EASTSIDE", "091590", 7);
    // first is saved for ALVAREZ; after F3 the form is on BROWN, as the expected BROWN file shows.
    test::typeMatch(h, first);
    h.press("F3");
    // Enter keeps the carried 091590, earlier than BROWN's stored 092090, so it must go first.
    test::typeMatch(h, second, false);
    h.press("F3").press("Esc");
    test::runEntry(h);
    EXPECT_EQ(h.readFile("0002.V02"), test::playerFileBytes({second, later}));
}

TEST(EntrySave, DeleteLowersTheRecordsAgain) {
    Harness h;
    test::writeEntryFolder(h, {{"0001", "ALVAREZ"}});
    test::RecordsModel model;
    model.start();
    const MatchLine a = sample("EASTSIDE", "091590", 9), b = sample("WESTVIEW", "092290", 3);
    test::typeMatch(h, a);
    h.press("F3");
    // findPlayer returns to 0001 after each save, so both matches belong to ALVAREZ.
    test::findPlayer(h, "1");
    test::typeMatch(h, b);
    h.press("F3");
    test::findPlayer(h, "1");
    h.press("F4");
    int prompt = nextKey(h);
    // Deletes match 1, which is a (the earlier date, 9 kills).
    h.type("1").press("Enter");
    int after = nextKey(h);
    h.press("Esc");
    test::runEntry(h);
    EXPECT_EQ(h.textAtKey(prompt, 23, 16, 30), "Enter match number to delete :");
    // One match is left, and the match field shows the number the next match would get.
    EXPECT_EQ(formField(h, after, Field::match), "  2");
    EXPECT_EQ(h.readFile("0001.V02"), test::playerFileBytes({b}));
    // Replays every state the player's list passed through, since the program updated the records
    // at each save and again at the deletion.
    model.update("0001", "ALVAREZ", {a});
    model.update("0001", "ALVAREZ", {a, b});
    model.update("0001", "ALVAREZ", {b});
    EXPECT_EQ(h.readFile("YTD.V02"), model.yearToDateFile());
    EXPECT_EQ(h.readFile("LIFE.V02"), model.lifetimeFile());
    Team& team = h.team;
    loadTeamRecords(team.records);
    // Category 8 is kills; with a removed, b's 3 kills must now hold first place.
    EXPECT_EQ(team.records.yearToDate.categories[8].places[0].value, 3);  // Most Kills
}

TEST(EntrySave, DeleteAfterASaveTakesTheMatchTheUserChose) {
    Harness h;
    test::writeEntryFolder(h, {{"0001", "ALVAREZ"}});
    const MatchLine a = sample("A", "091090"), b = sample("B", "092090"), early = sample("EARLY", "090590");
    h.writeFile("0001.V02", test::playerFileBytes({a, b}));
    // early is typed but not saved, so F4 comes while the form holds an unsaved match.
    test::typeMatch(h, early);
    // Asks to delete match 2 and answers Y; the result shows the typed match saved and the number
    // read as it was before that save.
    h.press("F4").type("2").press("Enter").type("Y").press("Esc");
    test::runEntry(h);
    // The save put the new match first; match 2 as asked for was b.
    EXPECT_EQ(h.readFile("0001.V02"), test::playerFileBytes({early, a}));
}

TEST(EntrySave, DiskFullKeepsTheTypedMatch) {
    Harness h;
    test::writeEntryFolder(h, {{"0001", "ALVAREZ"}});
    test::RecordsModel model;
    model.start();
    const MatchLine m = sample("EASTSIDE", "091590");
    // Free space is set to 10, so the save is refused with Disk Full.
    h.machine.files().setFreeSpace(10);
    test::typeMatch(h, m);
    h.press("F3");
    int full = nextKey(h);
    // Any key dismisses the message; kept is the screen at the next key, which must still show the
    // typed match.
    h.type("x");
    int kept = nextKey(h);
    h.press("Esc").type("Y");  // still full: the form stays
    h.type("x");
    int freed = nextKey(h);
    // freed numbers the F3 below; faults are cleared as it is taken, so that save finds room.
    h.machine.onTakeKey = [&](size_t n) {
        if (static_cast<int>(n) == freed) h.machine.files().clearFaults();
    };
    h.press("F3");
    int saved = nextKey(h);
    h.press("Esc");
    test::runEntry(h);
    EXPECT_EQ(h.textAtKey(full, 20, 13, 41), "Disk Full!  Cannot save data, press a key");
    EXPECT_EQ(formField(h, kept, Field::school), "EASTSIDE       ");
    EXPECT_EQ(h.textAtKey(kept, 8, 6, 7), "ALVAREZ");
    EXPECT_EQ(formField(h, kept, Field::servesIn), " 9");
    EXPECT_EQ(formField(h, freed, Field::school), "EASTSIDE       ");
    // After the only player is saved, the name field reads END OF ROSTER.
    EXPECT_EQ(h.textAtKey(saved, 8, 6, 13), "END OF ROSTER");
    EXPECT_EQ(h.readFile("0001.V02"), test::playerFileBytes({m}));
    model.update("0001", "ALVAREZ", {m});
    EXPECT_EQ(h.readFile("YTD.V02"), model.yearToDateFile());
}

TEST(EntrySave, DiskFullThenNoLeavesEverythingAsItWas) {
    Harness h;
    test::writeEntryFolder(h, {{"0001", "ALVAREZ"}});
    auto records = h.readFile("LIFE.V02");
    h.machine.files().setFreeSpace(10);
    test::typeMatch(h, sample("EASTSIDE", "091590"));
    // Dismisses the message, then Esc and N leave without saving.
    h.press("F3").type("x").press("Esc").type("N");
    test::runEntry(h);
    // 46 bytes is the header alone: no match was written.
    EXPECT_EQ(h.readFile("0001.V02").size(), 46u);
    EXPECT_EQ(h.readFile("LIFE.V02"), records);
}

TEST(EntrySave, FullPlayerFileRefusesANewMatch) {
    Harness h;
    test::writeEntryFolder(h, {{"0001", "ALVAREZ"}});
    // 499 matches: the match field offers 500, and the save is refused with File full.
    std::vector<MatchLine> many(499, sample("OLD", "090190"));
    auto before = test::playerFileBytes(many);
    h.writeFile("0001.V02", before);
    int opened = nextKey(h);
    test::typeMatch(h, sample("NEW", "091590"));
    h.press("F3");
    int refused = nextKey(h);
    h.type("x");
    int kept = nextKey(h);
    // N leaves without saving, so the file must be byte for byte as before.
    h.press("Esc").type("N");
    test::runEntry(h);
    EXPECT_EQ(formField(h, opened, Field::match), "500");
    EXPECT_NE(h.textAtKey(refused, 1, 13, 80).find("File full"), std::string::npos);
    EXPECT_EQ(formField(h, kept, Field::school), "NEW            ");
    EXPECT_EQ(h.readFile("0001.V02"), before);
}

TEST(EntrySave, WritesThroughTheTemporaryAndRetries) {
    Harness h;
    test::writeEntryFolder(h, {{"0001", "ALVAREZ"}});
    const MatchLine m = sample("EASTSIDE", "091590");
    // Only the first write fails; the retry goes through.
    h.machine.files().failNext(FileOp::write, io::writeError);
    test::typeMatch(h, m);
    h.press("F3");
    int dialog = nextKey(h);
    std::vector<uint8_t> duringDialog;
    bool tempDuringDialog = true;
    // While the dialog waits, the original header-only file must be untouched and no temporary
    // present.
    h.machine.onTakeKey = [&](size_t n) {
        if (static_cast<int>(n) != dialog) return;
        duringDialog = h.readFile("0001.V02");
        tempDuringDialog = h.fileExists("0001.XXX");
    };
    h.pause(500).type("R").press("Esc");  // typed after the dialog appeared
    test::runEntry(h);
    EXPECT_NE(h.textAtKey(dialog, 1, 13, 80).find("Disk write error"), std::string::npos);
    EXPECT_EQ(duringDialog.size(), 46u);
    EXPECT_FALSE(tempDuringDialog);
    EXPECT_EQ(h.readFile("0001.V02"), test::playerFileBytes({m}));
    EXPECT_FALSE(h.fileExists("0001.XXX"));
}

TEST(EntrySave, LeftoverTemporaryIsNotData) {
    Harness h;
    test::writeEntryFolder(h, {{"0001", "ALVAREZ"}});
    const MatchLine old = sample("OLD", "090190"), m = sample("EASTSIDE", "091590");
    h.writeFile("0001.V02", test::playerFileBytes({old}));
    // Seven records of 0xFF in a leftover temporary; the match count shown and the saved file
    // prove it was neither read nor kept.
    h.writeFile("0001.XXX", std::vector<uint8_t>(46 * 7, 0xFF));
    int opened = nextKey(h);
    test::typeMatch(h, m);
    h.press("F3").press("Esc");
    test::runEntry(h);
    EXPECT_EQ(formField(h, opened, Field::match), "  2");
    EXPECT_EQ(h.readFile("0001.V02"), test::playerFileBytes({old, m}));
    EXPECT_FALSE(h.fileExists("0001.XXX"));
}

TEST(EntrySave, FileWithoutHeaderCountsAsEmpty) {
    Harness h;
    test::writeEntryFolder(h, {{"0001", "ALVAREZ"}});
    // A zero-byte file is shorter than the 46-byte header and raises the incorrect size error
    // first.
    h.writeFile("0001.V02", {});
    const MatchLine m = sample("EASTSIDE", "091590");
    int error = nextKey(h);
    // x dismisses the error; the form then treats the file as holding no matches.
    h.type("x");
    int opened = nextKey(h);
    test::typeMatch(h, m);
    h.press("F3").press("Esc");
    test::runEntry(h);
    EXPECT_NE(h.textAtKey(error, 1, 13, 80).find("File for ALVAREZ incorrect size"), std::string::npos);
    EXPECT_EQ(formField(h, opened, Field::match), "  1");
    EXPECT_EQ(h.readFile("0001.V02"), test::playerFileBytes({m}));
}

TEST(EntrySave, MissingPlayerFileIsMadeAnew) {
    Harness h;
    test::writeEntryFolder(h, {{"0001", "ALVAREZ"}});
    // Removed after writeEntryFolder created it, so opening the player reports not found.
    std::remove(h.path("0001.V02").c_str());
    const MatchLine m = sample("EASTSIDE", "091590");
    int error = nextKey(h);
    h.type("x");
    test::typeMatch(h, m);
    h.press("F3").press("Esc");
    test::runEntry(h);
    EXPECT_NE(h.textAtKey(error, 1, 13, 80).find("File for ALVAREZ not found"), std::string::npos);
    EXPECT_EQ(h.readFile("0001.V02"), test::playerFileBytes({m}));
}

// Killed at any moment, a replaced file is the old one or the new one. The
// crash-point trials stop every save at each file operation; this is the
// real kill, a few times, within the first replacements.
TEST(EntrySave, ReplacementSurvivesAKillAtAnyMoment) {
    Harness h;
    // Both sizes are whole 46-byte records with distinct fill bytes, so any torn or mixed file
    // differs from both.
    const std::vector<uint8_t> small(46 * 3, 0x11), large(46 * 500, 0x22);
    // A fixed seed gives the same kill delays on every run.
    std::mt19937 random(7);
    for (int round = 0; round < 8; ++round) {
        h.writeFile("0001.V02", small);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        // The child alternates large and small replacements without end and stops only when
        // killed, so it never returns into the test.
        if (child == 0) {
            Files files;
            files.setDirectory(h.folder);
            for (bool flip = false;; flip = !flip) files.replace("0001.V02", "0001.XXX", flip ? small : large);
        }
        // Waits 200 to 3199 microseconds before the kill.
        usleep(static_cast<useconds_t>(200 + random() % 3000));
        kill(child, SIGKILL);
        int status = 0;
        // Reaping the child first ensures nothing writes while the file is read.
        waitpid(child, &status, 0);
        auto bytes = h.readFile("0001.V02");
        EXPECT_TRUE(bytes == small || bytes == large) << "round " << round << ": " << bytes.size() << " bytes";
    }
}

// A whole match given for each of several players, without the form: the
// form's checks, each file in date order, both records files.
TEST(EntrySave, MatchGivenWholeForSeveralPlayers) {
    Harness h;
    Team& team = h.team;
    test::writeEntryFolder(h, {{"0001", "ALVAREZ"}, {"0002", "BROWN"}});
    h.writeFile("0001.V02", test::playerFileBytes({m2}));
    // saveMatchFor works on the team in memory, so roster and records must be loaded from the
    // folder first.
    loadRoster(team.roster);
    loadTeamRecords(team.records);
    test::RecordsModel model;
    model.start();
    // Same date, different kills; 090190 must go before ALVAREZ's stored 090290 match.
    const MatchLine alvarez = sample("EASTSIDE", "090190", 9), brown = sample("EASTSIDE", "090190", 4);
    // currentPlayer counts from 1 and picks whose file is written.
    team.roster.currentPlayer = 1;
    MatchSaveResult first = saveMatchFor(team, test::matchRecordOf(alvarez));
    team.roster.currentPlayer = 2;
    MatchSaveResult second = saveMatchFor(team, test::matchRecordOf(brown));
    EXPECT_TRUE(first.saved && second.saved);
    EXPECT_FALSE(first.fault || second.fault);
    EXPECT_FALSE(team.matchList.held);
    EXPECT_EQ(h.readFile("0001.V02"), test::playerFileBytes({alvarez, m2}));
    EXPECT_EQ(h.readFile("0002.V02"), test::playerFileBytes({brown}));
    model.update("0001", "ALVAREZ", {alvarez, m2});
    model.update("0002", "BROWN", {brown});
    EXPECT_EQ(h.readFile("YTD.V02"), model.yearToDateFile());
    EXPECT_EQ(h.readFile("LIFE.V02"), model.lifetimeFile());
}

TEST(EntrySave, MatchGivenWholeFailingACheckWritesNothing) {
    struct Case {
        MatchLine match;
        int code, field;
    };
    // Each case must fail exactly one check and report its code and field number.
    const Case cases[] = {
        {{"EASTSIDE", 0, "091590", {}}, 1, 1},   // no games
        {sample("EASTSIDE", "023090"), 7, 2},    // 30 February
        {sample("EASTSIDE", "011592"), 2, 2},    // a year outside season 90
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.match.date);
        Harness h;
        Team& team = h.team;
        test::writeEntryFolder(h, {{"0001", "ALVAREZ"}});
        const auto records = h.readFile("YTD.V02");
        loadRoster(team.roster);
        loadTeamRecords(team.records);
        team.roster.currentPlayer = 1;
        MatchSaveResult result = saveMatchFor(team, test::matchRecordOf(c.match));
        EXPECT_FALSE(result.saved);
        ASSERT_TRUE(result.fault.has_value());
        EXPECT_EQ(result.fault->code, c.code);
        EXPECT_EQ(result.fault->field, c.field);
        // The player file stays header-only and the year-to-date file unchanged.
        EXPECT_EQ(h.readFile("0001.V02").size(), 46u);
        EXPECT_EQ(h.readFile("YTD.V02"), records);
    }
}

// A season of saves and deletions for three players, each compared with
// the rules: files in order, records by the records rule.
TEST(EntrySave, SequenceOfSavesAndDeletionsMatchesTheModel) {
    Harness h;
    const std::vector<std::pair<std::string, std::string>> players = {
        {"0001", "ALVAREZ"}, {"0002", "BROWN"}, {"0003", "CARTER"}};
    test::writeEntryFolder(h, players);
    test::RecordsModel model;
    model.start();
    std::vector<std::vector<MatchLine>> files(players.size());
    const std::vector<std::string> dates = {"090590", "091090", "091590", "092090", "092590"};
    std::mt19937 random(1990);
    // pick(n) gives 0 to n - 1 from the seeded generator.
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    for (int step = 0; step < 30; ++step) {
        size_t p = static_cast<size_t>(pick(3));
        std::vector<MatchLine>& list = files[p];
        test::findPlayer(h, players[p].first);
        // About one step in four deletes when the player has matches; n is a 1-based match number.
        if (!list.empty() && pick(4) == 0) {
            int n = pick(static_cast<int>(list.size())) + 1;
            h.press("F4").type(std::to_string(n)).press("Enter");
            list.erase(list.begin() + (n - 1));
        } else {
            MatchLine m{"OPPONENT " + std::to_string(step), pick(5) + 1, dates[static_cast<size_t>(pick(5))], {}};
            // Counts keep every made value within its attempts and points between aces and serves
            // in; for in = 10 and aces 3, points lands in 3 to 10.
            int in = pick(20), made = pick(30);
            m.counts = {in, pick(9), pick(in / 2 + 1), 0, made / 2, made, pick(5), 5, made / 3, made, 1, 2,
                        pick(10), 12, pick(4)};
            m.counts[3] = m.counts[2] + pick(in - m.counts[2] + 1);
            test::typeMatch(h, m);
            h.press("F3");
            // One season's dates: year, month and day in that order sort as text.
            auto key = [](const MatchLine& x) { return x.date.substr(4, 2) + x.date.substr(0, 4); };
            // Inserted before the first later date, so equal dates go behind; "092090" sorts by
            // the key "900920".
            list.insert(std::find_if(list.begin(), list.end(), [&](const MatchLine& x) { return key(x) > key(m); }), m);
        }
        // The model gets the player's list after every step, as the program updates the records at
        // each save and each deletion.
        model.update(players[p].first, players[p].second, list);
    }
    h.press("Esc");
    test::runEntry(h);
    for (size_t p = 0; p < players.size(); ++p)
        EXPECT_EQ(h.readFile(players[p].first + ".V02"), test::playerFileBytes(files[p])) << players[p].second;
    EXPECT_EQ(h.readFile("YTD.V02"), model.yearToDateFile());
    EXPECT_EQ(h.readFile("LIFE.V02"), model.lifetimeFile());
}

}  // namespace
}  // namespace ct
