/*
 * Builds the text rows of the three reports: history rows from match records, summary rows from
 * totals, and the box score's line set from a tally. Each row lines up under its fixed heading
 * pair, so a width changed here needs a matching change in the headings. The number helpers widen
 * a column when needed rather than cutting digits. boxScoreMatchOfLine reads a history row back by
 * the column positions that matchHistoryRow writes.
 */
#include "stats/report_lines.h"

#include <algorithm>
#include <charconv>
#include <initializer_list>

#include "base/text.h"
#include "screen/draw.h"

namespace ct {

using namespace stat;

const std::array<std::string_view, reportHeadingCount> matchHistoryHeadings = {
    "                                   --- Serves ---   Rcpts Blcks Kills  Digs Dinks",
    " No. Date      Opponent         G  In Out Ace Pts    M-A   M-A   M-A   M-A   M-A   Fouls",
};

const std::array<std::string_view, reportHeadingCount> seasonSummaryHeadings = {
    "                                -------- Serves --------   Rcpts   Blocks  Kills   Dinks    Digs",
    " Name                       G   In  Out  Pct %  Ace  Pts    M-A     M-A     M-A     M-A     M-A   Fouls",
};

const std::array<std::string_view, reportHeadingCount> boxScoreHeadings = {
    "                             --- Serves ---  ------ Made / Attempts ------",
    " Name                     G  In Out Ace Pts  Rcpts Blcks Kills Digs  Dinks  Foul",
};

namespace {

constexpr int reportWidth = 80;
constexpr size_t nameColumns = 25;
constexpr size_t dateColumns = 8;
constexpr size_t opponentColumns = 15;

// The made counters in the column order of the history and the box score:
// digs stand before dinks there, although the record keeps dinks first.
constexpr std::array<int, 5> madeColumnOrder = {receptionsMade, blocksMade, killsMade, digsMade, dinksMade};
// The season summary keeps the record's order.
constexpr std::array<int, 5> summaryColumnOrder = {receptionsMade, blocksMade, killsMade, dinksMade, digsMade};

// Only a shorter text is padded: "Lee" gets 22 dots to reach 25 columns, and a longer one stays
// whole, so callers cut it first.
std::string dotted(std::string_view text, size_t width) {
    std::string out(text);
    if (out.size() < width) out.append(width - out.size(), '.');
    return out;
}

// Numbers are appended to the row in place: a history of 499 rows built
// from temporaries costs several times more.
void appendNumber(std::string& out, int value, int width, bool right) {
    // Sixteen characters hold the sign and the up to ten digits of any int.
    char digits[16];
    size_t length = static_cast<size_t>(std::to_chars(digits, digits + sizeof digits, value).ptr - digits);
    std::string_view number(digits, length);
    // A negative width counts as zero columns.
    size_t columns = static_cast<size_t>(std::max(width, 0));
    if (right)
        appendRightAligned(out, number, columns);
    else
        appendLeftAligned(out, number, columns);
}

std::string joined(std::initializer_list<std::string_view> parts) {
    std::string out;
    for (std::string_view part : parts) out.append(part);
    return out;
}

}  // namespace

std::string rightNumber(int value, int width) {
    std::string out;
    appendNumber(out, value, width, true);
    return out;
}

std::string leftNumber(int value, int width) {
    std::string out;
    appendNumber(out, value, width, false);
    return out;
}

std::string matchHistoryRow(int i, const MatchRecord& match) {
    StatLine s = statLineFromRecord(match);
    std::string row;
    // With no number overflowing, the row is 85 columns: 1+3+1+8+2+15+1+2+16+2+30+2+2.
    row.reserve(96);
    row += ' ';
    appendNumber(row, i, 3, true);
    row += ' ';
    appendLeftAligned(row, match.date.text(), dateColumns);
    row += "  ";
    appendLeftAligned(row, match.opponent.text(), opponentColumns);
    row += ' ';
    // Each counter k + attemptedShift is the attempts of made counter k, as receptionsMade 5 + 5 =
    // receptionsAttempted 10.
    appendNumber(row, s[games], 2, true);
    for (int k : {servesIn, servesOut, aces, points}) appendNumber(row, s[k], 4, true);
    row += "  ";
    for (int k : madeColumnOrder) {
        row += ' ';
        appendNumber(row, s[k], 2, true);
        // Made counts are right-aligned and attempts left-aligned around the dash, so 3 of 12
        // reads " 3-12" under "M-A".
        row += '-';
        appendNumber(row, s[k + attemptedShift], 2, false);
    }
    row += "  ";
    appendNumber(row, s[fouls], 2, true);
    return row;
}

std::string seasonSummaryRow(std::string_view name, const StatLine& t) {
    // The percentage is serves in over all serves: 6 in and 1 out gives "0.857".
    std::string row = joined({" ", dotted(name.substr(0, nameColumns), nameColumns), rightNumber(t[games], 3), " ",
                              rightNumber(t[servesIn], 4), " ", rightNumber(t[servesOut], 4), "  ",
                              formatStatRatio(t[servesIn], totalServes(t)), " ", rightNumber(t[aces], 4), " ",
                              rightNumber(t[points], 4), " "});
    for (int k : summaryColumnOrder) row += joined({rightNumber(t[k], 4), "-", leftNumber(t[k + attemptedShift], 3)});
    return joined({row, rightNumber(t[fouls], 4)});
}

BoxScoreMatch boxScoreMatchOfLine(std::string_view line) {
    auto part = [&](size_t column, size_t length) {
        // column is 1-based; a line too short to reach it gives an empty text, and substr stops at
        // the line's end.
        return column - 1 < line.size() ? std::string(line.substr(column - 1, length)) : std::string();
    };
    return {part(6, dateColumns), part(16, opponentColumns)};
}

BoxScoreMatch boxScoreMatchOfRecord(const MatchRecord& match) {
    return {std::string(match.date.text()), std::string(match.opponent.text())};
}

bool isBoxScoreMatch(const MatchRecord& match, const BoxScoreMatch& wanted) {
    return match.date.text() == wanted.date && match.opponent.text() == wanted.opponent;
}

std::vector<std::string> boxScoreTitleBlock(const BoxScoreMatch& match) {
    // The centred line is the 8-column date, " Versus " and the opponent. For "Hawks" this gives
    // 40 - (5 + 16) / 2 = 30 blanks. Trailing blanks of the opponent are printed but not counted.
    int length = static_cast<int>(trimTrailingBlanks(match.opponent).size());
    return {joined({repeatChar(' ', 35), "BOX SCORE"}), "",
            joined({repeatChar(' ', 40 - (length + 16) / 2), match.date, " Versus ", match.opponent}), "",
            repeatChar('=', reportWidth)};
}

std::string boxScoreMadeLine(std::string_view name, int gamesPlayed, const StatLine& s) {
    // The games count follows the 25-column name directly, with no padding of its own.
    std::string line = joined({" ", leftAligned(name, nameColumns), std::to_string(gamesPlayed)});
    for (int k : {servesIn, servesOut, aces, points}) line += rightNumber(s[k], 4);
    line += " ";
    for (int k : madeColumnOrder) line += rightNumber(s[k], 6);
    return line;
}

std::string boxScoreAttemptedLine(const StatLine& s) {
    // With a one-digit games count the made line reaches 1 + 25 + 1 + 16 + 1 = 44 columns before
    // its made counts. The 44 blanks therefore put the attempts under their made counts.
    std::string line = repeatChar(' ', 44);
    for (int k : madeColumnOrder) line += rightNumber(s[k + attemptedShift], 6);
    return line + rightNumber(s[fouls], 6);
}

namespace {

std::string boxScoreRule(ReportOutput output) {
    // The printer gets '=' rules and the screen '-' rules.
    return repeatChar(output == ReportOutput::printer ? '=' : '-', reportWidth);
}

}  // namespace

ReportLines boxScoreReport(const BoxScoreMatch& match, const BoxScoreTally& tally, ReportOutput output) {
    ReportLines report;
    auto& lines = report.lines;
    if (output == ReportOutput::printer) lines = boxScoreTitleBlock(match);
    lines.insert(lines.end(), boxScoreHeadings.begin(), boxScoreHeadings.end());
    // The body starts at the first rule: three player rows give 1 + 9 + 6 = 16 body lines.
    size_t bodyStart = lines.size();
    lines.push_back(boxScoreRule(output));
    for (const BoxScoreRow& row : tally.rows) {
        lines.push_back(boxScoreMadeLine(row.name, row.line[games], row.line));
        lines.push_back(boxScoreAttemptedLine(row.line));
        lines.push_back(repeatChar('-', reportWidth));
    }
    const std::string doubleRule = repeatChar('=', reportWidth);
    // The totals line shows the highest games count of the rows, not a sum of games.
    lines.insert(lines.end(), {"", "", doubleRule, boxScoreMadeLine("TOTALS", tally.highestGames, tally.totals),
                               boxScoreAttemptedLine(tally.totals), doubleRule});
    report.bodyLines = static_cast<int>(lines.size() - bodyStart);
    return report;
}

}  // namespace ct
