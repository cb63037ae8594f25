/*
 * Turns a team folder into CSV text for one of six export kinds, chosen by name through kindNames.
 * exportCsv reads the folder, starts the text with a byte order mark and hands a Sheet to the
 * matching exporter. Each exporter writes a heading row, then one row per player, match or record
 * standing. Every field passes through csvField, which puts an apostrophe before formula starts
 * and quotes fields holding the separator, quotes or line ends. With decimalComma set, the
 * separator becomes a semicolon and decimal points in figures become commas; exportedText removes
 * the apostrophe again.
 */
#include "cli/export_csv.h"

#include <algorithm>
#include <array>
#include <functional>

#include "base/text.h"
#include "team/rebuilt_records.h"
#include "team/team_figures.h"

namespace ct {

namespace {

struct KindName {
    std::string_view name;
    ExportKind kind;
};

// This order is the order of exportKindList and exportKindNames.
constexpr std::array<KindName, 6> kindNames = {{
    {"roster", ExportKind::roster},
    {"summary", ExportKind::summary},
    {"stats", ExportKind::stats},
    {"matches", ExportKind::matches},
    {"records-ytd", ExportKind::recordsYearToDate},
    {"records-life", ExportKind::recordsLifetime},
}};

// The statistics bytes of a match in record order, with their headings.
constexpr std::array<std::string_view, 15> matchCountHeadings = {
    "Serves In",        "Serves Out",     "Aces",         "Points",          "Receptions Made",
    "Receptions Attempted", "Blocks Made", "Blocks Attempted", "Kills Made", "Kills Attempted",
    "Dinks Made",       "Dinks Attempted", "Digs Made",   "Digs Attempted",  "Fouls"};

// The CSV being written and how its fields are written.
struct Sheet {
    // A reference to the caller's string, so Sheet copies passed by value all append to the same
    // text.
    std::string& csv;
    const CsvStyle& style;
    void row(const std::vector<std::string>& fields) { csv += csvRow(fields, style); }
};

template <size_t N>
std::vector<std::string> headings(std::vector<std::string> lead, const std::array<FigureColumn, N>& columns) {
    for (const FigureColumn& column : columns) lead.emplace_back(column.heading);
    return lead;
}

template <size_t N>
void appendFigures(std::vector<std::string>& row, const std::array<FigureColumn, N>& columns, const Counts& counts,
                   const CsvStyle& style) {
    // Figures go through csvDecimal, so a decimal-comma sheet shows 12,5 instead of 12.5.
    for (const FigureColumn& column : columns) row.push_back(csvDecimal(figureText(column, counts), style));
}

void exportRoster(const TeamFolder& team, Sheet sheet) {
    sheet.row({"ID", "Name", "Active"});
    for (const PlayerMatches& p : team.players)
        sheet.row({utf8Text(p.entry.id), utf8Text(p.entry.name), p.entry.active ? "yes" : "no"});
}

void exportSummary(const TeamFolder& team, int season, Sheet sheet) {
    sheet.row(headings({"ID", "Name", "Season"}, summaryColumns));
    for (const PlayerMatches& p : team.players) {
        // Every row repeats the chosen season's label.
        std::vector<std::string> row = {utf8Text(p.entry.id), utf8Text(p.entry.name), seasonLabel(season)};
        appendFigures(row, summaryColumns, countsOf(seasonTotal(p, season)), sheet.style);
        sheet.row(row);
    }
}

void exportStatistics(const TeamFolder& team, int season, Sheet sheet) {
    sheet.row(headings({"ID", "Name", "Totals", "Season"}, statisticsColumns));
    for (const PlayerMatches& p : team.players) {
        // Two rows per player, year-to-date first; the lifetime row leaves Season empty.
        for (bool lifetime : {false, true}) {
            std::vector<std::string> row = {utf8Text(p.entry.id), utf8Text(p.entry.name),
                                            lifetime ? "Lifetime" : "Year-to-date",
                                            lifetime ? "" : seasonLabel(season)};
            appendFigures(row, statisticsColumns, countsOf(lifetime ? lifetimeTotal(p) : seasonTotal(p, season)),
                          sheet.style);
            sheet.row(row);
        }
    }
}

// Unlike the other exporters, this one keeps the season optional: with none, every match of every
// season is written.
void exportMatches(const TeamFolder& team, std::optional<int> season, Sheet sheet) {
    std::vector<std::string> head = {"ID", "Name", "Match", "Season", "Date", "Opponent", "Games"};
    head.insert(head.end(), matchCountHeadings.begin(), matchCountHeadings.end());
    sheet.row(head);
    for (const PlayerMatches& p : team.players) {
        int number = 0;
        for (const MatchRecord& m : p.matches) {
            // The number counts before the season filter, so each match keeps its place in the
            // player's list; a player's third match stays number 3 even when the first two are
            // filtered out.
            ++number;
            if (season && m.season != *season) continue;
            // Without the entry screen's padding, so that one opponent is one text.
            std::vector<std::string> row = {utf8Text(p.entry.id), utf8Text(p.entry.name), std::to_string(number),
                                            seasonLabel(m.season), isoDate(m),
                                            utf8Text(trimTrailingBlanks(m.opponent.text())), std::to_string(m.games)};
            // The 15 statistic bytes, in the order of matchCountHeadings.
            for (int k = 0; k < 15; ++k) row.push_back(std::to_string(statisticByte(m, k)));
            sheet.row(row);
        }
    }
}

std::string recordValue(const TeamRecordTable& table, int c, int value) {
    std::string text = recordValueText(recordTitle(table, c).kind, value);
    // Leading blanks are dropped. For an all-blank text, npos is clamped to the size and the
    // result is empty.
    return text.substr(std::min(text.size(), text.find_first_not_of(' ')));
}

void exportRecords(const TeamRecordTable& table, const std::string& yearToDateLabel, Sheet sheet) {
    sheet.row({"Category", "Title", "Standing", "Name", "ID", "Value", "Season"});
    // Categories are numbered from 1 and stored from index 0; places are likewise 1-based.
    for (int c = 1; c <= categoryCount(table); ++c) {
        std::string title(recordTitle(table, c).title);
        if (isSeasonCategory(table, c)) title += " - SEASON";
        const RecordCategory& category = table.categories[static_cast<size_t>(c - 1)];
        for (const RecordStanding& s : recordStandings(category)) {
            const RecordEntry& e = category.places[static_cast<size_t>(s.place - 1)];
            // Tables with their own season labels use each entry's label; otherwise every row gets
            // the label passed in.
            std::string label = hasSeasonLabels(table) ? std::string(e.seasonLabel.text()) : yearToDateLabel;
            sheet.row({std::to_string(c), title, std::to_string(s.standing), utf8Text(e.name.text()),
                       utf8Text(e.idNumber.text()), csvDecimal(recordValue(table, c, e.value), sheet.style),
                       utf8Text(label)});
        }
    }
}

std::string exportRecordKind(Files& files, const TeamFolder& team, ExportKind kind, std::optional<int> season,
                             Sheet sheet) {
    TeamRecordTable table;
    // Only a year-to-date export for a season other than the current one is rebuilt from the
    // players' matches; lifetime always comes from its file.
    bool pastSeason = kind == ExportKind::recordsYearToDate && season && *season != team.currentSeason;
    if (pastSeason) {
        // The file keeps the current season only; another one is recomputed.
        table = rebuiltYearToDate(team, *season);
    } else {
        auto tableKind = kind == ExportKind::recordsLifetime ? RecordTableKind::lifetime : RecordTableKind::yearToDate;
        if (std::string problem = readRecordTable(files, tableKind, table); !problem.empty()) return problem;
    }
    // The label is the season asked for, or the current season when none is given.
    exportRecords(table, seasonLabel(season.value_or(team.currentSeason)), sheet);
    return "";
}

// Characters that begin a formula in a spreadsheet (OWASP's list), and the
// blank, which readers that trim fields would lose.
bool needsApostrophe(std::string_view text) {
    // Leading apostrophes are skipped, so "'=1" still gets one more, becoming "''=1". exportedText
    // then turns it back into "'=1". A text of apostrophes only needs none.
    size_t first = text.find_first_not_of('\'');
    return first != std::string_view::npos && std::string_view("=+-@\t\r ").find(text[first]) != std::string_view::npos;
}

}  // namespace

std::optional<ExportKind> exportKindNamed(std::string_view name) {
    for (const KindName& k : kindNames)
        if (k.name == name) return k.kind;
    return std::nullopt;
}

std::vector<std::string> exportKindList() {
    std::vector<std::string> names;
    for (const KindName& k : kindNames) names.emplace_back(k.name);
    return names;
}

std::string exportKindNames() {
    std::string names;
    for (const std::string& name : exportKindList()) names += (names.empty() ? "" : ", ") + name;
    return names;
}

std::string csvField(std::string_view text, const CsvStyle& style) {
    std::string field = needsApostrophe(text) ? "'" + std::string(text) : std::string(text);
    // Only the active separator, the quote and line ends need quoting, so a comma in a semicolon
    // file stays bare. Quotes are doubled: say"hi becomes "say""hi".
    if (field.find_first_of(style.decimalComma ? ";\"\r\n" : ",\"\r\n") == std::string::npos) return field;
    std::string quoted = "\"";
    for (char c : field) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

std::string csvRow(const std::vector<std::string>& fields, const CsvStyle& style) {
    std::string row;
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) row += style.decimalComma ? ';' : ',';
        row += csvField(fields[i], style);
    }
    // Each row ends in CR LF.
    return row + "\r\n";
}

