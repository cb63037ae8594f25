// The spreadsheet export: quoting, the figures as the screens show them,
// dates, records with their standings, and damaged folders.
#include "cli/export_csv.h"

#include <gtest/gtest.h>

#include "data/roster.h"
#include "records/record_update.h"
#include "cli/companion_support.h"

namespace ct::test {
namespace {

// The rows of a CSV as RFC 4180 reads them, quotes taken off, after the
// byte-order mark that every export begins with.
std::vector<std::vector<std::string>> csvRows(const std::string& csv, char separator) {
    // Parsing starts with one row holding one empty field, so every ordinary character goes onto
    // the last field. An unquoted separator opens a field. An unquoted CRLF ends the row and opens
    // a new one only if text follows, so the final CRLF adds no empty row. For example, A,"B""C"
    // followed by CRLF gives one row: A and B"C.
    std::vector<std::vector<std::string>> rows(1, std::vector<std::string>(1));
    bool quoted = false;
    // The mark is required, but parsing still runs without it so that the remaining checks report
    // too.
    EXPECT_TRUE(csv.starts_with(csvByteOrderMark)) << csv;
    for (size_t i = csv.starts_with(csvByteOrderMark) ? csvByteOrderMark.size() : 0; i < csv.size(); ++i) {
        char c = csv[i];
        // A doubled quote inside quotes is checked before the toggle, so it becomes one quote
        // character rather than closing and reopening the field.
        if (quoted && c == '"' && i + 1 < csv.size() && csv[i + 1] == '"') {
            rows.back().back() += '"';
            ++i;
        } else if (c == '"') {
            quoted = !quoted;
        } else if (!quoted && c == separator) {
            rows.back().emplace_back();
        } else if (!quoted && c == '\r' && i + 1 < csv.size() && csv[i + 1] == '\n') {
            ++i;
            if (i + 1 < csv.size()) rows.emplace_back(1);
        } else {
            rows.back().back() += c;
        }
    }
    return rows;
}

// KATE has a season-92 match and a season-99 match dated 01/02/00, so one season and lifetime
// totals differ. SAM's match gives only ten figures. NOMATCHES has none, for zero rows and zero
// percentages.
std::vector<ReviewPlayer> exportTeam() {
    return {
        {"0001",
         "O'BRIEN, KATE",
         {makeMatch("ST. MARY'S", "09/15/92", 3, {6, 1, 2, 3, 5, 9, 1, 2, 6, 7, 0, 0, 3, 4, 1}, 92),
          makeMatch("OLD TOWN", "01/02/00", 2, {4, 0, 1, 1, 0, 0, 0, 0, 2, 2, 0, 0, 0, 0, 0}, 99)}},
        {"0002", "SAM \"ACE\" LEE", {makeMatch("LAKEVIEW", "10/01/92", 4, {0, 0, 0, 0, 0, 0, 0, 0, 1, 16}, 92)}},
        {"0003", "NOMATCHES", {}},
    };
}

// SetUp writes the team for season 92 before each test. exportKind puts --export and the kind in
// front of any extra arguments.
class ExportCsv : public ::testing::Test {
protected:
    void SetUp() override { writeTeam(h, 92, "WESTVIEW", exportTeam()); }
    CommandRun exportKind(const std::string& kind, std::vector<std::string> extra = {}) {
        std::vector<std::string> args = {"--export", kind};
        args.insert(args.end(), extra.begin(), extra.end());
        return runCommand(h.folder, args);
    }
    Harness h;
};

TEST(CsvField, QuotesOnlyWhatNeedsIt) {
    // Quotes are added only for a comma, a quote or a line break. Quotes inside are doubled, an
    // apostrophe alone needs nothing and an empty text stays empty. csvRow ends with CRLF, so an
    // empty last field leaves a trailing comma.
    const std::pair<std::string, std::string> cases[] = {
        {"SMITH", "SMITH"},
        {"O'BRIEN", "O'BRIEN"},
        {"SMITH, ANN", "\"SMITH, ANN\""},
        {"SAM \"ACE\"", "\"SAM \"\"ACE\"\"\""},
        {"TWO\nLINES", "\"TWO\nLINES\""},
        {"", ""},
    };
    for (const auto& [text, field] : cases) EXPECT_EQ(csvField(text), field) << text;
    EXPECT_EQ(csvRow({"A", "B, C", ""}), "A,\"B, C\",\r\n");
}

// A text a spreadsheet would read as a formula gets an apostrophe in front;
// exportedText takes exactly that apostrophe off again.
TEST(CsvField, NeutralisesWhatASpreadsheetWouldEvaluate) {
    // The apostrophe goes in front of a leading =, +, -, @, tab, CR or blank. A text that already
    // starts with apostrophes followed by one of these gets one more: "'=X" becomes "''=X". "'T
    // HOOFT" and a lone apostrophe stay as they are, so exportedText removes an apostrophe only
    // where one was added. A leading CR also needs quotes.
    const std::pair<std::string, std::string> cases[] = {
        {"=1+2", "'=1+2"},
        {"=HYPERLINK(\"HTTP://X\",\"Y\")", "\"'=HYPERLINK(\"\"HTTP://X\"\",\"\"Y\"\")\""},
        {"+1", "'+1"},
        {"-1-1", "'-1-1"},
        {"@SUM(A1)", "'@SUM(A1)"},
        {"\tX", "'\tX"},
        {"\rX", "\"'\rX\""},
        {" LEE", "' LEE"},
        {"'=X", "''=X"},
        {"''-X", "'''-X"},
        {"' LEE", "'' LEE"},
        {"'T HOOFT", "'T HOOFT"},
        {"O'BRIEN", "O'BRIEN"},
        {"A=B", "A=B"},
        {"'", "'"},
        {"", ""},
    };
    for (const auto& [text, field] : cases) {
        EXPECT_EQ(csvField(text), field) << text;
        // The CSV quoting is undone first, taking off the outer quotes and collapsing doubled
        // ones, so the round trip covers exactly what a reader of the file gets.
        std::string unquoted = field.size() > 1 && field.front() == '"' ? field.substr(1, field.size() - 2) : field;
        for (size_t at = 0; (at = unquoted.find("\"\"", at)) != std::string::npos; ++at) unquoted.erase(at, 1);
        EXPECT_EQ(exportedText(unquoted), text) << field;
    }
}

TEST(CsvStyle, DecimalCommaWritesSemicolonsAndCommas) {
    // With a decimal comma the separator becomes a semicolon. A field with a semicolon is quoted,
    // and a comma in a name no longer needs quotes. The default style leaves "A;B" bare.
    const CsvStyle comma{true};
    EXPECT_EQ(csvRow({"0001", "ADAMS, KELLY", csvDecimal("0.857", comma), "A;B", "12"}, comma),
              "0001;ADAMS, KELLY;0,857;\"A;B\";12\r\n");
    EXPECT_EQ(csvRow({"A;B", csvDecimal("0.857", {})}), "A;B,0.857\r\n");
    // Only a figure with a single dot between digits is changed. Two dots, a dot in a name, a
    // whole number and an empty text are left alone.
    const std::pair<std::string, std::string> figures[] = {
        {"0.857", "0,857"}, {"1.000", "1,000"}, {"12", "12"}, {"ST. MARY'S", "ST. MARY'S"}, {"1.2.3", "1.2.3"}, {"", ""}};
    for (const auto& [figure, written] : figures) EXPECT_EQ(csvDecimal(figure, comma), written) << figure;
}

// No field of any export begins with what a spreadsheet evaluates, however
// an older folder's names and opponents begin.
TEST(ExportNeutralised, NoFieldOfAnyExportIsAFormula) {
    Harness h;
    // Names and opponents start with formula characters, and the records are rebuilt first so that
    // the record exports carry these names too.
    writeTeam(h, 92, "WESTVIEW",
              {{"0001", "=1+2", {makeMatch("-1-1", "09/15/92", 3, {6, 1, 2, 3, 5, 9, 1, 2, 6, 7}, 92)}},
               {"0002", "@SUM(A1)", {makeMatch("+PLUS", "09/15/92", 2, {4, 0, 1, 1, 0, 0, 0, 0, 2, 2}, 92)}},
               {"0003", "-MINUS, ANN", {makeMatch("=CMD|'/C CALC'", "09/22/92", 2, {1, 0, 1, 1}, 92)}}});
    ASSERT_EQ(runCommand(h.folder, {"--rebuild-records", "--yes"}).status, 0);
    std::vector<std::vector<std::string>> commands;
    for (const char* kind : {"roster", "summary", "stats", "matches", "records-ytd", "records-life"})
        for (bool comma : {false, true}) {
            commands.push_back({"--export", kind});
            if (comma) commands.back().push_back("--decimal-comma");
        }
    commands.push_back({"--export", "boxscore", "--date", "09/15/92", "--opponent", "-1-1"});
    commands.push_back({"--export", "boxscore", "--date", "09/15/92", "--opponent", "+PLUS", "--decimal-comma"});
    int neutralised = 0;
    for (const auto& args : commands) {
        CommandRun run = runCommand(h.folder, args);
        ASSERT_EQ(run.status, 0) << args[1] << run.err;
        // The separator follows the last argument. Both decimal-comma command lists end with
        // --decimal-comma, including the second boxscore.
        const char separator = args.back() == "--decimal-comma" ? ';' : ',';
        for (const std::vector<std::string>& row : csvRows(run.out, separator))
            for (const std::string& field : row) {
                // Fields are checked after parsing, so this is the text a spreadsheet sees once
                // the quotes are removed.
                EXPECT_TRUE(field.empty() || std::string("=+-@\t\r").find(field[0]) == std::string::npos)
                    << args[1] << ": " << field;
                neutralised += field.rfind("'", 0) == 0 ? 1 : 0;
            }
    }
    // Requiring more than 20 prefixed fields shows that the apostrophes were added, rather than
    // the names or rows being dropped.
    EXPECT_GT(neutralised, 20);
}

// A roster exported and imported into another team gives the same names,
// blanks in front and apostrophes included, in either style.
TEST(ExportRoundTrip, RosterExportedThenImportedGivesTheSameNames) {
    // The names start with blanks, apostrophes, or apostrophe and blank, which neutralising and
    // the import must both restore.
    const std::vector<std::string> names = {"  LEE, ANN", "'T HOOFT, ANN", "O'BRIEN, KATE", "' SPACED", "ST. JOHN, MAY",
                                            "SMITH"};
    Harness from;
    std::vector<ReviewPlayer> team;
    for (size_t i = 0; i < names.size(); ++i) team.push_back({"000" + std::to_string(i + 1), names[i], {}});
    writeTeam(from, 92, "", team);
    for (bool comma : {false, true}) {
        std::vector<std::string> args = {"--export", "roster"};
        if (comma) args.push_back("--decimal-comma");
        CommandRun exported = runCommand(from.folder, args);
        ASSERT_EQ(exported.status, 0) << exported.err;
        // Each style imports into a new empty team, so the decoded roster must match the names in
        // their original order.
        Harness to;
        writeTeam(to, 92, "", {});
        to.writeFile("roster.csv", std::vector<uint8_t>(exported.out.begin(), exported.out.end()));
        CommandRun imported = runCommand(to.folder, {"--import-roster", to.path("roster.csv")});
        ASSERT_EQ(imported.status, 0) << imported.err << exported.out;
        std::vector<std::string> back;
        for (const RosterEntry& entry : decodeRosterFile(to.readFile("ID.V02"))) back.emplace_back(entry.name);
        EXPECT_EQ(back, names) << exported.out;
    }
}

TEST_F(ExportCsv, RosterQuotesNamesWithCommasAndQuotes) {
    CommandRun run = exportKind("roster");
    EXPECT_EQ(run.status, 0) << run.err;
    // KATE's name is quoted for its comma, not for its apostrophe, and SAM's quotes are doubled.
    EXPECT_EQ(run.out,
              "\xEF\xBB\xBFID,Name,Active\r\n"
              "0001,\"O'BRIEN, KATE\",yes\r\n"
              "0002,\"SAM \"\"ACE\"\" LEE\",yes\r\n"
              "0003,NOMATCHES,yes\r\n");
}

// Excel and Calc take a CSV without a byte-order mark for the system's code
// page and garble accented names: every export begins with the UTF-8 mark,
// once.
TEST_F(ExportCsv, EveryExportBeginsWithAUtf8ByteOrderMark) {
    std::vector<std::vector<std::string>> commands;
    // The export header starts with ID, or with Category for the record exports. Searching from
    // position 1 finds no second mark.
    for (const std::string& kind : exportKindList())
        for (bool comma : {false, true}) {
            commands.push_back({"--export", kind});
            if (comma) commands.back().push_back("--decimal-comma");
        }
    commands.push_back({"--export", "boxscore", "--date", "09/15/92", "--opponent", "ST. MARY'S"});
    for (const auto& args : commands) {
        CommandRun run = runCommand(h.folder, args);
        ASSERT_EQ(run.status, 0) << args[1] << run.err;
        EXPECT_TRUE(run.out.starts_with(std::string(csvByteOrderMark) + "ID") ||
                    run.out.starts_with(std::string(csvByteOrderMark) + "Category"))
            << args[1] << ": " << run.out.substr(0, 20);
        EXPECT_EQ(run.out.find(csvByteOrderMark, 1), std::string::npos) << args[1];
    }
}

TEST_F(ExportCsv, SummaryShowsTheSeasonTotalsAsTheScreenDoes) {
    CommandRun run = exportKind("summary");
    EXPECT_EQ(run.status, 0) << run.err;
    // Serve Pct 0.857 is 6 of 6 + 1 serves. Games counts only the season-92 match. SAM has no
    // serves, which gives 0.000.
    EXPECT_EQ(run.out,
              "\xEF\xBB\xBFID,Name,Season,Games,Serves In,Serves Out,Serve Pct,Aces,Points,Receptions Made,Receptions "
              "Attempted,Blocks Made,Blocks Attempted,Kills Made,Kills Attempted,Dinks Made,Dinks Attempted,Digs "
              "Made,Digs Attempted,Fouls\r\n"
              "0001,\"O'BRIEN, KATE\",92-93,3,6,1,0.857,2,3,5,9,1,2,6,7,0,0,3,4,1\r\n"
              "0002,\"SAM \"\"ACE\"\" LEE\",92-93,4,0,0,0.000,0,0,0,0,0,0,1,16,0,0,0,0,0\r\n"
              "0003,NOMATCHES,92-93,0,0,0,0.000,0,0,0,0,0,0,0,0,0,0,0,0,0\r\n");
}

// For a spreadsheet set to a decimal comma: the same figures, semicolons
// between them and commas in the fractions.
TEST_F(ExportCsv, DecimalCommaForSpreadsheetsThatUseIt) {
    CommandRun run = exportKind("summary", {"--decimal-comma"});
    EXPECT_EQ(run.status, 0) << run.err;
    // With semicolons KATE's name is written bare. SAM's name keeps its quotes for the quote
    // characters.
    EXPECT_EQ(run.out,
              "\xEF\xBB\xBFID;Name;Season;Games;Serves In;Serves Out;Serve Pct;Aces;Points;Receptions Made;Receptions "
              "Attempted;Blocks Made;Blocks Attempted;Kills Made;Kills Attempted;Dinks Made;Dinks Attempted;Digs "
              "Made;Digs Attempted;Fouls\r\n"
              "0001;O'BRIEN, KATE;92-93;3;6;1;0,857;2;3;5;9;1;2;6;7;0;0;3;4;1\r\n"
              "0002;\"SAM \"\"ACE\"\" LEE\";92-93;4;0;0;0,000;0;0;0;0;0;0;1;16;0;0;0;0;0\r\n"
              "0003;NOMATCHES;92-93;0;0;0;0,000;0;0;0;0;0;0;0;0;0;0;0;0;0\r\n");
    CommandRun stats = exportKind("stats", {"--decimal-comma"});
    EXPECT_NE(stats.out.find("0001;O'BRIEN, KATE;Year-to-date;92-93;3;7;6;0,857;2;0,286;3;0,429;5;9;0,556;"),
              std::string::npos)
        << stats.out;
    CommandRun matches = exportKind("matches", {"--decimal-comma"});
    EXPECT_NE(matches.out.find("0001;O'BRIEN, KATE;1;92-93;1992-09-15;ST. MARY'S;3;6;1;"), std::string::npos)
        << matches.out;
    // Everything but the separators and the fractions is as without the option.
    for (const char* kind : {"roster", "summary", "stats", "matches", "records-ytd", "records-life"}) {
        auto plain = csvRows(exportKind(kind).out, ',');
        auto comma = csvRows(exportKind(kind, {"--decimal-comma"}).out, ';');
        ASSERT_EQ(plain.size(), comma.size()) << kind;
        for (size_t r = 0; r < plain.size(); ++r) {
            ASSERT_EQ(plain[r].size(), comma[r].size()) << kind;
            for (size_t f = 0; f < plain[r].size(); ++f) EXPECT_EQ(csvDecimal(plain[r][f], {true}), comma[r][f]);
        }
    }
}

TEST_F(ExportCsv, StatisticsGiveYearToDateAndLifetimeRows) {
    CommandRun run = exportKind("stats");
    ASSERT_EQ(run.status, 0) << run.err;
    // The year-to-date row has 7 serves with 6 in (0.857), aces 2/7 = 0.286, points 3/7 = 0.429,
    // receptions 5/9 = 0.556 and 0/0 shown as 0.000.
    EXPECT_NE(run.out.find("0001,\"O'BRIEN, KATE\",Year-to-date,92-93,3,7,6,0.857,2,0.286,3,0.429,5,9,0.556,1,2,"
                           "0.500,6,7,0.857,0,0,0.000,3,4,0.750,1\r\n"),
              std::string::npos)
        << run.out;
    // The lifetime row adds the season-99 match: 11 serves, 10 in (0.909), aces 3/11 = 0.273,
    // kills 8/9 = 0.889. It leaves the season field empty.
    EXPECT_NE(run.out.find("0001,\"O'BRIEN, KATE\",Lifetime,,5,11,10,0.909,3,0.273,4,0.364,5,9,0.556,1,2,0.500,8,"
                           "9,0.889,0,0,0.000,3,4,0.750,1\r\n"),
              std::string::npos)
        << run.out;
    // SAM's kills are 1/16 = 0.0625, written as 0.063.
    EXPECT_NE(run.out.find("0002,\"SAM \"\"ACE\"\" LEE\",Year-to-date,92-93,4,0,0,0.000,0,0.000,0,0.000,0,0,0.000,"
                           "0,0,0.000,1,16,0.063,"),
              std::string::npos)
        << run.out;
}

TEST_F(ExportCsv, AnotherSeasonReplacesTheCurrentOne) {
    CommandRun run = exportKind("summary", {"--season", "99"});
    ASSERT_EQ(run.status, 0) << run.err;
    // Season 99 has only the match dated 01/02/00: 4 serves in and none out give 1.000.
    EXPECT_NE(run.out.find("0001,\"O'BRIEN, KATE\",99-00,2,4,0,1.000,1,1,0,0,0,0,2,2,"), std::string::npos) << run.out;
}

TEST_F(ExportCsv, MatchesGiveEveryMatchWithDatesByTheCenturyRule) {
    CommandRun run = exportKind("matches");
    ASSERT_EQ(run.status, 0) << run.err;
    // Matches are numbered per player from 1. 01/02/00 becomes 2000-01-02 while 09/15/92 stays in
    // 1992.
    EXPECT_EQ(run.out,
              "\xEF\xBB\xBFID,Name,Match,Season,Date,Opponent,Games,Serves In,Serves Out,Aces,Points,Receptions Made,"
              "Receptions Attempted,Blocks Made,Blocks Attempted,Kills Made,Kills Attempted,Dinks Made,Dinks "
              "Attempted,Digs Made,Digs Attempted,Fouls\r\n"
              "0001,\"O'BRIEN, KATE\",1,92-93,1992-09-15,ST. MARY'S,3,6,1,2,3,5,9,1,2,6,7,0,0,3,4,1\r\n"
              "0001,\"O'BRIEN, KATE\",2,99-00,2000-01-02,OLD TOWN,2,4,0,1,1,0,0,0,0,2,2,0,0,0,0,0\r\n"
              "0002,\"SAM \"\"ACE\"\" LEE\",1,92-93,1992-10-01,LAKEVIEW,4,0,0,0,0,0,0,0,0,1,16,0,0,0,0,0\r\n");
    CommandRun one = exportKind("matches", {"--season", "99"});
    // With --season 99 the output is the header plus KATE's one match, so two line ends.
    EXPECT_EQ(std::count(one.out.begin(), one.out.end(), '\n'), 2) << one.out;
}

// The entry screen pads an opponent to 15 characters; a spreadsheet would
// take the padded and the unpadded text for two opponents.
TEST(ExportMatches, OpponentsWithoutTheEntryScreensPadding) {
    Harness h;
    // Two of the opponents are padded with blanks. All three must come out unpadded, so both
    // RIVERTON rows read the same.
    writeTeam(h, 92, "", {{"0001", "ANN", {makeMatch("RIVERTON       ", "09/15/92", 3, {1}, 92),
                                           makeMatch("RIVERTON", "09/22/92", 3, {1}, 92),
                                           makeMatch("ST. MARY'S     ", "09/29/92", 3, {1}, 92)}}});
    CommandRun run = runCommand(h.folder, {"--export", "matches"});
    ASSERT_EQ(run.status, 0) << run.err;
    auto rows = csvRows(run.out, ',');
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[1][5], "RIVERTON");
    EXPECT_EQ(rows[2][5], "RIVERTON");
    EXPECT_EQ(rows[3][5], "ST. MARY'S");
}

TEST(IsoDate, FollowsTheDateKeysCenturyAndKeepsOddTexts) {
    // Year 90 goes to 1990 and year 79 to 2079. Blanks read as zeros, so " 3/ 4/  " gives
    // 2000-03-04. A month of 13 or an all-zero date is written unchanged.
    const std::pair<std::string, std::string> cases[] = {
        {"09/15/90", "1990-09-15"}, {"12/31/99", "1999-12-31"}, {"01/01/00", "2000-01-01"},
        {"03/04/79", "2079-03-04"}, {" 3/ 4/  ", "2000-03-04"}, {"13/01/92", "13/01/92"},
        {"00/00/00", "00/00/00"},
    };
    for (const auto& [date, iso] : cases) {
        MatchRecord m;
        m.date.assign(date);
        EXPECT_EQ(isoDate(m), iso) << date;
    }
}

TEST(ExportEmpty, AnEmptyRosterGivesTheHeaderRowOnly) {
    Harness h;
    writeTeam(h, 92, "", {});
    for (const char* kind : {"roster", "summary", "stats", "matches", "records-ytd", "records-life"}) {
        CommandRun run = runCommand(h.folder, {"--export", kind});
        EXPECT_EQ(run.status, 0) << kind << run.err;
        EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1) << kind << run.out;
    }
    // An ID.V02 of zero bytes is read as an empty roster, not as damage.
    h.writeFile("ID.V02", {});
    EXPECT_EQ(runCommand(h.folder, {"--export", "roster"}).out, "\xEF\xBB\xBFID,Name,Active\r\n");
}

