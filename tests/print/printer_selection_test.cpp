/*
 * Exercises selectPrinter, which reads vendors from PRT.VDF and models from PRT.MDF. The user
 * either moves through a vendor grid and a model list, or types codes by hand. On success it
 * writes PRT.FDF and updates the PrinterDefinition passed in. Catalogues are built in memory,
 * encoded into both files, and driven by keys queued on the Harness. Screens are checked as they
 * stood when given keys were read, and any run that ends with Esc or with missing or damaged files
 * must leave PRT.FDF unwritten or unchanged.
 */
#include <gtest/gtest.h>

#include "print/printer_catalog.h"
#include "print/printer_selection.h"
#include "screen/keyboard.h"
#include "print_support.h"

namespace ct::test {
namespace {

// Every model gets six codes: four fixed sequences, then the model number as one byte in the fifth
// (read back as selectPica), and an empty sixth. Each hex escape is closed before the following
// digit literal, so the digit is not read into the escape.
std::vector<PrinterVendor> vendors(int n, int models = 3) {
    std::vector<PrinterVendor> list;
    for (int v = 1; v <= n; ++v) {
        PrinterVendor vendor{"VENDOR " + std::to_string(v), {}};
        for (int m = 1; m <= models; ++m)
            vendor.models.push_back({"MODEL " + std::to_string(v) + "-" + std::to_string(m),
                                     {"\x1B" "4", "\x1B" "5", "\x1B" "E", "\x1B" "F", std::string(1, static_cast<char>(m)), ""}});
        list.push_back(vendor);
    }
    return list;
}

void writeCatalogue(const Harness& h, const std::vector<PrinterVendor>& list) {
    // Both files are encoded from the same list, so vendor and model entries agree.
    h.writeFile("PRT.VDF", encodeVendorFile(list));
    h.writeFile("PRT.MDF", encodeModelFile(list));
}

bool highlighted(const Harness& h, int n, int i) {
    // True when entry i carries the highlight attribute in the screen captured at key n.
    return h.attrAtKey(n, listColumn(i), listRow(i)) == testSlotBytes[0];
}

TEST(PrinterSelection, GridOfTwentyFiveVendorsAndItsCursorKeys) {
    Harness h;
    PrinterDefinition definition;
    writeCatalogue(h, vendors(25));
    // Trace: four Downs reach 5, Right jumps a column to 25, Left returns to 5, Down gives 6,
    // Right from 6 would pass 25 and is refused, Up returns to 5, and Esc quits.
    h.press({"Down", "Down", "Down", "Down", "Right", "Left", "Down", "Right", "Up", "Esc"});
    selectPrinter(definition);
    EXPECT_EQ(h.textAtKey(1, 5, 4, 8), "VENDOR 1");
    EXPECT_EQ(h.textAtKey(1, 5, 22, 9), "VENDOR 19");
    EXPECT_EQ(h.textAtKey(1, 22, 4, 9), "VENDOR 21");  // drawn over entry 20
    EXPECT_EQ(h.textAtKey(1, 22, 8, 9), "VENDOR 25");
    EXPECT_EQ(h.textAtKey(1, 32, 2, 17), "PRINTER SELECTION");
    EXPECT_EQ(h.textAtKey(1, 3, 1, 1), "\xC9");
    EXPECT_EQ(h.textAtKey(1, 78, 25, 1), "\xBC");
    EXPECT_NE(std::string(h.textAtKey(1, 1, 24, 80)).find("Arrow keys to move.    \x11\xBC-Select    (M)ake your own    Esc-QUIT"),
              std::string::npos);
    // A snapshot shows the cursor before its own key is handled, so the screen at key n reflects
    // the move made by key n-1.
    EXPECT_TRUE(highlighted(h, 1, 1));
    EXPECT_TRUE(highlighted(h, 5, 5));
    EXPECT_TRUE(highlighted(h, 6, 25));   // Right from 5
    EXPECT_TRUE(highlighted(h, 7, 5));    // Left back
    EXPECT_TRUE(highlighted(h, 9, 6));    // Right from 6 does nothing
    EXPECT_TRUE(highlighted(h, 10, 5));
    // Leaving the vendor grid with Esc writes no definition.
    EXPECT_FALSE(h.fileExists("PRT.FDF"));
}

TEST(PrinterSelection, CursorMovesNeverReachAMultipleOfTwenty) {
    for (int i = 1; i <= 99; ++i) {
        if (i % 20 == 0) continue;
        // Position 20 is never a cell of the grid, so no move from a valid cell may land on any
        // multiple of 20.
        for (uint8_t k : {key::up, key::down, key::left, key::right}) EXPECT_NE(moveInList(i, 99, k) % 20, 0) << i;
    }
    // Moves that would reach 20 or pass the count leave the cursor where it is: 19 + 1, 21 - 1,
    // and 85 + 20 = 105, which is past 99.
    EXPECT_EQ(moveInList(19, 99, key::down), 19);
    EXPECT_EQ(moveInList(21, 99, key::up), 21);
    EXPECT_EQ(moveInList(85, 99, key::right), 85);
}

TEST(PrinterSelection, ModelListMovesOnCapitalLettersAndEnterWritesTheDefinition) {
    Harness h;
    PrinterDefinition definition;
    writeCatalogue(h, vendors(2));
    h.press({"Down", "P"});  // P is ignored on the vendor list
    // On the model list the capital P moves the cursor from model 1 to model 2, and the last Enter
    // picks MODEL 2-2.
    h.press({"Enter", "P", "Enter"});
    selectPrinter(definition);
    EXPECT_EQ(h.textAtKey(4, 28, 2, 24), "VENDOR 2 MODEL SELECTION");
    EXPECT_TRUE(highlighted(h, 4, 1));
    EXPECT_TRUE(highlighted(h, 5, 2));
    auto expected = encodePrinterCodes(vendors(2)[1].models[1].codes);
    EXPECT_EQ(h.readFile("PRT.FDF"), std::vector<uint8_t>(expected.begin(), expected.end()));
    // The fifth code of the chosen model, byte 2, becomes selectPica.
    EXPECT_EQ(definition.selectPica, "\x02");
    EXPECT_NE(h.row(13).find("Updated fonts are being saved in the PRT.FDF file"), std::string::npos);
}

TEST(PrinterSelection, EscOnTheModelListGoesBackToTheVendors) {
    Harness h;
    PrinterDefinition definition;
    writeCatalogue(h, vendors(2));
    h.press({"Enter", "Esc", "Esc"});
    selectPrinter(definition);
    EXPECT_EQ(h.textAtKey(3, 32, 2, 17), "PRINTER SELECTION");
    EXPECT_FALSE(h.fileExists("PRT.FDF"));
}

TEST(PrinterSelection, MissingOrDamagedListsWriteNothing) {
    struct Case {
        std::vector<uint8_t> vdf, mdf;
        const char* message;
    };
    auto list = vendors(2);
    auto vdf = encodeVendorFile(list), mdf = encodeModelFile(list);
    auto zeroModels = vdf;
    // Each case damages one byte of a valid vendor file or leaves a file out, and each must stop
    // on its message with no PRT.FDF written.
    zeroModels[16] = 0;
    auto pastEnd = vdf;
    pastEnd[17] = 40;
    for (const auto& c : {Case{{}, mdf, "PRT.VDF is missing or damaged"}, Case{zeroModels, mdf, "PRT.MDF holds no models"},
                          Case{pastEnd, mdf, "PRT.MDF holds no models"}, Case{vdf, {}, "PRT.MDF holds no models"}}) {
        Harness h;
        PrinterDefinition definition;
        if (!c.vdf.empty()) h.writeFile("PRT.VDF", c.vdf);
        if (!c.mdf.empty()) h.writeFile("PRT.MDF", c.mdf);
        h.press({"Enter", "x", "Esc"});
        // The queued keys may run out while the program still waits; the harness then throws
        // ScriptExhausted, and the screen checks still apply.
        try {
            selectPrinter(definition);
        } catch (const ScriptExhausted&) {
        }
        // A missing vendor file is reported at once, at key 1; the model problems show only after
        // Enter opens a vendor, at key 2.
        EXPECT_NE(std::string(h.textAtKey(c.vdf.empty() ? 1 : 2, 1, 13, 80)).find(c.message), std::string::npos) << c.message;
        EXPECT_FALSE(h.fileExists("PRT.FDF"));
    }
}

TEST(PrinterSelection, ShortModelFileGivesAShorterList) {
    Harness h;
    PrinterDefinition definition;
    auto list = vendors(1, 3);
    h.writeFile("PRT.VDF", encodeVendorFile(list));
    auto mdf = encodeModelFile(list);
    // Two whole model records plus 10 stray bytes: the partial third record is not listed, so row
    // 6 stays blank and two Downs stop on the second model.
    mdf.resize(2 * modelRecordSize + 10);
    h.writeFile("PRT.MDF", mdf);
    h.press({"Enter", "Down", "Down", "Enter"});
    selectPrinter(definition);
    EXPECT_EQ(h.textAtKey(2, 5, 6, 9), std::string(9, ' '));
    auto expected = encodePrinterCodes(list[0].models[1].codes);
    EXPECT_EQ(h.readFile("PRT.FDF"), std::vector<uint8_t>(expected.begin(), expected.end()));
}

// The definition saved when nothing is typed: 48 bytes, each 254.
std::vector<uint8_t> generic() { return std::vector<uint8_t>(48, 254); }

TEST(MakeOwnDefinition, TypedCodesAreSavedWithEqualsActingAsF3) {
    Harness h;
    PrinterDefinition definition;
    writeCatalogue(h, vendors(1));
    // m opens the hand-made form; 2733 fills the first two fields of the first row, four Downs
    // move to the fifth row, 7 goes into it, and = saves.
    h.press({"m"}).type("2733").press({"Down", "Down", "Down", "Down"}).type("7").press("=");
    selectPrinter(definition);
    auto expected = generic();
    expected[16] = 27;
    expected[17] = 33;
    // As these indexes show, the first row's fields start at byte 16 and Select Pica's at 32, so
    // its third field is byte 34.
    expected[34] = 7;  // Down keeps the position: the third field of Select Pica
    EXPECT_EQ(h.readFile("PRT.FDF"), expected);
    EXPECT_EQ(definition.selectPica, "\x07");
    EXPECT_EQ(h.textAtKey(2, 2, 2, 78).find("MAKE YOUR OWN PRT.FDF FILE FOR YOUR PRINTER"), 17u);
    EXPECT_EQ(h.textAtKey(2, 15, 5, 47), "Select Emphasized Mode -- -- -- -- -- -- -- -- ");
    EXPECT_EQ(h.textAtKey(2, 38, 15, 5), "27 84");
    // By key 6 both typed codes show in the first row's fields.
    EXPECT_EQ(h.textAtKey(6, 38, 5, 6), "27 33 ");
    EXPECT_NE(h.row(13).find("Your customized PRT.FDF file has been created"), std::string::npos);
}

TEST(MakeOwnDefinition, EachExampleStandsBesideItsOwnLabel) {
    Harness h;
    PrinterDefinition definition;
    writeCatalogue(h, vendors(1));
    h.press({"m", "Esc", "Esc"});
    selectPrinter(definition);
    const std::pair<const char*, const char*> examples[] = {
        {"Select Emphasized Mode ", "27 84"},    {"Cancel Emphasized Mode ", "27 73"},
        {"Select Italic Mode     ", "27 33 47"}, {"Cancel Italic Mode     ", "27 33 42"},
        {"Select Pica Pitch      ", "30"},       {"Select Condensed Mode  ", "29"},
    };
    EXPECT_EQ(h.textAtKey(2, 15, 13, 32), "Example for an Okidata 320/321: ");
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(h.textAtKey(2, 15, 15 + i, 23), examples[i].first);
        std::string example = examples[i].second;
        // Each example is followed by a blank, so nothing is left over beside it.
        EXPECT_EQ(h.textAtKey(2, 38, 15 + i, static_cast<int>(example.size()) + 1), example + " ") << examples[i].first;
    }
}

TEST(MakeOwnDefinition, SavingUntouchedWritesTheGenericPrinterAndF3Saves) {
    Harness h;
    PrinterDefinition definition;
    writeCatalogue(h, vendors(1));
    h.press({"M", "F3"});
    selectPrinter(definition);
    // F3 saves without edits, which writes the generic bytes.
    EXPECT_EQ(h.readFile("PRT.FDF"), generic());
}

TEST(MakeOwnDefinition, EscLeavesTheFileAndReturnsToTheVendors) {
    Harness h;
    PrinterDefinition definition;
    writeCatalogue(h, vendors(1));
    h.writeFile("PRT.FDF", std::vector<uint8_t>(48, 1));
    // Esc drops the typed 12 and keeps the existing file; the second Esc quits from the vendor
    // list shown at key 5.
    h.press({"M", "1", "2", "Esc", "Esc"});
    selectPrinter(definition);
    EXPECT_EQ(h.readFile("PRT.FDF"), std::vector<uint8_t>(48, 1));
    EXPECT_EQ(h.textAtKey(5, 32, 2, 17), "PRINTER SELECTION");
}

TEST(MakeOwnDefinition, CursorWalksTheFieldsAndWraps) {
    Harness h;
    PrinterDefinition definition;
    writeCatalogue(h, vendors(1));
    // Left wraps to position 16, Right wraps back to 1, then two steps right
    // (over the gap) reach position 3; Enter and two Ups wrap to the sixth row.
    h.press({"M", "Left", "Right", "Right", "Right", "9", "Enter", "Up", "Up", "4", "F3"});
    selectPrinter(definition);
    EXPECT_EQ(h.textAtKey(7, 41, 5, 1), "9");
    EXPECT_EQ(h.textAtKey(11, 38, 10, 1), "4");
    auto expected = generic();
    // Position 3 is field 2 of the first row, saved at byte 17; the sixth row's first field is
    // saved at byte 40.
    expected[17] = 9;
    expected[40] = 4;
    EXPECT_EQ(h.readFile("PRT.FDF"), expected);
}

}  // namespace
}  // namespace ct::test
