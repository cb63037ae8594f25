/*
 * Tests for creating a data folder: the fresh files byte by byte, refusing to overwrite unless
 * forced, the season from a date or from typed text, a forced start that keeps the players, team
 * names in code page 437 capitals, the printer catalog files and the demo team. Each test makes a
 * Harness folder, points a Files layer at it and calls createDataFolder or the catalog encoders.
 * It then reads the bytes back through the Harness. Faults are set on the Files layer with
 * failNext before a call, and cleared with clearFaults so that later calls run normally.
 */
#include <gtest/gtest.h>

#include <set>

#include "cli/data_folder.h"
#include "cli/demo_team.h"
#include "data/match_record.h"
#include "data/roster.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "print/printer_catalog.h"
#include "support/harness.h"
#include "cli/folder_check.h"

namespace ct {
namespace {

using test::Harness;

// Six files are expected. In SETUP.V02 (56 bytes), byte 0 holds the season (26) and byte 7 the ID
// counter (1). Eleven bytes from offset 14 are compared as listed. Byte 25 holds the name length
// (13 for "WESTVIEW HIGH") and the name follows from byte 26. No SETUP.V02.TMP may be left behind.
TEST(DataFolder, FreshFolderFilesByteForByte) {
    Harness h;
    Files files;
    files.setDirectory(h.folder);
    NewFolderResult r = createDataFolder(files, {26, "WESTVIEW HIGH", false});
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(r.created.size(), 6u);

    std::vector<uint8_t> setup(56, 0);
    setup[0] = 26;
    setup[7] = 1;
    const uint8_t colours[] = {0x1E, 0x4E, 0x17, 0x1E, 0x1B, 0x3F, 0x70, 0x1F, 0x71, 0x30, 0x1F};
    std::copy(std::begin(colours), std::end(colours), setup.begin() + 14);
    setup[25] = 13;
    std::string name = "WESTVIEW HIGH";
    std::copy(name.begin(), name.end(), setup.begin() + 26);
    EXPECT_EQ(h.readFile("SETUP.V02"), setup);

    auto ytd = h.readFile("YTD.V02");
    ASSERT_EQ(ytd.size(), 7425u);
    EXPECT_EQ(std::string(ytd.begin() + 1, ytd.begin() + 5), "0000");
    EXPECT_EQ(h.readFile("LIFE.V02").size(), 17550u);
    EXPECT_EQ(h.readFile("PRT.FDF"), std::vector<uint8_t>(48, 254));
    EXPECT_FALSE(h.fileExists("SETUP.V02.TMP"));
}

// An unforced start stops when any data file exists. The message names that file, SETUP.V02 is not
// written and LIFE.V02 keeps its three bytes. Forcing rewrites LIFE.V02 at full size. Season 100
// is refused even when forced.
TEST(DataFolder, RefusesToOverwriteUnlessForced) {
    Harness h;
    Files files;
    files.setDirectory(h.folder);
    h.writeFile("LIFE.V02", {1, 2, 3});
    NewFolderResult r = createDataFolder(files, {26, "", false});
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.message.find("LIFE.V02"), std::string::npos);
    EXPECT_FALSE(h.fileExists("SETUP.V02"));
    EXPECT_EQ(h.readFile("LIFE.V02"), (std::vector<uint8_t>{1, 2, 3}));
    r = createDataFolder(files, {26, "", true});
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(h.readFile("LIFE.V02").size(), 17550u);
    EXPECT_FALSE(createDataFolder(files, {100, "", true}).ok);
}

TEST(DataFolder, SeasonRunningOnADate) {
    struct Case {
        int year, month, season;
    };
    // A season starts in August. Months before August belong to the previous year's season, so
    // 2026-07 gives 25 and 2027-01 gives 26. The two-digit value wraps, so 2000-03 gives 99.
    for (Case c : {Case{2026, 8, 26}, Case{2026, 7, 25}, Case{2026, 6, 25}, Case{2027, 1, 26}, Case{2000, 3, 99},
                   Case{1999, 12, 99}})
        EXPECT_EQ(seasonOf(c.year, c.month), c.season) << c.year << "-" << c.month;
}

// Starting a folder afresh over a team: its players and their matches stay,
// and the counter goes past every ID in use so no file is ever taken over.
TEST(DataFolder, SeasonAsTyped) {
    struct Case {
        const char* text;
        bool ok;
        int season;
    };
    // Only plain digits from 0 to 99 are taken, and a leading zero is allowed. An empty text, a
    // sign, a blank or a letter is refused. On refusal the season keeps the -1 it was given.
    for (auto [text, ok, expected] : {Case{"0", true, 0}, Case{"07", true, 7}, Case{"26", true, 26},
                                      Case{"99", true, 99}, Case{"", false, -1}, Case{"100", false, -1},
                                      Case{"-1", false, -1}, Case{"2a", false, -1}, Case{" 5", false, -1},
                                      Case{"+5", false, -1}}) {
        int season = -1;
        EXPECT_EQ(parseSeason(text, season), ok) << text;
        EXPECT_EQ(season, expected) << text;
    }
}

// The roster holds 0001 and 0002, and 0007.V02 is a player file with no roster entry. The counter
// must pass both kinds of ID, so the highest is 7 and the next is 8.
TEST(DataFolder, ForcedStartKeepsPlayersAndMovesTheCounterPastThem) {
    Harness h;
    Files files;
    files.setDirectory(h.folder);
    ASSERT_TRUE(createDataFolder(files, {91, "OLD NAME", false}).ok);
    auto oldSetup = h.readFile("SETUP.V02");
    oldSetup[14] = 0x4F;  // colours changed in the program
    h.writeFile("SETUP.V02", oldSetup);
    auto rosterEntry = [](const char* id) {
        auto e = encodeRosterEntry(makeRosterEntry(id, "P"));
        return std::vector<uint8_t>(e.begin(), e.end());
    };
    auto rosterBytes = rosterEntry("0001");
    auto second = rosterEntry("0002");
    rosterBytes.insert(rosterBytes.end(), second.begin(), second.end());
    h.writeFile("ID.V02", rosterBytes);
    const std::vector<uint8_t> matches(92, 7);
    h.writeFile("0001.V02", matches);
    h.writeFile("0007.V02", matches);  // a file the roster has lost
    EXPECT_TRUE(folderHasPlayers(files));
    EXPECT_EQ(firstUnusedId(files), 8);

    // With no name given and the fourth option set, the old name and the changed colour byte carry
    // over. The report lists ID.V02 and both player files that are kept (0001 and 0007).
    NewFolderResult r = createDataFolder(files, {92, "", true, true});
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(r.teamName, "OLD NAME");
    EXPECT_EQ(r.kept, (std::vector<std::string>{"ID.V02", "2 player files"}));
    EXPECT_EQ(r.nextId, 8);
    auto setup = h.readFile("SETUP.V02");
    EXPECT_EQ(setup[0], 92);
    // The counter is read as a little-endian 16-bit value from bytes 7 and 8.
    EXPECT_EQ(setup[7] | (setup[8] << 8), 8);
    EXPECT_EQ(setup[14], 0x4F);
    // Byte 25 is the length 8, followed by the name's eight bytes.
    EXPECT_EQ(std::string(setup.begin() + 25, setup.begin() + 34), "\x08OLD NAME");
    EXPECT_EQ(h.readFile("ID.V02"), rosterBytes);
    EXPECT_EQ(h.readFile("0001.V02"), matches);
    EXPECT_EQ(h.readFile("0007.V02"), matches);

    // A name given replaces both; the counter still never goes back.
    ASSERT_TRUE(createDataFolder(files, {92, "NEW", true, false}).ok);
    setup = h.readFile("SETUP.V02");
    EXPECT_EQ(setup[14], 0x1E);
    EXPECT_EQ(setup[25], 3);
    EXPECT_EQ(setup[7] | (setup[8] << 8), 8);
}

// Names with five digits or with letters before .V02 are not counted as player files, so the count
// starts at 1.
TEST(DataFolder, EmptyFolderHasNoPlayersAndStartsAtOne) {
    Harness h;
    Files files;
    files.setDirectory(h.folder);
    h.writeFile("12345.V02", {1});
    h.writeFile("ABCD.V02", {1});
    EXPECT_FALSE(folderHasPlayers(files));
    EXPECT_EQ(firstUnusedId(files), 1);
}

// Names are stored as the program shows them: code page 437 in capitals.
TEST(DataFolder, TeamNameIsStoredInCodePage437Capitals) {
    struct Case {
        std::string typed;
        std::string stored;  // empty: refused
    };
    const std::vector<Case> cases = {
        {"westview high", "WESTVIEW HIGH"},
        {"\xC3\x89" "cole saint-jo\xC3\xABl", "\x90" "COLE SAINT-JO\x89L"},  // É and ë
        {"ni\xC3\xB1os \xC3\x9C", "NI\xA5OS \x9A"},  // ñ becomes Ñ; Ü
        {"jos\xC3\xA9 pe\xC3\xB1" "a m\xC3\xBCller", "JOS\x90 PE\xA5" "A M\x9ALLER"},
        {"\xC3\xA0 la \xC3\xAEle", "\x85 LA \x8CLE"},  // à and î have no capital in the code page
        {"BELL\x07", ""},                                           // a control character
        {std::string("\xC3\x89", 2) + std::string(29, 'X'), "\x90" + std::string(29, 'X')},  // 30 fit
        {std::string(31, 'A'), ""},
        {"TAB\tTEAM", ""},
        {"\xE2\x82\xAC TEAM", ""},    // the euro sign is not in the code page
        {"\xF0\x9F\x8F\x90", ""},    // an emoji
        {"CAF\xC3", ""},                // cut UTF-8
        {"\xE9T\xE9", ""},             // Latin-1, not UTF-8
    };
    // Each case gets its own folder so that a refused name can be checked against an absent
    // SETUP.V02. The case of an É followed by 29 X is 31 UTF-8 bytes but 30 stored characters and
    // fits, while 31 A are refused. The limit therefore counts converted characters.
    for (const auto& c : cases) {
        Harness h;
        Files files;
        files.setDirectory(h.folder);
        NewFolderResult r = createDataFolder(files, {26, c.typed, false});
        // An empty stored text marks a refusal, which must mention the team name and write
        // nothing.
        if (c.stored.empty()) {
            EXPECT_FALSE(r.ok) << c.typed;
            EXPECT_NE(r.message.find("team name"), std::string::npos) << r.message;
            EXPECT_FALSE(h.fileExists("SETUP.V02"));
            continue;
        }
        ASSERT_TRUE(r.ok) << c.typed << ": " << r.message;
        auto setup = h.readFile("SETUP.V02");
        // The length byte must match the converted text, not the UTF-8 input.
        EXPECT_EQ(setup[25], c.stored.size()) << c.typed;
        EXPECT_EQ(std::string(setup.begin() + 26, setup.begin() + 26 + setup[25]), c.stored) << c.typed;
        EXPECT_EQ(r.teamName, c.stored);
    }
}

// The counter comes from the whole roster: a roster that cannot be read
// stops the start with nothing written.
TEST(DataFolder, UnreadableRosterStopsAForcedStart) {
    // The first start writes a roster whose only entry is 0040. A read fault is then set so that
    // the forced start cannot read ID.V02. That start must fail and leave SETUP.V02 byte for byte
    // as before. Once the fault is cleared the counter becomes 41, and only ID.V02 is reported as
    // kept because there are no player files.
    Harness h;
    Files files;
    files.setDirectory(h.folder);
    ASSERT_TRUE(createDataFolder(files, {91, "", false}).ok);
    auto entry = encodeRosterEntry(makeRosterEntry("0040", "P"));
    h.writeFile("ID.V02", {entry.begin(), entry.end()});
    const auto setup = h.readFile("SETUP.V02");
    files.failNext(FileOp::read, 100);
    NewFolderResult r = createDataFolder(files, {92, "", true});
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.message.find("cannot read ID.V02"), std::string::npos) << r.message;
    EXPECT_EQ(h.readFile("SETUP.V02"), setup);
    files.clearFaults();
    r = createDataFolder(files, {92, "", true});
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(r.nextId, 41);
    EXPECT_EQ(r.kept, (std::vector<std::string>{"ID.V02"}));
}

