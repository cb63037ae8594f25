/*
 * Tests the roster file, the setup file, the printer definition and player file naming. The roster
 * file is a run of 32-byte entries: an id length byte and four id characters, a name length byte
 * and 25 name characters, and an active byte at 31. Loading keeps at most 100 entries and clamps
 * lengths. Saving needs room for the whole file, refuses a roster read only in part and treats a
 * failed rename as fatal. The setup file carries colours, team name, current season and next id,
 * and the printer definition is 48 code bytes where 254 means none.
 */
#include <gtest/gtest.h>

#include <random>

#include "data/file_set.h"
#include "data/roster.h"
#include "data/setup.h"
#include "data/io_error.h"
#include "print/printer_definition.h"
#include "screen/video.h"
#include "base/program.h"
#include "support/fixtures.h"
#include "support/harness.h"
#include "shell/startup.h"
#include "dialogs/team_files.h"

namespace ct {
namespace {

using test::Harness;

TEST(Roster, EmptyOrMissingFileIsAnEmptyRoster) {
    Harness h;
    // With no ID.V02 at all, the roster loads empty but is still marked held.
    loadRoster(h.team.roster);
    EXPECT_EQ(h.team.roster.rosterCount, 0);
    EXPECT_TRUE(h.team.roster.held);
    h.writeFile("ID.V02", {});
    loadRoster(h.team.roster);
    EXPECT_EQ(h.team.roster.rosterCount, 0);
    EXPECT_EQ(h.team.roster.currentPlayer, 0);
}

// Any byte but 0 is active and is written back as read while the flag stays set.
TEST(Roster, ActiveByteOtherThanZeroIsActive) {
    struct Case {
        uint8_t stored;
        bool active;
    };
    for (Case c : {Case{0, false}, Case{1, true}, Case{2, true}, Case{255, true}}) {
        std::array<uint8_t, rosterEntrySize> bytes = encodeRosterEntry(makeRosterEntry("0007", "KIM"));
        bytes[31] = c.stored;
        RosterEntry e = decodeRosterEntry(bytes.data());
        EXPECT_EQ(isActive(e), c.active) << int(c.stored);
        EXPECT_EQ(encodeRosterEntry(e), bytes) << int(c.stored);
        e.active = !e.active;
        // Toggling the flag writes a plain 0 or 1 in place of the stored value.
        EXPECT_EQ(encodeRosterEntry(e)[31], c.active ? 0 : 1) << int(c.stored);
    }
}

TEST(Roster, HundredEntriesSaveExactlyAndNeedTheirSpace) {
    Harness h;
    h.team.roster.rosterCount = 100;
    for (int i = 0; i < 100; ++i) {
        char id[5];
        // Ids run from "0001" to "0100"; the buffer holds four digits and the terminating null.
        std::snprintf(id, sizeof id, "%04d", i + 1);
        h.team.roster.entries[static_cast<size_t>(i)] = makeRosterEntry(id, "PLAYER " + std::to_string(i));
    }
    h.machine.files().setFreeSpace(3200);
    EXPECT_TRUE(saveRoster(h.team.roster));
    auto bytes = h.readFile("ID.V02");
    // 100 entries of 32 bytes give exactly the 3200 bytes of free space allowed.
    ASSERT_EQ(bytes.size(), 3200u);
    EXPECT_EQ(bytes[0], 4);
    EXPECT_EQ(std::string(bytes.begin() + 1, bytes.begin() + 5), "0001");
    EXPECT_EQ(bytes[5], 8);
    EXPECT_EQ(std::string(bytes.begin() + 6, bytes.begin() + 14), "PLAYER 0");
    EXPECT_EQ(bytes[31], 1);
    EXPECT_FALSE(h.fileExists("ID.XXX"));

    // One byte short: the old file stays as it was.
    h.team.roster.rosterCount = 99;
    // 99 entries need 99 * 32 = 3168 bytes, one more than the 3167 available.
    h.machine.files().setFreeSpace(3167);
    h.press("x");
    EXPECT_FALSE(saveRoster(h.team.roster));
    EXPECT_EQ(h.readFile("ID.V02"), bytes);
    EXPECT_NE(h.find(13, "Disk Full!  Cannot save data, press a key"), 0);
}

// Entries past the 100 the program reads must never be written over.
TEST(Roster, FileReadInPartIsNeverWrittenBack) {
    Harness h;
    std::vector<std::pair<std::string, std::string>> players;
    for (int i = 1; i <= 120; ++i) players.push_back({std::to_string(1000 + i), "PLAYER " + std::to_string(i)});
    test::writeRoster(h, players);
    const auto before = h.readFile("ID.V02");
    loadRoster(h.team.roster);
    ASSERT_EQ(h.team.roster.rosterCount, 100);
    h.team.roster.entries[0].name = "CHANGED";
    h.press("x");
    // 120 entries were on disk but only 100 were loaded, so the save is refused even though a name
    // changed.
    EXPECT_FALSE(saveRoster(h.team.roster));
    EXPECT_EQ(h.readFile("ID.V02"), before);
    EXPECT_NE(h.find(13, "Roster holds over 100 players -- nothing was saved"), 0);
    EXPECT_FALSE(h.fileExists("ID.XXX"));
}

TEST(Roster, WriteFailureOffersRetryAndThenSucceeds) {
    Harness h;
    test::writeRoster(h, {{"0001", "OLD"}});
    auto old = h.readFile("ID.V02");
    loadRoster(h.team.roster);
    h.team.roster.entries[0].name = "NEW";
    h.machine.files().failNext(FileOp::write, io::writeProtected);
    // The queued R answers the write-protected dialog, and the second write goes through.
    h.pause(10).press("R");
    EXPECT_TRUE(saveRoster(h.team.roster));
    EXPECT_NE(h.readFile("ID.V02"), old);
    loadRoster(h.team.roster);
    EXPECT_EQ(h.team.roster.entries[0].name, "NEW");
}

TEST(Roster, FailedRenameIsFatalAndKeepsTheOldFile) {
    Harness h;
    test::writeRoster(h, {{"0001", "OLD"}});
    auto old = h.readFile("ID.V02");
    loadRoster(h.team.roster);
    h.team.roster.entries[0].name = "NEW";
    h.machine.files().failNext(FileOp::rename, io::accessDenied);
    // A rename failure throws FatalFailure with no retry offered, and ID.V02 still holds the old
    // bytes.
    EXPECT_THROW(saveRoster(h.team.roster), FatalFailure);
    EXPECT_EQ(h.readFile("ID.V02"), old);
}

TEST(Roster, CorruptFilesLoadWithClampedTexts) {
    Harness h;
    std::mt19937 random(7);
    for (size_t size : {1u, 31u, 33u, 100u, 3300u, 4000u}) {
        std::vector<uint8_t> bytes(size);
        for (auto& b : bytes) b = static_cast<uint8_t>(random());
        h.writeFile("ID.V02", bytes);
        loadRoster(h.team.roster);
        // Each size loads size / 32 whole entries, up to 100: sizes 1 and 31 give none, 33 gives
        // one, 100 gives three, and 3300 and 4000 reach the cap.
        EXPECT_EQ(h.team.roster.rosterCount, static_cast<int>(std::min<size_t>(size / 32, 100)));
        for (int i = 0; i < h.team.roster.rosterCount; ++i) {
            EXPECT_LE(h.team.roster.entries[static_cast<size_t>(i)].id.size(), 4u);
            EXPECT_LE(h.team.roster.entries[static_cast<size_t>(i)].name.size(), 25u);
        }
    }
    std::vector<uint8_t> entry(32, 'A');
    entry[0] = 200;
    // Id length 200 and name length 255 clamp to 4 and 25, so all four id bytes and all 25 name
    // bytes of 'A' are taken.
    entry[5] = 255;
    h.writeFile("ID.V02", entry);
    loadRoster(h.team.roster);
    EXPECT_EQ(h.team.roster.entries[0].id, "AAAA");
    EXPECT_EQ(h.team.roster.entries[0].name, std::string(25, 'A'));
    h.team.roster.currentPlayer = 1;
    EXPECT_EQ(currentPlayerId(h.team.roster), "AAAA");
}

TEST(Roster, RoundTripKeepsEveryByte) {
    std::vector<uint8_t> bytes(32);
    for (size_t i = 0; i < 32; ++i) bytes[i] = static_cast<uint8_t>(i * 7);
    bytes[0] = 4;
    bytes[5] = 3;
    // Lengths 4 and 3 are in range, so even the bytes past the name length must come back
    // unchanged.
    bytes[31] = 0;
    auto again = encodeRosterEntry(decodeRosterEntry(bytes.data()));
    EXPECT_TRUE(std::equal(again.begin(), again.end(), bytes.begin()));
}

TEST(Roster, BytesDecodeEveryWholeEntry) {
    std::vector<uint8_t> bytes;
    for (int i = 0; i < 101; ++i) {
        auto entry = encodeRosterEntry(makeRosterEntry(std::to_string(1000 + i), "P" + std::to_string(i)));
        bytes.insert(bytes.end(), entry.begin(), entry.end());
    }
    bytes.resize(bytes.size() + 10, 'X');
    // decodeRosterFile has no 100-entry cap and ignores the 10 trailing bytes, so 101 whole
    // entries come back.
    auto entries = decodeRosterFile(bytes);
    ASSERT_EQ(entries.size(), 101u);
    EXPECT_EQ(entries.back().id, "1100");
    EXPECT_EQ(entries.back().name, "P100");
    EXPECT_TRUE(decodeRosterFile(std::vector<uint8_t>(rosterEntrySize - 1, '1')).empty());
}

TEST(FileNames, PlayerFilesOnlyForFourDigits) {
    EXPECT_EQ(playerFileName("0012").value_or(""), "0012.V02");
    EXPECT_EQ(playerFileName("0012", ".XXX").value_or(""), "0012.XXX");
    // Only exactly four digits give a name, which keeps separators and dots out of the file name.
    for (const char* bad : {"12", "00123", "../x", "00/1", "AB12", ""}) EXPECT_FALSE(playerFileName(bad)) << bad;
}

TEST(Setup, ColoursNameAndRecord) {
    Harness h;
    auto bytes = test::setupBytes(99, 12, "WESTVIEW HIGH");
    // Byte 14 is slot 0's attribute, read back through textAttribute once slot 0 is selected.
    bytes[14] = 0x9E;
    bytes[1] = 0xAA;  // reserved bytes survive a rewrite
    h.writeFile("SETUP.V02", bytes);
    ASSERT_TRUE(loadSetupColours(h.team.setup, h.printer));
    EXPECT_EQ(slotColour(0).foreground, 30);
    EXPECT_EQ(slotColour(0).background, 9);
    setColorSlot(0);
    EXPECT_EQ(textAttribute(), 0x9E);
    EXPECT_EQ(h.team.setup.teamName, "WESTVIEW HIGH");
    ASSERT_TRUE(loadSetupRecord(h.team.setup));
    // Byte 0 holds the current season and byte 7 the next id; season 99 labels as "99-00" because
    // the second year wraps to 00.
    EXPECT_EQ(h.team.setup.currentSeason, 99);
    EXPECT_EQ(h.team.setup.record.nextId, 12);
    EXPECT_EQ(seasonLabel(h.team.setup.currentSeason), "99-00");
    openSetupFile(h.team.setup);
    h.team.setup.record.nextId = 13;
    writeSetupRecord(h.team.setup);
    auto after = h.readFile("SETUP.V02");
    ASSERT_EQ(after.size(), 56u);
    bytes[7] = 13;
    // Rewriting the record changes only byte 7; reserved byte 1, the colours and the name survive,
    // and the file stays 56 bytes.
    EXPECT_EQ(after, bytes);
}

TEST(Setup, EmptyAndOverlongNames) {
    Harness h;
    auto bytes = test::setupBytes(90, 1, "");
    h.writeFile("SETUP.V02", bytes);
    ASSERT_TRUE(loadSetupColours(h.team.setup, h.printer));
    EXPECT_EQ(h.team.setup.teamName, "");
    // Name length 200 is clamped to the 30 name bytes at 26 to 55.
    bytes[25] = 200;
    for (size_t i = 26; i < 56; ++i) bytes[i] = 'Z';
    h.writeFile("SETUP.V02", bytes);
    ASSERT_TRUE(loadSetupColours(h.team.setup, h.printer));
    EXPECT_EQ(h.team.setup.teamName, std::string(30, 'Z'));
    EXPECT_EQ(seasonLabel(0), "00-01");
    EXPECT_EQ(seasonLabel(90), "90-91");
}

TEST(Setup, MissingOrShortFile) {
    Harness h;
    EXPECT_FALSE(loadSetupColours(h.team.setup, h.printer));
    EXPECT_FALSE(loadSetupRecord(h.team.setup));
    h.writeFile("SETUP.V02", std::vector<uint8_t>(40, 0));
    // A 40-byte file exists but is too short for the record, which is fatal instead of a plain
    // false.
    EXPECT_THROW(loadSetupRecord(h.team.setup), FatalFailure);
    EXPECT_FALSE(decodeSetupFile(std::vector<uint8_t>(setupRecordSize - 1, 0)).has_value());
    std::vector<uint8_t> longer(setupRecordSize + 3, 0);
    longer[0] = 26;
    // Bytes past the record are ignored; only byte 0, the season, is checked here.
    auto record = decodeSetupFile(longer);
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->currentSeason, 26);
}

TEST(PrinterDefinition, MissingFileBecomesGenericWithoutMessage) {
    Harness h;
    PrinterDefinition printerDefinition = loadPrinterDefinition();
    // A missing file is created as 48 bytes of 254, with no message and no pause.
    EXPECT_EQ(h.readFile("PRT.FDF"), std::vector<uint8_t>(48, 254));
    EXPECT_TRUE(printerDefinition.selectCondensed.empty());
    EXPECT_EQ(h.machine.elapsed(), 0);
    EXPECT_EQ(h.find(13, "PRT.FDF"), 0);
}

TEST(PrinterDefinition, ShortFileIsReplacedAfterMessage) {
    Harness h;
    h.writeFile("PRT.FDF", std::vector<uint8_t>(10, 27));
    loadPrinterDefinition();
    EXPECT_NE(h.find(13, "PRT.FDF corrupted, setting to generic printer..."), 0);
    // A 10-byte file counts as corrupt: a message is shown, a 1500 pause follows, and the file is
    // replaced by the generic one.
    EXPECT_EQ(h.machine.elapsed(), 1500);
    EXPECT_EQ(h.readFile("PRT.FDF"), std::vector<uint8_t>(48, 254));
}

TEST(PrinterDefinition, GroupsLeaveOutNoCodeBytes) {
    Harness h;
    std::vector<uint8_t> bytes(48, 254);
    bytes[0] = 27;
    bytes[1] = 69;
    bytes[40] = 27;
    // Byte 41 stays 254 between 40 and 42, so condensed gets only the two real codes.
    bytes[42] = 52;
    h.writeFile("PRT.FDF", bytes);
    PrinterDefinition printerDefinition = loadPrinterDefinition();
    EXPECT_EQ(printerDefinition.selectItalic, "\x1B" "E");
    EXPECT_EQ(printerDefinition.cancelItalic, "");
    EXPECT_EQ(printerDefinition.selectCondensed, "\x1B" "4");
}

}  // namespace
}  // namespace ct