TEST(ExportRecords, ListsPlacesWithStandingsAsTheReviewNumbersThem) {
    Harness h;
    writeTeam(h, 92, "", {});
    TeamRecordTable ytd = emptyTeamRecordTable(RecordTableKind::yearToDate);
    TeamRecordTable life = emptyTeamRecordTable(RecordTableKind::lifetime);
    // The 8s tie, so both rows share standing 2 and the next value takes 4. In the output CY,
    // offered later, comes before "BEA, JO".
    const std::pair<const char*, int> kills[] = {{"ANN", 9}, {"BEA, JO", 8}, {"CY", 8}, {"DEE", 5}};
    int id = 1;
    for (const auto& [name, value] : kills) {
        offerRecord(ytd, 9, static_cast<int16_t>(value), "000" + std::to_string(id++), name);
    }
    // A value of 857 in category 10 is written as 0.857. The year-to-date rows take the folder's
    // season 92-93, while the lifetime row keeps its own 90-91.
    offerRecord(ytd, 10, 857, "0001", "ANN");
    offerRecord(life, 20, 31, "0002", "BEA, JO", "90-91");
    h.writeFile("YTD.V02", encodeTeamRecordTable(ytd));
    h.writeFile("LIFE.V02", encodeTeamRecordTable(life));

    CommandRun run = runCommand(h.folder, {"--export", "records-ytd"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out,
              "\xEF\xBB\xBF" "Category,Title,Standing,Name,ID,Value,Season\r\n"
              "9,Most Kills,1,ANN,0001,9,92-93\r\n"
              "9,Most Kills,2,CY,0003,8,92-93\r\n"
              "9,Most Kills,2,\"BEA, JO\",0002,8,92-93\r\n"
              "9,Most Kills,4,DEE,0004,5,92-93\r\n"
              "10,Highest Kill Pct. (%),1,ANN,0001,0.857,92-93\r\n");
    EXPECT_EQ(runCommand(h.folder, {"--export", "records-life"}).out,
              "\xEF\xBB\xBF" "Category,Title,Standing,Name,ID,Value,Season\r\n"
              "20,Most Kills - SEASON,1,\"BEA, JO\",0002,31,90-91\r\n");
}

TEST_F(ExportCsv, YearToDateRecordsOfAPastSeasonAreRecomputed) {
    // Past-season records come from the match files: KATE's 2 kills in season 99 make her first.
    CommandRun run = exportKind("records-ytd", {"--season", "99"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("9,Most Kills,1,\"O'BRIEN, KATE\",0001,2,99-00\r\n"), std::string::npos) << run.out;
}

TEST_F(ExportCsv, NothingInTheFolderChanges) {
    // Every file's bytes are compared before and after. This includes the recomputed past season,
    // so no export writes to the folder.
    auto before = folderContents(h);
    for (const char* kind : {"roster", "summary", "stats", "matches", "records-ytd", "records-life"})
        EXPECT_EQ(exportKind(kind).status, 0) << kind;
    EXPECT_EQ(exportKind("records-ytd", {"--season", "99"}).status, 0);
    EXPECT_EQ(folderContents(h), before);
}

TEST_F(ExportCsv, ADamagedFolderGivesAClearMessageAndStatusOne) {
    struct Damage {
        const char* kind;
        std::string file;
        std::vector<uint8_t> bytes;  // empty: the file is removed
        const char* message;
    };
    const Damage cases[] = {
        {"summary", "SETUP.V02", {}, "SETUP.V02 is missing"},
        {"roster", "SETUP.V02", {1, 2, 3}, "SETUP.V02 is too short"},
        {"summary", "ID.V02", std::vector<uint8_t>(40, 0), "ID.V02 ends in a partial entry"},
        {"stats", "0002.V02", {}, "0002.V02 is missing"},
        {"matches", "0001.V02", std::vector<uint8_t>(50, 0), "0001.V02 has an incorrect size (50 bytes)"},
        {"records-ytd", "YTD.V02", std::vector<uint8_t>(100, 0), "YTD.V02 has an incorrect size"},
        {"records-life", "LIFE.V02", {}, "LIFE.V02 is missing"},
    };
    // The team is rewritten before each case, so only one file is damaged at a time. Empty bytes
    // remove the file. 50 bytes is not a multiple of the 46-byte match record.
    for (const Damage& d : cases) {
        writeTeam(h, 92, "WESTVIEW", exportTeam());
        if (d.bytes.empty())
            std::filesystem::remove(h.path(d.file));
        else
            h.writeFile(d.file, d.bytes);
        CommandRun run = exportKind(d.kind);
        // Damage gives status 1 with nothing on standard output, so no partial CSV is written.
        EXPECT_EQ(run.status, 1) << d.file;
        EXPECT_EQ(run.out, "") << d.file;
        EXPECT_NE(run.err.find(d.message), std::string::npos) << run.err;
    }
}

TEST_F(ExportCsv, WrongArgumentsAreRefused) {
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{"--export"}, "--export needs a KIND"},
        {{"--export", "players"}, "unknown export \"players\""},
        {{"--export", "summary", "--decimal-comma", "--season", "100"}, "from 0 to 99"},
        {{"--export", "summary", "--season", "100"}, "from 0 to 99"},
        {{"--export", "roster", "--season", "91"}, "does not apply to roster"},
        {{"--export", "summary", "--yes"}, "--yes belongs to --rebuild-records"},
    };
    for (const auto& [args, message] : cases) {
        CommandRun run = runCommand(h.folder, args);
        EXPECT_NE(run.status, 0);
        EXPECT_NE(run.err.find(message), std::string::npos) << run.err;
    }
    // An argument that is not a companion command gives -1 from runCommand, which is distinct from
    // a refused one.
    EXPECT_EQ(runCommand(h.folder, {"M"}).status, -1);
}

}  // namespace
}  // namespace ct::test