TEST(DataFolder, FailedWriteSaysWhyInWords) {
    Harness h;
    Files files;
    files.setDirectory(h.folder);
    // Each error code passed to the create fault is expected to appear as the paired words in the
    // message. Clearing after each round keeps one fault per call.
    for (auto [code, words] : {std::pair{5, "permission denied"}, std::pair{150, "read-only file system"},
                               std::pair{3, "folder not found"}}) {
        files.failNext(FileOp::create, code);
        NewFolderResult r = createDataFolder(files, {26, "", true});
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.message.find(words), std::string::npos) << r.message;
        files.clearFaults();
    }
}

// A start stopped while its files go into place leaves no temporary: the
// files written so far stay, and nothing the folder check would warn about.
TEST(DataFolder, AStartCutShortLeavesNoTemporaries) {
    // For each n from 1 to 6 a rename fault is set with n, and exactly n - 1 files must be listed.
    // Those must all be data files: the files placed before the failure remain, and no temporary
    // does.
    const std::set<std::string> dataFiles = {"SETUP.V02", "YTD.V02", "LIFE.V02", "PRT.VDF", "PRT.MDF", "PRT.FDF"};
    for (int n = 1; n <= 6; ++n) {
        Harness h;
        Files files;
        files.setDirectory(h.folder);
        files.failNext(FileOp::rename, io::writeProtected, n);
        ASSERT_FALSE(createDataFolder(files, {26, "", false}).ok) << n;
        files.clearFaults();
        for (const auto& name : files.list()) EXPECT_TRUE(dataFiles.count(name)) << name << " " << n;
        EXPECT_EQ(files.list().size(), static_cast<size_t>(n - 1)) << n;
    }
}

