// The roster files a real spreadsheet saved (tests/cli/rosters), each read
// as the import reads it: the names typed in the sheet, or the whole file
// refused with the reason.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>

#include "cli/companion_support.h"
#include "cli/roster_csv.h"
#include "cli/roster_sheets.h"
#include "platform/cp437.h"

namespace ct::test {
namespace {

// Name and flag are joined into one string, so comparing vectors shows both together in a failure.
std::string shownPlayer(const std::string& name, bool active) { return name + (active ? "" : " (inactive)"); }

// The roster keeps names as one CP437 byte per character. Each byte is turned to UTF-8 so the name
// can be compared with expected.txt.
std::string utf8Of(const std::string& stored) {
    std::string text;
    for (char c : stored) text += cp437::toUtf8(static_cast<uint8_t>(c));
    return text;
}

// Each line goes on its own indented line after the message. An empty list adds nothing.
std::string listed(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += "\n  " + line;
    return text;
}

// expected.txt and the folder agree: every sheet saved in all its forms,
// every roster file with what it imports to.
TEST(RosterSheets, EverySheetIsSavedInEveryFormAndExpected) {
    const auto expected = expectedSheets();
    for (const auto& [name, sheet] : expected) {
        EXPECT_TRUE(sheet.problems.empty()) << name << listed(sheet.problems);
        // Comparing the two emptiness flags with EXPECT_NE fails both when a sheet has neither
        // players nor refusals and when it has both.
        EXPECT_NE(sheet.players.empty(), sheet.refusals.empty()) << name << ": players or refusals, never both";
    }
    std::map<std::string, std::set<std::string>> forms;
    for (const SheetFile& f : sheetFiles()) {
        forms[f.sheet].insert(f.form);
        // Files starting with "demo-" are program exports with no entry in expected.txt.
        EXPECT_TRUE(expected.count(f.sheet) || f.sheet.starts_with("demo-")) << f.file << " is in no sheet";
    }
    size_t sheets = 0;
    // Each .fods file is a spreadsheet source. It must be in expected.txt and have its CSVs saved
    // in 19 forms, including the four named below.
    for (const auto& entry : std::filesystem::directory_iterator(rosterSheetsDir)) {
        if (entry.path().extension() != ".fods") continue;
        ++sheets;
        const std::string sheet = entry.path().stem().string();
        EXPECT_TRUE(expected.count(sheet)) << sheet << " is not in expected.txt";
        // forms[sheet] creates an empty set for a sheet with no CSV, so that sheet fails with size
        // 0.
        EXPECT_EQ(forms[sheet].size(), 19u) << sheet;
        for (const char* form : {"utf8-comma", "cp1252-tab-quoted", "utf16-semicolon", "convert-to-csv"})
            EXPECT_TRUE(forms[sheet].count(form)) << sheet << "." << form;
    }
    EXPECT_EQ(sheets, 8u);
    for (const auto& [name, sheet] : expected) EXPECT_FALSE(forms[name].empty()) << name << " has no file";
    // demo-roster must have exactly these six forms, no more.
    EXPECT_EQ(forms["demo-roster"], (std::set<std::string>{"export", "export-decimal-comma", "calc-utf8-comma",
                                                            "calc-cp1252-comma", "calc-convert-to-csv",
                                                            "calc-de-semicolon"}));
}

// The demo exports of the folder are what the program writes today: a change
// to the exports is made again in the spreadsheet before it is committed.
TEST(RosterSheets, TheDemoExportsAreWhatTheProgramWrites) {
    Harness h;
    // The demo team is imported with six names: quoted names with commas, apostrophes, hyphens and
    // non-ASCII UTF-8 letters, some of them inactive.
    ASSERT_TRUE(writeDemoTeam(h, 26, "DEMO HIGH"));
    const std::string added = h.folder + "-added.csv";
    std::ofstream(added) << "Name,Active\n\"O'BRIEN, MAGGIE\",yes\n\"SMITH-JONES, TAYLOR\",no\n"
                            "\"PE\xC3\x91" "A, JOS\xC3\x89\",yes\n\"M\xC3\x9CLLER, ZO\xC3\xAB\",yes\n"
                            "\"\xC3\x85NGSTR\xC3\x96M, \xC3\x85SA\",no\n\"\xC3\x87" "ELIK, EMRE\",yes\n";
    ASSERT_EQ(runCommand(h.folder, {"--import-roster", added}).status, 0);
    // The added CSV sits beside the folder, not in it, and is removed once imported.
    std::filesystem::remove(added);
    // Seven kinds in two styles: each of the 14 committed demo files is compared with a fresh
    // export.
    for (const char* kind : {"roster", "summary", "stats", "matches", "records-ytd", "records-life", "boxscore"})
        for (const char* style : {"export", "export-decimal-comma"}) {
            std::vector<std::string> args = {"--export", kind};
            // A boxscore export needs a date and an opponent to pick the match.
            if (std::string(kind) == "boxscore")
                args.insert(args.end(), {"--date", "09/02/26", "--opponent", "EASTSIDE"});
            if (std::string(style) == "export-decimal-comma") args.push_back("--decimal-comma");
            const std::string file = std::string("demo-") + kind + "." + style + ".csv";
            std::ifstream in(rosterSheetsDir + "/" + file, std::ios::binary);
            // The file is read in binary, so bytes, line endings included, are compared exactly.
            const std::string committed{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            CommandRun run = runCommand(h.folder, args);
            EXPECT_EQ(run.status, 0) << file << run.err;
            // The message names the file and how to rebuild it, without printing either content.
            EXPECT_TRUE(run.out == committed) << file << " differs from what the program writes now; make the "
                                                         "spreadsheet files again (make-rosters.sh)";
        }
}

// One test instance for each SheetFile from rosterFiles.
class RosterSheetFile : public ::testing::TestWithParam<SheetFile> {};

// Each roster file of the folder: the names as the roster stores them, in
// file order, with the sheet's active flags; or refused with the line and
// the character that no name may hold.
TEST_P(RosterSheetFile, ImportsTheNamesTypedInTheSheet) {
    const SheetFile& f = GetParam();
    // at() throws for an unknown sheet. rosterFiles only yields files whose sheet is in
    // expected.txt.
    const SheetExpectation sheet = expectedSheets().at(f.sheet);
    const RosterCsv csv = readRosterCsvFile(rosterSheetsDir + "/" + f.file);
    std::vector<std::string> got;
    for (const ImportedPlayer& p : csv.players) got.push_back(shownPlayer(utf8Of(p.name), p.active));
    // With no refusal for this form, the import must give no problems and exactly the expected
    // players in order.
    const std::vector<SheetRefusal> refusals = refusalsFor(sheet, f.form);
    if (refusals.empty()) {
        std::vector<std::string> want;
        for (const SheetPlayer& p : sheet.players) want.push_back(shownPlayer(p.name, p.active));
        EXPECT_EQ(csv.problems, std::vector<std::string>{}) << f.file;
        EXPECT_EQ(got, want) << f.file;
        return;
    }
    // Stops here if nothing was refused, and lists what was imported instead.
    ASSERT_FALSE(csv.problems.empty()) << f.file << " is not refused; it gives" << listed(got);
    for (const SheetRefusal& r : refusals) {
        const std::string line = "line " + std::to_string(r.line) + ": ";
        const std::string holds = " holds \"" + r.character + "\"";
        EXPECT_TRUE(std::any_of(csv.problems.begin(), csv.problems.end(), [&](const std::string& p) {
            return p.starts_with(line) && p.find(holds) != std::string::npos;
        })) << f.file << ": no problem names " << line << holds << listed(csv.problems);
    }
}

// Only files of sheets in expected.txt are kept, so the demo exports are left out.
std::vector<SheetFile> rosterFiles() {
    const auto expected = expectedSheets();
    std::vector<SheetFile> files;
    for (const SheetFile& f : sheetFiles())
        if (expected.count(f.sheet)) files.push_back(f);
    return files;
}

std::string testName(const ::testing::TestParamInfo<SheetFile>& info) {
    // ".csv" is cut off and every non-alphanumeric character becomes '_', as Google Test names
    // require. For example, "names.utf8-comma.csv" becomes "names_utf8_comma".
    std::string name = info.param.file.substr(0, info.param.file.size() - 4);
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

// The parameter list is built when the suite is instantiated, so expected.txt and the folder are
// read then.
INSTANTIATE_TEST_SUITE_P(SavedByCalc, RosterSheetFile, ::testing::ValuesIn(rosterFiles()), testName);

}  // namespace
}  // namespace ct::test
