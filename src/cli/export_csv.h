// Spreadsheet export: the roster, the season summary, each player's
// statistics, every match, and the team records as RFC 4180 CSV in UTF-8.
// A text a spreadsheet would take for a formula gets an apostrophe in front.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "records/team_records.h"
#include "team/team_folder.h"

namespace ct {

class Files;

enum class ExportKind { roster, summary, stats, matches, recordsYearToDate, recordsLifetime };

std::optional<ExportKind> exportKindNamed(std::string_view name);
// "roster", "summary", ... in the usage text's order.
std::vector<std::string> exportKindList();
// "roster, summary, ..." for the usage text.
std::string exportKindNames();

// Commas and decimal points, or for a spreadsheet set to a decimal comma
// (German, French, Spanish, ...) semicolons and decimal commas.
struct CsvStyle {
    bool decimalComma = false;
};

// Every CSV export begins with it: Excel and Calc take a file without it for
// the system's code page (Windows-1252 mostly) and garble accented names.
constexpr std::string_view csvByteOrderMark = "\xEF\xBB\xBF";

// One field: an apostrophe in front when it begins with = + - @, a tab, a
// carriage return or a blank (past any apostrophes of its own), then quoted
// when it holds the style's separator, a quote or a line break.
std::string csvField(std::string_view text, const CsvStyle& style = {});
// Fields joined by the style's separator, ended by CRLF.
std::string csvRow(const std::vector<std::string>& fields, const CsvStyle& style = {});
// A figure with a decimal point ("0.857") as the style writes it.
std::string csvDecimal(std::string figure, const CsvStyle& style);
// A text field as an export wrote it (quotes already read), with the
// apostrophe that csvField put in front taken off again: what reads an
// exported roster back must pass each name through this.
std::string exportedText(std::string_view field);

// The CSV of the kind, its byte-order mark first; `season` replaces the current season where one applies.
// Returns what is wrong with the folder, empty on success.
std::string exportCsv(Files& files, ExportKind kind, std::optional<int> season, std::string& csv,
                      const CsvStyle& style = {});

}  // namespace ct
