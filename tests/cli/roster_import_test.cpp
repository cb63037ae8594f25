// Players added to the roster from a spreadsheet's CSV.
#include "cli/roster_import.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "cli/companion_support.h"
#include "data/roster.h"
#include "data/setup.h"
#include "platform/platform.h"
#include "support/sound_folder.h"

namespace ct::test {
namespace {

// The roster's entries as "ID NAME" (+ " inactive").
std::vector<std::string> rosterLines(const std::string& folder) {
    std::vector<std::string> lines;
    std::vector<uint8_t> bytes;
    Files files;
    files.setDirectory(folder);
    if (files.readAll("ID.V02", bytes) != io::ok) return lines;
    for (size_t at = 0; at + rosterEntrySize <= bytes.size(); at += rosterEntrySize) {
        RosterEntry e = decodeRosterEntry(bytes.data() + at);
        lines.push_back(e.id + " " + e.name + (e.active ? "" : " inactive"));
    }
    return lines;
}

// A name of letters only, a different one for each number.
std::string letterName(int i) { return std::string("PLAYER ") + char('A' + i / 26) + char('A' + i % 26); }

// The CSV is written beside the data folder rather than in it, so it is no file of the folder
// itself; TearDown removes it.
class RosterImport : public ::testing::Test {
protected:
    void SetUp() override { csvPath = h.folder + "-roster.csv"; }
    void TearDown() override { ::unlink(csvPath.c_str()); }

    // A team of the season without players.
    void startEmptyTeam(const std::string& folder) {
        std::filesystem::create_directories(folder);
        Files files;
        files.setDirectory(folder);
        NewFolderOptions options;
        options.season = 92;
        ASSERT_TRUE(createDataFolder(files, options).ok);
    }
    CommandRun import(const std::string& csv) { return importInto(h.folder, csv); }
    CommandRun importInto(const std::string& folder, const std::string& csv) {
        // Binary mode writes the bytes as given, so CRLF, byte-order marks and UTF-16 reach the
        // import unchanged.
        std::ofstream(csvPath, std::ios::binary) << csv;
        return runCommand(folder, {"--import-roster", csvPath});
    }

