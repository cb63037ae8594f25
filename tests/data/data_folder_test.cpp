/*
 * Checks the data-folder functions against the bytes they leave on disk. Each test points a Files
 * object at a Harness folder with setDirectory before calling them. Covered are the layout of a
 * fresh folder, refusal to overwrite unless forced, the season of a date, a forced restart that
 * keeps players and the ID counter, and team-name rules. Further tests cover the encoded printer
 * vendor and model files and the demo team's match files.
 */
#include <gtest/gtest.h>

#include "data/data_folder.h"
#include "data/demo_team.h"
#include "data/match_record.h"
#include "data/roster.h"
#include "platform/files.h"
#include "print/printer_catalog.h"
#include "support/harness.h"

namespace ct {
namespace {

using test::Harness;

TEST(DataFolder, FreshFolderFilesByteForByte) {
    Harness h;
    Files files;
    files.setDirectory(h.folder);
    NewFolderResult r = createDataFolder(files, {26, "WESTVIEW HIGH", false});
    ASSERT_TRUE(r.ok) << r.message;
    // A fresh folder is six files.
    EXPECT_EQ(r.created.size(), 6u);

    // SETUP.V02 is 56 bytes. Byte 0 is the season, bytes 7 and 8 are the ID counter (low byte
    // first, starting at 1), and the default slot colours start at 14. Byte 25 is the name length
    // (13 for "WESTVIEW HIGH") and the name starts at 26.
    std::vector<uint8_t> setup(56, 0);
    setup[0] = 26;
    setup[7] = 1;
    std::copy(std::begin(defaultSlotColours), std::end(defaultSlotColours), setup.begin() + 14);
    setup[25] = 13;
    std::string name = "WESTVIEW HIGH";
    std::copy(name.begin(), name.end(), setup.begin() + 26);
    EXPECT_EQ(h.readFile("SETUP.V02"), setup);

    auto ytd = h.readFile("YTD.V02");
    ASSERT_EQ(ytd.size(), 7425u);
    // A fresh YTD.V02 holds "0000" in bytes 1 to 4.
    EXPECT_EQ(std::string(ytd.begin() + 1, ytd.begin() + 5), "0000");
    EXPECT_EQ(h.readFile("LIFE.V02").size(), 17550u);
    // PRT.FDF is 48 bytes of 254.
    EXPECT_EQ(h.readFile("PRT.FDF"), std::vector<uint8_t>(48, 254));
    EXPECT_FALSE(h.fileExists("SETUP.V02.TMP"));
}

TEST(DataFolder, RefusesToOverwriteUnlessForced) {
    Harness h;
    Files files;
    files.setDirectory(h.folder);
    h.writeFile("LIFE.V02", {1, 2, 3});
    // Any existing file stops an unforced creation: the message names it and nothing is written. A
    // forced run overwrites it.
    NewFolderResult r = createDataFolder(files, {26, "", false});
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.message.find("LIFE.V02"), std::string::npos);
    EXPECT_FALSE(h.fileExists("SETUP.V02"));
    EXPECT_EQ(h.readFile("LIFE.V02"), (std::vector<uint8_t>{1, 2, 3}));
    r = createDataFolder(files, {26, "", true});
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(h.readFile("LIFE.V02").size(), 17550u);
    // Season 100 is refused even when forced.
    EXPECT_FALSE(createDataFolder(files, {100, "", true}).ok);
}

TEST(DataFolder, SeasonRunningOnADate) {
    struct Case {
        int year, month, season;
    };
    // Months 7 and later give that year's last two digits, and earlier months give the year
    // before. So 2026-6 gives 25, 2027-1 gives 26, and 2000-3 wraps to 99.
    for (Case c : {Case{2026, 8, 26}, Case{2026, 7, 26}, Case{2026, 6, 25}, Case{2027, 1, 26}, Case{2000, 3, 99},
                   Case{1999, 12, 99}})
        EXPECT_EQ(seasonOf(c.year, c.month), c.season) << c.year << "-" << c.month;
}

// Starting a folder afresh over a team: its players and their matches stay,
// and the counter goes past every ID in use so no file is ever taken over.
TEST(DataFolder, ForcedStartKeepsPlayersAndMovesTheCounterPastThem) {
    Harness h;
    Files files;
    files.setDirectory(h.folder);
    ASSERT_TRUE(createDataFolder(files, {91, "OLD NAME", false}).ok);
    auto oldSetup = h.readFile("SETUP.V02");
    // A changed colour byte shows whether the restart keeps the old setup.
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
    // The counter must clear 0007.V02 too, though the roster only holds 0001 and 0002. That is why
    // firstUnusedId is 8.
    h.writeFile("0007.V02", matches);  // a file the roster has lost
    EXPECT_TRUE(folderHasPlayers(files));
    EXPECT_EQ(firstUnusedId(files), 8);

    // With no name given, the restart keeps the old team name and colours. It sets the new season,
    // moves the counter to 8, and leaves ID.V02 and both match files untouched.
    NewFolderResult r = createDataFolder(files, {92, "", true, true});
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(r.teamName, "OLD NAME");
    auto setup = h.readFile("SETUP.V02");
    EXPECT_EQ(setup[0], 92);
    EXPECT_EQ(setup[7] | (setup[8] << 8), 8);
    EXPECT_EQ(setup[14], 0x4F);
    // Length byte 8, then the eight characters of "OLD NAME".
    EXPECT_EQ(std::string(setup.begin() + 25, setup.begin() + 34), "\x08OLD NAME");
    EXPECT_EQ(h.readFile("ID.V02"), rosterBytes);
    EXPECT_EQ(h.readFile("0001.V02"), matches);
    EXPECT_EQ(h.readFile("0007.V02"), matches);

    // A name given replaces both; the counter still never goes back.
    ASSERT_TRUE(createDataFolder(files, {92, "NEW", true, false}).ok);
    setup = h.readFile("SETUP.V02");
    EXPECT_EQ(setup[14], defaultSlotColours[0]);
    EXPECT_EQ(setup[25], 3);
    EXPECT_EQ(setup[7] | (setup[8] << 8), 8);
}

TEST(DataFolder, EmptyFolderHasNoPlayersAndStartsAtOne) {
    Harness h;
    Files files;
    files.setDirectory(h.folder);
    // Names with five digits or with letters are not player files, so the counter starts at 1.
    h.writeFile("12345.V02", {1});
    h.writeFile("ABCD.V02", {1});
    EXPECT_FALSE(folderHasPlayers(files));
    EXPECT_EQ(firstUnusedId(files), 1);
}

TEST(DataFolder, TeamNameMustFitAndBePlainText) {
    Harness h;
    Files files;
    files.setDirectory(h.folder);
    // A name of 31 characters, non-ASCII letters or a tab is refused before SETUP.V02 is written.
    // 30 characters is the most accepted.
    for (std::string name : {std::string(31, 'A'), std::string("CAF\xC3\x89 HIGH"), std::string("TAB\tTEAM")}) {
        NewFolderResult r = createDataFolder(files, {26, name, false});
        EXPECT_FALSE(r.ok) << name;
        EXPECT_NE(r.message.find("team name"), std::string::npos) << r.message;
        EXPECT_FALSE(h.fileExists("SETUP.V02"));
    }
    EXPECT_TRUE(createDataFolder(files, {26, std::string(30, 'A'), false}).ok);
}

// Every name is read back whole from its 15-character field.
TEST(PrinterCatalog, NamesFitTheirFields) {
    for (const auto& vendor : shippedPrinterCatalog()) {
        EXPECT_LE(vendor.name.size(), printerNameCapacity) << vendor.name;
        for (const auto& model : vendor.models) EXPECT_LE(model.name.size(), printerNameCapacity) << model.name;
    }
}

TEST(PrinterCatalog, VendorAndModelRecordsPointAtEachOther) {
    const auto& catalog = shippedPrinterCatalog();
    // A vendor record holds the name length at byte 0 and the name from byte 1. Byte 16 is its
    // model count, and byte 17 is the one-based index of its first model record.
    auto vendors = encodeVendorFile(catalog);
    auto models = encodeModelFile(catalog);
    ASSERT_EQ(vendors.size(), catalog.size() * vendorRecordSize);
    size_t totalModels = 0;
    for (size_t v = 0; v < catalog.size(); ++v) {
        const uint8_t* record = vendors.data() + v * vendorRecordSize;
        EXPECT_EQ(std::string(record + 1, record + 1 + record[0]), catalog[v].name);
        EXPECT_EQ(record[16], catalog[v].models.size());
        // totalModels counts the models of earlier vendors, so for vendor v the expected first
        // index is that sum plus 1.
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

TEST(DemoTeam, TenPlayersWithValidMatchesAndRecords) {
    test::Harness h;
    Files files;
    files.setDirectory(h.folder);
    ASSERT_TRUE(createDataFolder(files, {92, "DEMO HIGH", false}).ok);
    ASSERT_EQ(createDemoTeam(files, 92), "");
    // 320 bytes of roster for the ten demo players. The counter is 11, the next unused ID.
    EXPECT_EQ(h.readFile("ID.V02").size(), 320u);
    EXPECT_EQ(h.readFile("SETUP.V02")[7], 11);
    for (int p = 1; p <= 10; ++p) {
        char name[16];
        std::snprintf(name, sizeof name, "%04d.V02", p);
        auto bytes = h.readFile(name);
        ASSERT_EQ(bytes.size() % 46, 0u);
        int32_t lastKey = 0;
        // The record at offset 0 is skipped, and each later 46-byte record is checked. Dates end
        // in "92" and never go back by dateKey. Aces never exceed points, and points never exceed
        // serves in.
        for (size_t at = 46; at < bytes.size(); at += 46) {
            MatchRecord m = decodeMatchRecord(bytes.data() + at);
            EXPECT_EQ(m.season, 92);
            EXPECT_EQ(m.date.text().substr(6), "92");
            EXPECT_GE(dateKey(m.date.text()), lastKey);
            lastKey = dateKey(m.date.text());
            EXPECT_LE(m.aces, m.points);
            EXPECT_LE(m.points, m.servesIn);
            // Statistic bytes pair up as 4-5, 6-7, 8-9, 10-11 and 12-13, and the first of each
            // pair never exceeds the second.
            for (int k = 4; k < 14; k += 2) EXPECT_LE(statisticByte(m, k), statisticByte(m, k + 1));
        }
    }
    auto ytd = h.readFile("YTD.V02");
    ASSERT_EQ(ytd.size(), 7425u);
    // With matches added, the YTD bytes 1 to 4 are no longer "0000".
    EXPECT_NE(std::string(ytd.begin() + 1, ytd.begin() + 5), "0000");
    EXPECT_EQ(h.readFile("LIFE.V02").size(), 17550u);
}

}  // namespace
}  // namespace ct