// Every name is read back whole from its 15-character field.
TEST(PrinterCatalog, NamesFitTheirFields) {
    for (const auto& vendor : shippedPrinterCatalog()) {
        EXPECT_LE(vendor.name.size(), printerNameCapacity) << vendor.name;
        for (const auto& model : vendor.models) EXPECT_LE(model.name.size(), printerNameCapacity) << model.name;
    }
}

// A vendor record holds the name length at byte 0 and the name from byte 1. Byte 16 holds the
// model count and byte 17 the 1-based index of its first model. Model records follow one another
// in vendor order, so with three models under the first vendor, the second vendor points at 4.
TEST(PrinterCatalog, VendorAndModelRecordsPointAtEachOther) {
    const auto& catalog = shippedPrinterCatalog();
    auto vendors = encodeVendorFile(catalog);
    auto models = encodeModelFile(catalog);
    ASSERT_EQ(vendors.size(), catalog.size() * vendorRecordSize);
    size_t totalModels = 0;
    for (size_t v = 0; v < catalog.size(); ++v) {
        const uint8_t* record = vendors.data() + v * vendorRecordSize;
        EXPECT_EQ(std::string(record + 1, record + 1 + record[0]), catalog[v].name);
        EXPECT_EQ(record[16], catalog[v].models.size());
        EXPECT_EQ(record[17], totalModels + 1);
        const uint8_t* first = models.data() + totalModels * modelRecordSize;
        EXPECT_EQ(std::string(first + 1, first + 1 + first[0]), catalog[v].models[0].name);
        totalModels += catalog[v].models.size();
    }
    EXPECT_EQ(models.size(), totalModels * modelRecordSize);
    // Epson FX-80: italic ESC 4, then no-code bytes.
    EXPECT_EQ(models[16], 27);
    EXPECT_EQ(models[17], '4');
    EXPECT_EQ(models[18], 254);
    EXPECT_EQ(models[16 + 40], 15);
}

}  // namespace
}  // namespace ct

