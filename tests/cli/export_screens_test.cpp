// The CSV of the season summary and of the statistics agrees, figure for
// figure, with what the season summary and the statistics screens show.
#include <gtest/gtest.h>

#include <sstream>

#include "data/setup.h"
#include "stats/season_summary.h"
#include "stats/statistics_review.h"
#include "cli/companion_support.h"
#include "data/team.h"

namespace ct::test {
namespace {

// Splits one CSV line: a quote toggles quoting and is dropped, a doubled quote inside quotes
// yields one quote, and a comma ends a field only outside quotes. For x,"a,""b""" the fields are x
// and a,"b"; an empty line gives one empty field.
std::vector<std::string> splitCsvLine(const std::string& line) {
    std::vector<std::string> fields;
    std::string field;
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        if (quoted && c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
            field += '"';
            ++i;
        } else if (c == '"') {
            quoted = !quoted;
        } else if (c == ',' && !quoted) {
            fields.push_back(field);
            field.clear();
        } else {
            field += c;
        }
    }
    fields.push_back(field);
    return fields;
}

std::vector<std::vector<std::string>> csvRows(const std::string& csv) {
    std::vector<std::vector<std::string>> rows;
    std::istringstream in(csv);
    std::string line;
    std::getline(in, line);  // the header
    while (std::getline(in, line)) {
        // A CRLF line would otherwise keep its carriage return on the last field.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        rows.push_back(splitCsvLine(line));
    }
    return rows;
}

// from must not exceed fields.size().
std::vector<std::string> tail(const std::vector<std::string>& fields, size_t from) {
    return {fields.begin() + static_cast<long>(from), fields.end()};
}

// Each test gets a fresh demo team of season 92 whose file 0003.V02 also holds a season-91 match.
class ExportAgainstScreens : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(writeDemoTeam(h, 92, "WESTVIEW"));
        ASSERT_TRUE(loadSetupRecord(h.team.setup));
        // A match of an earlier season, so that the lifetime figures differ.
        std::vector<uint8_t> bytes = h.readFile("0003.V02");
        auto old = encodeMatchRecord(makeMatch("OLD TOWN", "09/01/91", 3, {9, 2, 1, 4, 3, 5, 1, 1, 7, 9}, 91));
        // Inserted right after the first record, so the old match stands ahead of the file's
        // others.
        bytes.insert(bytes.begin() + matchRecordSize, old.begin(), old.end());
        h.writeFile("0003.V02", bytes);
    }
    // EXPECT rather than ASSERT, so the rows are still parsed after a failing status.
    std::vector<std::vector<std::string>> exported(const std::string& kind) {
        CommandRun run = runCommand(h.folder, {"--export", kind});
        EXPECT_EQ(run.status, 0) << run.err;
        return csvRows(run.out);
    }
    Harness h;
};

TEST_F(ExportAgainstScreens, SeasonSummary) {
    auto rows = exported("summary");
    ASSERT_EQ(rows.size(), 10u);
    // Four steps right bring the rest of the 101-column lines into view.
    h.press({"Right", "Right", "Right", "Right", "Esc"});
    showSeasonSummary(h.team);
    for (const auto& row : rows) {
        const std::string& name = row[1];
        int screenRow = 0;
        for (int r = 1; r <= 25 && screenRow == 0; ++r)
            if (h.textAtKey(1, 3, r, 75).rfind(" " + name + ".", 0) == 0) screenRow = r;
        ASSERT_NE(screenRow, 0) << name;
        // The first 32 columns come from the screen at the first key, the rest from the one at the
        // fifth, after the four steps right.
        std::string line = h.textAtKey(1, 3, screenRow, 32) + h.textAtKey(5, 3, screenRow, 75);
        // Dropping the first 26 characters leaves the figures, which must equal the CSV fields
        // from index 3 on.
        EXPECT_EQ(numbersIn(line.substr(26)), tail(row, 3)) << line;
    }
}

TEST_F(ExportAgainstScreens, Statistics) {
    auto rows = exported("stats");
    ASSERT_EQ(rows.size(), 20u);
    // The two rows of the third player must differ, as the fixture's season-91 match makes his
    // lifetime figures differ from the season's.
    ASSERT_NE(rows[4], rows[5]);
    // Each F5 moves on one player, so the screen at key p + 1 shows player p.
    for (size_t p = 0; p < 10; ++p) h.press("F5");
    h.press("Esc");
    reviewStatistics(h.team, {});
    for (size_t p = 0; p < 10; ++p) {
        const int key = static_cast<int>(p) + 1;
        for (int half = 0; half < 2; ++half) {
            const auto& row = rows[2 * p + static_cast<size_t>(half)];
            std::string figures;
            // Row 9 holds the serves under a label that runs on to "Pct %".
            for (int r : {7, 9, 10, 11, 12, 16, 17, 18, 19, 20, 22})
                figures += h.textAtKey(key, half == 0 ? 16 : 54, r, r == 9 ? 4 : 22) + " ";
            // The first four CSV fields identify the row; the rest are the figures of the eleven
            // screen rows in order.
            EXPECT_EQ(numbersIn(figures), tail(row, 4)) << row[1] << " " << row[2];
            EXPECT_NE(h.textAtKey(key, 1, 3, 80).find("No. " + row[0]), std::string::npos) << row[0];
        }
    }
}

}  // namespace
}  // namespace ct::test
