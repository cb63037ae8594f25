// Spreadsheet export: the roster, the season summary, each player's
// statistics, every match, and the team records as RFC 4180 CSV in UTF-8.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "records/team_records.h"
#include "cli/team_folder.h"

namespace ct {

class Files;

enum class ExportKind { roster, summary, stats, matches, recordsYearToDate, recordsLifetime };

std::optional<ExportKind> exportKindNamed(std::string_view name);
// "roster, summary, ..." for the usage text.
std::string exportKindNames();

// One field, quoted when it holds a comma, a quote or a line break.
std::string csvField(std::string_view text);
// Fields joined by commas, ended by CRLF.
std::string csvRow(const std::vector<std::string>& fields);

// The CSV of the kind; `season` replaces the current season where one applies.
// Returns what is wrong with the folder, empty on success.
std::string exportCsv(Files& files, ExportKind kind, std::optional<int> season, std::string& csv);

}  // namespace ct