namespace ct {
namespace {

// ID.V02 at 320 bytes means 32 bytes for each of the ten entries, and the counter at byte 7 stands
// at 11, one past the last ID. Each player file is read from offset 46 in 46-byte steps. Dates
// must not go backwards, aces may not exceed points nor points serves in, and in each byte pair
// from 4 and 5 through 12 and 13 the first may not exceed the second.
TEST(DemoTeam, TenPlayersWithValidMatchesAndRecords) {
    test::Harness h;
    Files files;
    files.setDirectory(h.folder);
    ASSERT_TRUE(createDataFolder(files, {92, "DEMO HIGH", false}).ok);
    ASSERT_EQ(createDemoTeam(files, 92), "");
    EXPECT_EQ(h.readFile("ID.V02").size(), 320u);
    EXPECT_EQ(h.readFile("SETUP.V02")[7], 11);
    for (int p = 1; p <= 10; ++p) {
        char name[16];
        std::snprintf(name, sizeof name, "%04d.V02", p);
        auto bytes = h.readFile(name);
        ASSERT_EQ(bytes.size() % 46, 0u);
        int32_t lastKey = 0;
        for (size_t at = 46; at < bytes.size(); at += 46) {
            MatchRecord m = decodeMatchRecord(bytes.data() + at);
            EXPECT_EQ(m.season, 92);
            EXPECT_EQ(m.date.text().substr(6), "92");
            EXPECT_GE(dateKey(m.date.text()), lastKey);
            lastKey = dateKey(m.date.text());
            EXPECT_LE(m.aces, m.points);
            EXPECT_LE(m.points, m.servesIn);
            for (int k = 4; k < 14; k += 2) EXPECT_LE(statisticByte(m, k), statisticByte(m, k + 1));
        }
    }
    auto ytd = h.readFile("YTD.V02");
    ASSERT_EQ(ytd.size(), 7425u);
    // A fresh folder has "0000" at bytes 1 to 4 of YTD.V02, so a different value shows that the
    // demo saves set records.
    EXPECT_NE(std::string(ytd.begin() + 1, ytd.begin() + 5), "0000");
    EXPECT_EQ(h.readFile("LIFE.V02").size(), 17550u);
}

}  // namespace
}  // namespace ct