    Harness h;
    std::string csvPath;
};

// Each kind of bad row is named by its line, and the folder keeps every byte.
TEST_F(RosterImport, EveryBadRowIsNamedAndNothingIsWritten) {
    struct Case {
        std::string csv;
        std::string said;
    };
    std::string tooMany = "Name\n";
    for (int i = 1; i <= 91; ++i) tooMany += letterName(i) + "\n";
    const Case cases[] = {
        {"name\nANN\nABCDEFGHIJKLMNOPQRSTUVWXYZ\n", "line 3: \"ABCDEFGHIJKLMNOPQRSTUVWXYZ\" has 26 characters; 25 at most fit"},
        {"ANN\nEUR \xE2\x82\xAC\n", "line 2: \"EUR \xE2\x82\xAC\" holds \"\xE2\x82\xAC\", which the program cannot show"},
        {"ANN\n\"TAB\tBED\"\n", "line 2: \"TAB\\x09BED\" holds a tab, which the program cannot show"},
        {"ANN\n\xC3\n", "line 2: \"\xC3\x83\" holds \"\xC3\x83\", which the program cannot show"},
        {"ANN\n\nBOB\n", "line 2: the name is empty"},
        {"id,name\n1,ANN\n2,  \n", "line 3: the name is empty"},
        {tooMany, "line 92: more players than the roster holds (100; it has 10 already)"},
        {"name,active\nANN,maybe\n", "line 2: the active column holds \"maybe\"; yes or no"},
        {"ANN\n\"BOB\nCY\n", "line 2: the quote opened on line 2 is never closed"},
        {"ANN\n\"BOB\"X\n", "line 2: text after the closing quote of a field"},
        {"ANN,LEE,12\n", "line 1: more than two columns; a header row naming the name column (Name, Player, Last"},
        {"ANN\nANN 2\n", "line 2: \"ANN 2\" holds \"2\"; a name holds letters, blanks, apostrophes, commas"},
        {"", "the file holds no names"},
    };
    // All cases run against the same demo team, whose folder must keep every byte after each
    // refusal.
    ASSERT_TRUE(writeDemoTeam(h, 92));
    auto before = folderContents(h);
    for (const Case& c : cases) {
        CommandRun run = import(c.csv);
        EXPECT_EQ(run.status, 1) << c.said;
        // Each reason is prefixed by the CSV's path.
        EXPECT_NE(run.err.find(csvPath + ": " + c.said), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("nothing was written"), std::string::npos) << run.err;
        EXPECT_EQ(folderContents(h), before) << c.said;
    }
}

TEST_F(RosterImport, AllBadRowsAreNamedInLineOrder) {
    startEmptyTeam(h.folder);
    CommandRun run = import("name\n\"two\nlines\"\n\nok\n\"open\n");
    EXPECT_EQ(run.status, 1);
    // The line break inside the quotes is shown escaped, and the field is reported at the line
    // where it starts.
    size_t second = run.err.find("line 2: \"two\\x0Alines\" holds \"\\x0A\", which the program cannot show");
    size_t fourth = run.err.find("line 4: the name is empty");
    size_t sixth = run.err.find("line 6: the quote opened on line 6 is never closed");
    EXPECT_NE(second, std::string::npos) << run.err;
    EXPECT_LT(second, fourth) << run.err;
    EXPECT_LT(fourth, sixth) << run.err;
    // The good name among the bad rows is not written either; no roster file comes to exist.
    EXPECT_FALSE(h.fileExists("ID.V02"));
}

// What spreadsheets write: a byte-order mark, semicolons, CRLF, quotes,
// the name in any column, trailing empty rows; or just one name per line.
TEST_F(RosterImport, ReadsTheCsvAsSpreadsheetsWriteIt) {
    struct Case {
        std::string csv;
        std::vector<std::string> roster;
    };
    // The first two cases differ only in the separator inside the quoted name: with a semicolon
    // the file is refused whole, with a comma it imports. Empty rows at the end are passed over,
    // lower case turns upper and blanks around a name are cut.
    const Case cases[] = {
        {"\xEF\xBB\xBFNummer;NAME;Active\r\n7;\"smith; jo\";yes\r\n8;\"o'neil-red\";no\r\n;;\r\n;;\r\n",
         {}},
        {"\xEF\xBB\xBFNummer;NAME;Active\r\n7;\"smith, jo\";yes\r\n8;\"o'neil-red\";no\r\n;;\r\n;;\r\n",
         {"0001 SMITH, JO", "0002 O'NEIL-RED inactive"}},
        {"Ann Lee\nbob\r\n\xC3\x89lise\n", {"0001 ANN LEE", "0002 BOB", "0003 \x90LISE"}},
        {"\"Lee, Ann\"\n  Cy  \n", {"0001 LEE, ANN", "0002 CY"}},
        {"active,name\nN,ann\n,bob\r", {"0001 ANN inactive", "0002 BOB"}},
    };
    int n = 0;
    for (const Case& c : cases) {
        // Each case gets its own new team, so every roster starts at 0001.
        std::string folder = h.folder + "/team" + std::to_string(++n);
        startEmptyTeam(folder);
        CommandRun run = importInto(folder, c.csv);
        // An empty expected roster marks a case the import must refuse.
        EXPECT_EQ(run.status, c.roster.empty() ? 1 : 0) << run.err;
        EXPECT_EQ(rosterLines(folder), c.roster) << c.csv;
    }
}

// New players follow the setup's counter past every ID a player has, on the
// roster or by his file, each with an empty file.
TEST_F(RosterImport, NewPlayersGetTheNextFreeIdsAndEmptyFiles) {
    ASSERT_TRUE(writeDemoTeam(h, 92));
    // A player file for 0012 without a roster entry: its ID counts as taken.
    h.writeFile("0012.V02", std::vector<uint8_t>(matchRecordSize, 0));
    auto demoFile = h.readFile("0003.V02");
    CommandRun run = import("name\nann\nbob\n");
    EXPECT_EQ(run.status, 0) << run.err;
    // The demo holds 0001 to 0010, so the two new players get 0011 and, passing the taken 0012,
    // 0013.
    EXPECT_NE(run.out.find("2 players added to the roster:\n  0011 ANN\n  0013 BOB\n"), std::string::npos) << run.out;
    auto lines = rosterLines(h.folder);
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(lines[10], "0011 ANN");
    EXPECT_EQ(lines[11], "0013 BOB");
    // A new player's file is a single zeroed record of matchRecordSize bytes.
    EXPECT_EQ(h.readFile("0011.V02"), std::vector<uint8_t>(matchRecordSize, 0));
    EXPECT_EQ(h.readFile("0013.V02"), std::vector<uint8_t>(matchRecordSize, 0));
    EXPECT_EQ(h.readFile("0003.V02"), demoFile);
    // The setup's next ID ends one past the last ID given.
    EXPECT_EQ(decodeSetupRecord(h.readFile("SETUP.V02").data()).nextId, 14);
}

TEST_F(RosterImport, TheExportedRosterImportsBackToTheSameNames) {
    ASSERT_TRUE(writeDemoTeam(h, 92));
    // Names with what CSV quotes and a letter beyond ASCII.
    CommandRun added = import("name,active\n\"LEE, ANN\",no\n\"O'NEIL-RED\",yes\n\xC3\x89LISE\n");
    ASSERT_EQ(added.status, 0) << added.err;
    CommandRun exported = runCommand(h.folder, {"--export", "roster"});
    ASSERT_EQ(exported.status, 0);
    std::vector<std::string> names;
    // substr(5) drops the ID and its blank, so the names, with any inactive mark, must match while
    // the IDs may differ.
    for (const auto& line : rosterLines(h.folder)) names.push_back(line.substr(5));

    const std::string other = h.folder + "/other";
    startEmptyTeam(other);
    // The export's standard output is itself the CSV fed to the import.
    CommandRun run = importInto(other, exported.out);
    EXPECT_EQ(run.status, 0) << run.err;
    std::vector<std::string> imported;
    for (const auto& line : rosterLines(other)) imported.push_back(line.substr(5));
    EXPECT_EQ(imported, names);
}

TEST_F(RosterImport, AHundredPlayersFillTheRosterAndTheFolderIsSound) {
    startEmptyTeam(h.folder);
    std::string csv = "Name\r\n";
    // A header and a hundred names in CRLF lines, exactly the roster's room.
    for (int i = 1; i <= 100; ++i) csv += letterName(i) + "\r\n";
    CommandRun run = import(csv);
    EXPECT_EQ(run.status, 0) << run.err;
    auto lines = rosterLines(h.folder);
    ASSERT_EQ(lines.size(), 100u);
    EXPECT_EQ(lines.front(), "0001 PLAYER AB");
    EXPECT_EQ(lines.back(), "0100 PLAYER DW");
    EXPECT_TRUE(h.fileExists("0100.V02"));
    // A full roster must still pass the folder check with no finding at all.
    EXPECT_TRUE(folderProblems(h.folder, true).empty());
    auto full = folderContents(h);
    // One more name is refused, naming the count already there, and the full folder stays byte for
    // byte.
    CommandRun more = import("one more\n");
    EXPECT_EQ(more.status, 1);
    EXPECT_NE(more.err.find("line 1: more players than the roster holds (100; it has 100 already)"),
              std::string::npos)
        << more.err;
    EXPECT_EQ(folderContents(h), full);
}

TEST_F(RosterImport, RefusedWhileTheProgramHasTheFolderOrWithoutATeam) {
    // Without a team folder the import is refused for want of SETUP.V02 and no roster is created.
    CommandRun none = import("ann\n");
    EXPECT_EQ(none.status, 1);
    EXPECT_NE(none.err.find("SETUP.V02 not found"), std::string::npos) << none.err;
    EXPECT_FALSE(h.fileExists("ID.V02"));
    ASSERT_TRUE(writeDemoTeam(h, 92));
    auto before = folderContents(h);
    FolderLock program;
    ASSERT_EQ(program.acquire(h.folder, FolderAccess::alone), FolderLockResult::held);
    // The program's lock refuses the import with the in-use message.
    CommandRun run = import("ann\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("is in use"), std::string::npos) << run.err;
    EXPECT_EQ(folderContents(h), before);
}

// A disk that fills or fails anywhere on the way leaves the folder as it
// was, the setup's next ID included, and no temporary behind.
TEST_F(RosterImport, AFailedWriteLeavesTheFolderAsItWas) {
    struct Case {
        FileOp op;
        int nth;
        const char* said;
    };
    // The cases show the order of the writes: the new player files 0011 to 0013, then SETUP.V02,
    // then ID.V02; renames go the same way, a failed fsync of the last file is also a failed
    // write, and each failure is reported as a full disk.
    const Case cases[] = {
        {FileOp::write, 1, "cannot write 0011.V02"}, {FileOp::write, 3, "cannot write 0013.V02"},
        {FileOp::write, 4, "cannot write SETUP.V02"}, {FileOp::write, 5, "cannot write ID.V02"},
        {FileOp::fsync, 5, "cannot write ID.V02"},    {FileOp::rename, 2, "cannot write 0012.V02"},
        {FileOp::rename, 4, "cannot write SETUP.V02"}, {FileOp::rename, 5, "cannot write ID.V02"},
    };
    ASSERT_TRUE(writeDemoTeam(h, 92));
    const auto before = folderContents(h);
    std::ofstream(csvPath) << "ann\nbob\ncy\n";
    for (const Case& c : cases) {
        Files files;
        files.setDirectory(h.folder);
        // The nth operation of kind op fails with io::writeError.
        files.failNext(c.op, io::writeError, c.nth);
        CommandRun run = runCommand(h.folder, {"--import-roster", csvPath}, "", &files);
        EXPECT_EQ(run.status, 1) << c.said;
        EXPECT_NE(run.err.find(std::string(c.said) + ": the disk is full"), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("nothing was written"), std::string::npos) << run.err;
        // Wherever the failure falls, the folder must equal its state before the import.
        EXPECT_EQ(folderContents(h), before) << c.said;
    }
    // A later import without failures still gets ID 0011, so no failed attempt advanced the
    // counter.
    EXPECT_EQ(import("ann\n").status, 0);
    EXPECT_EQ(rosterLines(h.folder).back(), "0011 ANN");
}

// UTF-16 with its byte-order mark, as a spreadsheet's "Unicode" text is saved.
std::string utf16(const std::string& ascii, bool littleEndian) {
    std::string out = littleEndian ? "\xFF\xFE" : "\xFE\xFF";
    for (char c : ascii) out += littleEndian ? std::string{c, '\0'} : std::string{'\0', c};
    return out;
}

// Rosters as coaches' spreadsheets save them, byte for byte: each gives the
// names typed in the sheet, or is refused whole with the reason.
TEST_F(RosterImport, ReadsTheFilesSpreadsheetsSave) {
    struct Case {
        const char* what;
        std::string csv;
        std::vector<std::string> roster;
        // An empty refused text means the import must succeed; otherwise it must fail with that
        // reason.
        std::string refused = "";
    };
    // The name column is found by headings such as Name, Player, Player Name, Surname, Athlete or
    // Full Name, in any case and spacing; Last Name and First Name columns are joined as LAST,
    // FIRST, an empty first name leaving the last alone. One field more than a two-column header
    // is taken as the comma of an unquoted LAST, FIRST name, while four fields are refused. Rows
    // above the header are passed over, UTF-16 is read by its mark, and a formula, a leading
    // hyphen or the heading word again is refused.
    const Case cases[] = {
        {"CSV UTF-8 with two name columns", "\xEF\xBB\xBFLast Name,First Name,#,Position,Grade\r\nAdams,Kelly,12,OH,11\r\n"
                                            "M\xC3\x9CLLER,Ana,3,S,10\r\nIbarra,,7,L,9\r\n",
         {"0001 ADAMS, KELLY", "0002 M\x9ALLER, ANA", "0003 IBARRA"}},
        {"last name column alone", "Surname;Jersey\nAdams;12\n", {"0001 ADAMS"}},
        {"Player Name", "Jersey,Player Name,Active\n3,ann lee,TRUE\n4,bo,FALSE\n", {"0001 ANN LEE", "0002 BO inactive"}},
        {"ATHLETE", "ATHLETE\nann\n", {"0001 ANN"}},
        {"Full Name with tabs", "No.\tFull  Name\n3\tAdams, Kelly\n", {"0001 ADAMS, KELLY"}},
        {"Player, unquoted LAST, FIRST", "Player\nAdams, Kelly\nChen,May\n", {"0001 ADAMS, KELLY", "0002 CHEN, MAY"}},
        {"number before an unquoted LAST, FIRST", "Number,Name\n12,Adams, Kelly\n", {"0001 ADAMS, KELLY"}},
        {"more fields than the header", "Number,Name\n12,Adams,Kelly,x\n", {},
         "line 2: 4 fields, but the header on line 1 names 2 columns; a name with a comma needs quotes"},
        {"two fields without a header", "Smith, Jane\r\nLee,Ann\r\n\"Diaz, Ana\"\r\n",
         {"0001 SMITH, JANE", "0002 LEE, ANN", "0003 DIAZ, ANA"}},
        {"Windows-1252", "Name\r\nANNA M\xDCLLER\r\nPE\xD1" "A\r\n", {"0001 ANNA M\x9ALLER", "0002 PE\xA5" "A"}},
        {"lower-case accented letters", "Name\nm\xC3\xBCller, zo\xC3\xAB\njos\xC3\xA9 pe\xC3\xB1" "a\n",
         {"0001 M\x9ALLER, ZO\x89", "0002 JOS\x90 PE\xA5" "A"}},
        {"lower-case accented letters in Windows-1252", "Name\r\nm\xFCller, zo\xEB\r\n", {"0001 M\x9ALLER, ZO\x89"}},
        {"semicolons, names with unquoted commas", "Name;Active\nAdams, Kelly;yes\nBo, Cy;no\n",
         {"0001 ADAMS, KELLY", "0002 BO, CY inactive"}},
        {"tabs, names with unquoted commas", "Name\tActive\r\nAdams, Kelly\tno\r\n", {"0001 ADAMS, KELLY inactive"}},
        {"a title row above the header", "Westview Varsity 2026,,\nName,#,\nann,1,\n", {"0001 ANN"}},
        {"a title and a blank row above the header", "Westview Varsity 2026\n\nName\nann\n", {"0001 ANN"}},
        {"UTF-16 little-endian", utf16("Name\r\nAdams, Kelly\r\nSmith-Jones, Al\r\n", true),
         {"0001 ADAMS, KELLY", "0002 SMITH-JONES, AL"}},
        {"UTF-16 big-endian", utf16("Name;Active\nbo;no\n", false), {"0001 BO inactive"}},
        {"UTF-16 without its mark", std::string("N\0a\0m\0e\0\n\0", 10), {},
         "it holds NUL bytes (UTF-16 without a byte-order mark?)"},
        {"a name the character set lacks", "Name\n\xC3\x8D\xC3\x91IGUEZ\n", {},
         "line 2: \"\xC3\x8D\xC3\x91IGUEZ\" holds \"\xC3\x8D\", which the program cannot show"},
        {"a formula", "Name\n=1+2\n", {}, "line 2: \"=1+2\" holds \"=\"; a name holds letters"},
        {"a formula as the export guards it", "Name\n'=HYPERLINK(\"HTTP://X\")\n", {},
         "line 2: \"=HYPERLINK(\"HTTP://X\")\" holds \"=\""},
        {"a leading hyphen", "Name\n-1-1\n", {}, "line 2: \"-1-1\" holds \"-\" at its start"},
        {"the header word again", "Name\nann\nNAME\n", {}, "line 3: \"NAME\" is a column heading, not a name"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string folder = h.folder + "/team" + std::to_string(++n);
        startEmptyTeam(folder);
        CommandRun run = importInto(folder, c.csv);
        EXPECT_EQ(run.status, c.refused.empty() ? 0 : 1) << run.err;
        // A refused file leaves the roster empty: nothing of it is written.
        EXPECT_EQ(rosterLines(folder), c.roster);
        if (!c.refused.empty()) {
            // The reason follows a colon after the path.
            EXPECT_NE(run.err.find(": " + c.refused), std::string::npos) << run.err;
        }
    }
}

// The report says how the file was read and what was passed over.
TEST_F(RosterImport, SaysHowTheFileWasRead) {
    startEmptyTeam(h.folder);
    CommandRun run = import("Westview Varsity 2026\n\nName\nM\xDCLLER\n");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find(csvPath + ": read as Windows-1252, since it is not UTF-8"), std::string::npos) << run.out;
    // The passed-over title is reported with the header's line number.
    EXPECT_NE(run.out.find(csvPath + ": line 1: passed over: it stands above the header on line 3"), std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("1 player added to the roster:\n  0001 M\xC3\x9CLLER\n"), std::string::npos) << run.out;
}

// The same file twice adds no one twice, unless asked; a name that stands
// twice in the file is taken once.
TEST_F(RosterImport, NamesAlreadyThereAreSkippedUnlessAsked) {
    ASSERT_TRUE(writeDemoTeam(h, 92));
    CommandRun run = import("Name\nAdams, Kelly\nann\nANN\n");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find(": line 2: ADAMS, KELLY is already on the roster as 0001; skipped"), std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find(": line 4: ANN is named on line 3 as well; skipped"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("--allow-duplicates adds a name that is already there"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("1 player added to the roster:\n  0011 ANN\n"), std::string::npos) << run.out;
    auto before = folderContents(h);
    CommandRun again = import("Name\nAdams, Kelly\nann\nANN\n");
    EXPECT_EQ(again.status, 0) << again.err;
    EXPECT_NE(again.out.find("No player was added.\n"), std::string::npos) << again.out;
    EXPECT_EQ(folderContents(h), before);
    // This reuses csvPath, which still holds the CSV the last import wrote; with
    // --allow-duplicates all three names are added, 0012 to 0014, the repeated name twice.
    CommandRun allowed = runCommand(h.folder, {"--import-roster", csvPath, "--allow-duplicates"});
    EXPECT_EQ(allowed.status, 0) << allowed.err;
    EXPECT_NE(allowed.out.find("3 players added to the roster:\n  0012 ADAMS, KELLY\n  0013 ANN\n  0014 ANN\n"),
              std::string::npos)
        << allowed.out;
    // The option belongs to the import; with --export the command ends with status 2.
    EXPECT_EQ(runCommand(h.folder, {"--export", "roster", "--allow-duplicates"}).status, 2);
}

// The file is looked at before the folder is taken: what is not a regular
// file, or far more than a roster, is refused at once, also while the
// program has the folder, and never read whole.
TEST_F(RosterImport, RefusesWhatIsNotARosterFileBeforeTakingTheFolder) {
    ASSERT_TRUE(writeDemoTeam(h, 92));
    const std::string fifo = h.folder + "-fifo";
    // A FIFO with no writer and an endless device could not be read to their end, so they are
    // refused by their kind of file.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string big = h.folder + "-big.csv";
    // The header, rosterFileByteLimit letters and two newlines pass the byte limit by six bytes.
    std::ofstream(big) << "name\n" << std::string(rosterFileByteLimit, 'A') << "\n";
    const std::string lines = h.folder + "-lines.csv";
    {
        std::ofstream many(lines);
        // rosterFileLineLimit + 1 empty lines, one past the line limit.
        for (size_t i = 0; i <= rosterFileLineLimit; ++i) many << "\n";
    }
    struct Case {
        std::string path;
        std::string said;
    };
    const Case cases[] = {
        {fifo, "it is a FIFO, not a CSV file"},
        {"/dev/zero", "it is a device, not a CSV file"},
        {h.folder, "it is a folder, not a CSV file"},
        {h.folder + "-missing.csv", "cannot read it: No such file or directory"},
        {big, "the file holds more than 1 MB (1000000 bytes)"},
        {lines, "the file has more than 10000 lines"},
    };
    auto before = folderContents(h);
    FolderLock program;
    // The folder is held by the program throughout, yet no case reports it in use: the file is
    // judged before the folder is taken.
    ASSERT_EQ(program.acquire(h.folder, FolderAccess::alone), FolderLockResult::held);
    for (const Case& c : cases) {
        CommandRun run = runCommand(h.folder, {"--import-roster", c.path});
        EXPECT_EQ(run.status, 1) << c.path;
        EXPECT_NE(run.err.find(c.path + ": " + c.said), std::string::npos) << run.err;
        EXPECT_EQ(run.err.find("in use"), std::string::npos) << run.err;
    }
    EXPECT_EQ(folderContents(h), before);
    for (const auto& path : {fifo, big, lines}) ::unlink(path.c_str());
}

// Thousands of bad rows give twenty lines and a count; bytes of the file
// and of the argument reach the terminal escaped.
TEST_F(RosterImport, ErrorOutputIsBoundedAndEscaped) {
    startEmptyTeam(h.folder);
    std::string csv = "name\n";
    // Each row is a quoted name holding escape and bell bytes, so every one of the 5000 rows is
    // bad.
    for (int i = 0; i < 5000; ++i) csv += "\"\x1B]0;OWNED\x07\"\n";
    CommandRun run = import(csv);
    EXPECT_EQ(run.status, 1);
    // Twenty problem lines, the line with the count of the rest (5000 - 20 = 4980) and one more
    // line make 22.
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 22) << run.err.substr(0, 400);
    EXPECT_NE(run.err.find("line 2: \"\\x1B]0;OWNED\\x07\" holds"), std::string::npos) << run.err.substr(0, 400);
    EXPECT_NE(run.err.find(": and 4980 more problems\n"), std::string::npos) << run.err;
    // A CSV path holding an escape sequence and a 0xFF byte, which does not exist.
    CommandRun named = runCommand(h.folder, {"--import-roster", "\x1B[2J\xFF.csv"});
    EXPECT_NE(named.err.find("court-tally: \\x1B[2J\\xFF.csv: cannot read it"), std::string::npos) << named.err;
    for (const CommandRun& r : {run, named})
        for (char c : r.err) EXPECT_TRUE(c == '\n' || static_cast<uint8_t>(c) >= 0x20) << static_cast<int>(c);
}

}  // namespace
}  // namespace ct::test
