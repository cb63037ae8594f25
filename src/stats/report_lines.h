// The text lines of the reports that are paged on the screen and printed:
// match history rows, season summary rows and the box score.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "data/match_record.h"
#include "stats/player_totals.h"
#include "stats/stat_line.h"

namespace ct {

constexpr int reportHeadingCount = 2;
constexpr size_t reportLineCapacity = 132;

extern const std::array<std::string_view, reportHeadingCount> matchHistoryHeadings;
extern const std::array<std::string_view, reportHeadingCount> seasonSummaryHeadings;
extern const std::array<std::string_view, reportHeadingCount> boxScoreHeadings;

// Row of match i; the date and the opponent keep their 8 and 15 columns.
std::string matchHistoryRow(int i, const MatchRecord& match);
// One player's season totals; the name is followed by dots up to 25 characters.
std::string seasonSummaryRow(std::string_view name, const StatLine& total);

// The match of a box score: its date and opponent as stored.
struct BoxScoreMatch {
    std::string date;
    std::string opponent;
};
// The date and opponent of a match history row (columns 6-13 and 16-30).
BoxScoreMatch boxScoreMatchOfLine(std::string_view line);
BoxScoreMatch boxScoreMatchOfRecord(const MatchRecord& match);
// Whether a match is the one of the box score: date and opponent as stored,
// blanks included.
bool isBoxScoreMatch(const MatchRecord& match, const BoxScoreMatch& wanted);

enum class ReportOutput { screen, printer };

using BoxScoreRow = NamedStatLine;

// Everything a box score lists: rows in roster order, the totals and the
// highest games count of the rows (the games of the totals).
struct BoxScoreTally {
    std::vector<BoxScoreRow> rows;
    StatLine totals{};
    int highestGames = 0;
};

std::vector<std::string> boxScoreTitleBlock(const BoxScoreMatch& match);
std::string boxScoreMadeLine(std::string_view name, int games, const StatLine& line);
std::string boxScoreAttemptedLine(const StatLine& line);

// The report as written to the report file: the title block (printer only),
// the two headings, then the body (rule, three lines per row, totals).
struct ReportLines {
    std::vector<std::string> lines;
    int bodyLines = 0;  // the lines after the headings
};
ReportLines boxScoreReport(const BoxScoreMatch& match, const BoxScoreTally& tally, ReportOutput output);

// Right-aligned in width characters; wider when the number needs it.
std::string rightNumber(int value, int width);
// Left-aligned in width characters, blanks after it.
std::string leftNumber(int value, int width);

}  // namespace ct