std::string csvDecimal(std::string figure, const CsvStyle& style) {
    size_t point = figure.find('.');
    // Only digits with exactly one point count as a number: 12.5 becomes 12,5, while 1.2.3, -1.5
    // and 12 are left as they are.
    bool number = point != std::string::npos && figure.find_first_not_of("0123456789.") == std::string::npos &&
                  figure.find('.', point + 1) == std::string::npos;
    if (style.decimalComma && number) figure[point] = ',';
    return figure;
}

std::string exportedText(std::string_view field) {
    // Removes the apostrophe only where csvField would have added it, so "'abc" stays whole.
    if (!field.empty() && field.front() == '\'' && needsApostrophe(field)) field.remove_prefix(1);
    return std::string(field);
}

std::string exportCsv(Files& files, ExportKind kind, std::optional<int> season, std::string& csv,
                      const CsvStyle& style) {
    // Cleared first, so a failed read leaves no text.
    csv.clear();
    TeamFolder team;
    if (std::string problem = readTeamFolder(files, team); !problem.empty()) return problem;
    // The summary and stats sheets need one season and default to the current one; the matches
    // sheet gets the optional season itself.
    int chosen = season.value_or(team.currentSeason);
    csv = csvByteOrderMark;
    Sheet sheet{csv, style};
    switch (kind) {
        case ExportKind::roster: exportRoster(team, sheet); break;
        case ExportKind::summary: exportSummary(team, chosen, sheet); break;
        case ExportKind::stats: exportStatistics(team, chosen, sheet); break;
        case ExportKind::matches: exportMatches(team, season, sheet); break;
        case ExportKind::recordsYearToDate:
        // The record kinds can fail on reading their table and return that problem.
        case ExportKind::recordsLifetime: return exportRecordKind(files, team, kind, season, sheet);
    }
    return "";
}

}  // namespace ct
