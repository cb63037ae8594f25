/*
 * Drives the roster dialogs through a Harness that feeds keys and records screens, checking
 * addPlayer and deletePlayer against what lands on disk. Each test writes SETUP.V02 with a chosen
 * next-ID counter, sometimes an ID.V02 roster and player files, then runs the dialog and reloads
 * with loadRoster to check entries. nextIdOnDisk reads the counter back from the setup file, so
 * every test can see whether a new number was spent. The cases cover new IDs and their empty
 * files, names stored in capitals, refusals when the roster or counter is spent, skipping IDs
 * already in use, and deletion closing the gap.
 */
#include <gtest/gtest.h>

#include "data/roster.h"
#include "data/setup.h"
#include "support/fixtures.h"
#include "support/harness.h"
#include "utility/roster_maintenance.h"
#include "screen/video.h"
#include "dialogs/team_files.h"

namespace ct {
namespace {

using test::Harness;

// The counter is two bytes, low first, at offsets 7 and 8 of SETUP.V02: bytes 12 and 0 give 12,
// bytes 0 and 1 give 256.
int nextIdOnDisk(const Harness& h) {
    auto bytes = h.readFile("SETUP.V02");
    return bytes[7] | (bytes[8] << 8);
}

// With the counter at 12 the new player becomes 0012, gets a 46-byte file of zeros, and the
// counter moves on to 13.
TEST(RosterAddition, AddsSmithWithNextIdAndEmptyFile) {
    Harness h;
    Team& team = h.team;
    test::writeSetup(h, 92, 12);
    std::string before = h.dump();
    h.type("smith").press("Enter");
    addPlayer(team);
    loadRoster(team.roster);
    ASSERT_EQ(team.roster.rosterCount, 1);
    EXPECT_EQ(team.roster.entries[0].id, "0012");
    EXPECT_EQ(team.roster.entries[0].name, "SMITH");
    EXPECT_TRUE(team.roster.entries[0].active);
    EXPECT_EQ(h.readFile("0012.V02"), std::vector<uint8_t>(46, 0));
    EXPECT_EQ(nextIdOnDisk(h), 13);
    // The dialog leaves h.dump() as it found it and wants no menu redraw.
    EXPECT_EQ(h.dump(), before);
    EXPECT_FALSE(menuRedrawWanted());
}

// The roster file holds one 32-byte entry; byte 5 is the name length and the name starts at byte
// 6.
TEST(RosterAddition, AccentedNameIsStoredInTheCharacterSetsCapitals) {
    Harness h;
    Team& team = h.team;
    test::writeSetup(h, 92, 1);
    h.type("jos\x82 pe\xA4" "a, zo\x89").press("Enter");  // josé peña, zoë
    addPlayer(team);
    auto bytes = h.readFile("ID.V02");
    ASSERT_EQ(bytes.size(), 32u);
    const std::string name = "JOS\x90 PE\xA5" "A, ZO\x89";  // ë has no capital in the set
    EXPECT_EQ(bytes[5], name.size());
    EXPECT_EQ(std::string(bytes.begin() + 6, bytes.begin() + 6 + static_cast<long>(name.size())), name);
}

TEST(RosterAddition, DialogLayout) {
    Harness h;
    Team& team = h.team;
    test::writeSetup(h, 92, 1);
    // Esc on the first key leaves the dialog on screen at key 1 and spends no ID.
    h.press("Esc");
    addPlayer(team);
    EXPECT_EQ(h.textAtKey(1, 34, 10, 1), "\xC9");
    EXPECT_EQ(h.textAtKey(1, 76, 20, 1), "\xBC");
    EXPECT_EQ(h.textAtKey(1, 34, 12, 1), "\xCC");
    EXPECT_EQ(h.textAtKey(1, 34, 18, 1), "\xCC");
    EXPECT_EQ(h.textAtKey(1, 43, 11, 20), "     ROSTER ADDITION");
    EXPECT_EQ(h.textAtKey(1, 45, 14, 20), "Enter Name of Player");
    EXPECT_EQ(h.textAtKey(1, 52, 19, 8), "Esc-QUIT");
    // The name field spans columns 43 to 67 in the slot 0 colours, while the question uses slot 5.
    EXPECT_EQ(h.attrAtKey(1, 43, 16), test::testSlotBytes[0]);
    EXPECT_EQ(h.attrAtKey(1, 67, 16), test::testSlotBytes[0]);
    EXPECT_EQ(h.attrAtKey(1, 45, 14), test::testSlotBytes[5]);
    EXPECT_EQ(nextIdOnDisk(h), 1);
    EXPECT_FALSE(h.fileExists("ID.V02"));
}

TEST(RosterDeletion, DialogLayoutAndConfirmation) {
    Harness h;
    Team& team = h.team;
    test::writeSetup(h, 92, 3);
    test::writeRoster(h, {{"0001", "ALVAREZ"}, {"0002", "BROWN"}});
    // Four digits fill the ID field, so the fifth key, N, already answers the confirmation without
    // Enter.
    h.type("0001").press("N");
    deletePlayer(team);
    EXPECT_EQ(h.textAtKey(1, 34, 11, 1), "\xC9");
    EXPECT_EQ(h.textAtKey(1, 76, 21, 1), "\xBC");
    EXPECT_EQ(h.textAtKey(1, 48, 12, 15), "ROSTER DELETION");
    EXPECT_EQ(h.textAtKey(1, 37, 15, 35), "Enter ID Number of Player to Delete");
    EXPECT_EQ(h.textAtKey(1, 51, 20, 8), "Esc-QUIT");
    EXPECT_EQ(h.textAtKey(5, 36, 12, 36), "   All data on Player will be lost! ");
    EXPECT_EQ(h.textAtKey(5, 52, 16, 7), "ALVAREZ");
    EXPECT_EQ(h.textAtKey(5, 49, 20, 14), " Delete (Y/N) ");
    // Only the low four bits of the attribute are checked: the player's name is shown in
    // foreground 15.
    EXPECT_EQ(h.attrAtKey(5, 52, 16) & 0x0F, 15);
}

// Neither a name of blanks nor Esc after typing creates ID.V02 or moves the counter off 5.
TEST(RosterAddition, BlankNameOrEscChangesNothing) {
    Harness h;
    Team& team = h.team;
    test::writeSetup(h, 92, 5);
    h.type("   ").press("Enter");
    addPlayer(team);
    h.type("JONES").press("Esc");
    addPlayer(team);
    EXPECT_FALSE(h.fileExists("ID.V02"));
    EXPECT_EQ(nextIdOnDisk(h), 5);
}

// ADAMS gets 0001 and BAKER 0002; after 0002 is deleted CLARK gets 0003, so the counter only moves
// forward.
TEST(RosterAddition, NumbersAreNeverReused) {
    Harness h;
    Team& team = h.team;
    test::writeSetup(h, 92, 1);
    h.type("ADAMS").press("Enter");
    addPlayer(team);
    h.type("BAKER").press("Enter");
    addPlayer(team);
    h.type("0002").press("y");
    deletePlayer(team);
    h.type("CLARK").press("Enter");
    addPlayer(team);
    loadRoster(team.roster);
    ASSERT_EQ(team.roster.rosterCount, 2);
    EXPECT_EQ(team.roster.entries[1].id, "0003");
    EXPECT_FALSE(h.fileExists("0002.V02"));
}

// A counter behind the players in the folder (a folder started again over
// them) or at 0 skips every ID that has a roster entry or a file.
TEST(RosterAddition, CounterSetBackNeverTakesAnotherPlayersFile) {
    struct Case {
        int nextId;
        std::vector<std::string> onRoster;
        std::vector<std::string> files;
        std::string expectedId;
    };
    // The first case starts at 1 with 0001 on the roster and files 0001 and 0002 present, so 0001
    // and 0002 are skipped and NEW gets 0003; a counter of 0 starts at 0001.
    const std::vector<Case> cases = {
        {1, {"0001"}, {"0001.V02", "0002.V02"}, "0003"},
        {0, {}, {}, "0001"},
        {0, {"0001", "0002"}, {}, "0003"},
        {9998, {}, {"9998.V02"}, "9999"},
    };
    for (const auto& c : cases) {
        Harness h;
        Team& team = h.team;
        test::writeSetup(h, 92, c.nextId);
        std::vector<std::pair<std::string, std::string>> players;
        for (const auto& id : c.onRoster) players.push_back({id, "P" + id});
        test::writeRoster(h, players);
        // Each file is filled with 92 bytes of 7 so any overwrite by the new player's empty file
        // shows up.
        const std::vector<uint8_t> matches(92, 7);
        for (const auto& file : c.files) h.writeFile(file, matches);
        h.type("NEW").press("Enter");
        addPlayer(team);
        loadRoster(team.roster);
        ASSERT_EQ(team.roster.rosterCount, static_cast<int>(c.onRoster.size()) + 1) << c.nextId;
        EXPECT_EQ(team.roster.entries[static_cast<size_t>(team.roster.rosterCount - 1)].id, c.expectedId) << c.nextId;
        // The counter is stored as the ID given out plus one, so 0003 leaves 4 on disk.
        EXPECT_EQ(nextIdOnDisk(h), std::stoi(c.expectedId) + 1);
        for (const auto& file : c.files) EXPECT_EQ(h.readFile(file), matches) << file;
    }
}

TEST(RosterAddition, FullRosterOrSpentCounterIsRefused) {
    // Three refusals: a counter of 10000, a full roster of 100 entries with counter 50, and
    // counter 9999 whose file already exists.
    for (int nextId : {10000, 50, 9999}) {
        Harness h;
        Team& team = h.team;
        test::writeSetup(h, 92, nextId);
        if (nextId == 9999) h.writeFile("9999.V02", std::vector<uint8_t>(46, 0));
        std::vector<std::pair<std::string, std::string>> players;
        int count = nextId == 50 ? 100 : 3;
        // Pads each number to four digits: i = 7 gives "0007" and i = 100 gives "0100".
        for (int i = 1; i <= count; ++i) players.push_back({std::string(4 - std::to_string(i).size(), '0') + std::to_string(i), "P"});
        test::writeRoster(h, players);
        auto rosterBefore = h.readFile("ID.V02");
        // The pause lets the refusal appear before the single key that dismisses it; no pending
        // key afterwards shows it was read.
        h.pause(10).press("x");
        addPlayer(team);
        EXPECT_EQ(h.readFile("ID.V02"), rosterBefore);
        EXPECT_EQ(nextIdOnDisk(h), nextId);
        EXPECT_EQ(h.machine.pendingKeys(), 0u);
    }
}

TEST(RosterDeletion, ThirdOfFiveClosesTheGapAndErasesTheFile) {
    Harness h;
    Team& team = h.team;
    test::writeSetup(h, 92, 6);
    test::writeRoster(h, {{"0001", "A"}, {"0002", "B"}, {"0003", "C"}, {"0004", "D"}, {"0005", "E"}});
    for (const char* id : {"0001.V02", "0002.V02", "0003.V02", "0004.V02", "0005.V02"})
        h.writeFile(id, std::vector<uint8_t>(46, 0));
    // Typing 3 and Enter finds player 0003; the later entries move up one place and the counter
    // stays at 6.
    h.type("3").press("Enter").press("Y");
    deletePlayer(team);
    loadRoster(team.roster);
    ASSERT_EQ(team.roster.rosterCount, 4);
    EXPECT_EQ(team.roster.entries[2].id, "0004");
    EXPECT_EQ(team.roster.entries[3].id, "0005");
    EXPECT_FALSE(h.fileExists("0003.V02"));
    EXPECT_TRUE(h.fileExists("0004.V02"));
    EXPECT_EQ(nextIdOnDisk(h), 6);
}

TEST(RosterDeletion, NoKeepsEverythingAndUnknownIdAsksAgain) {
    Harness h;
    Team& team = h.team;
    test::writeSetup(h, 92, 3);
    test::writeRoster(h, {{"0001", "A"}, {"0002", "B"}});
    h.writeFile("0002.V02", std::vector<uint8_t>(46, 0));
    auto before = h.readFile("ID.V02");
    h.type("0002").press("n");
    deletePlayer(team);
    EXPECT_EQ(h.readFile("ID.V02"), before);
    EXPECT_TRUE(h.fileExists("0002.V02"));
    // An unknown ID 7 sounds a tone and waits for a key; x dismisses it and Esc leaves.
    h.type("7").press("Enter").press("x").press("Esc");
    deletePlayer(team);
    EXPECT_EQ(h.readFile("ID.V02"), before);
    EXPECT_EQ(h.tones().front(), (SoundEvent{660, 1}));
}

TEST(RosterDeletion, DiskFullKeepsThePlayerFile) {
    Harness h;
    Team& team = h.team;
    test::writeSetup(h, 92, 3);
    test::writeRoster(h, {{"0001", "A"}, {"0002", "B"}});
    h.writeFile("0002.V02", std::vector<uint8_t>(46, 0));
    // With only 10 bytes free the roster cannot be rewritten, so the x answers the error and both
    // the entry and its file stay.
    h.machine.files().setFreeSpace(10);
    h.type("0002").press("Y").press("x");
    deletePlayer(team);
    EXPECT_TRUE(h.fileExists("0002.V02"));
    loadRoster(team.roster);
    EXPECT_EQ(team.roster.rosterCount, 2);
}

}  // namespace
}  // namespace ct
