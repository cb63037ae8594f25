#include "cli/export_csv.h"

#include <array>
#include <functional>

#include "cli/records_rebuild.h"
#include "cli/team_figures.h"

namespace ct {

namespace {

struct KindName {
    std::string_view name;
    ExportKind kind;
};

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

template <size_t N>
std::vector<std::string> headings(std::vector<std::string> lead, const std::array<FigureColumn, N>& columns) {
    for (const FigureColumn& column : columns) lead.emplace_back(column.heading);
    return lead;
}

template <size_t N>
void appendFigures(std::vector<std::string>& row, const std::array<FigureColumn, N>& columns, const Counts& counts) {
    for (const FigureColumn& column : columns) row.push_back(figureText(column, counts));
}

void exportRoster(const TeamFolder& team, std::string& csv) {
    csv += csvRow({"ID", "Name", "Active"});
    for (const PlayerMatches& p : team.players)
        csv += csvRow({utf8Text(p.entry.id), utf8Text(p.entry.name), p.entry.active ? "yes" : "no"});
}

void exportSummary(const TeamFolder& team, int season, std::string& csv) {
    csv += csvRow(headings({"ID", "Name", "Season"}, summaryColumns));
    for (const PlayerMatches& p : team.players) {
        std::vector<std::string> row = {utf8Text(p.entry.id), utf8Text(p.entry.name), seasonLabel(season)};
        appendFigures(row, summaryColumns, countsOf(seasonTotal(p, season)));
        csv += csvRow(row);
    }
}

void exportStatistics(const TeamFolder& team, int season, std::string& csv) {
    csv += csvRow(headings({"ID", "Name", "Totals", "Season"}, statisticsColumns));
    for (const PlayerMatches& p : team.players) {
        for (bool lifetime : {false, true}) {
            std::vector<std::string> row = {utf8Text(p.entry.id), utf8Text(p.entry.name),
                                            lifetime ? "Lifetime" : "Year-to-date",
                                            lifetime ? "" : seasonLabel(season)};
            appendFigures(row, statisticsColumns, countsOf(lifetime ? lifetimeTotal(p) : seasonTotal(p, season)));
            csv += csvRow(row);
        }
    }
}

void exportMatches(const TeamFolder& team, std::optional<int> season, std::string& csv) {
    std::vector<std::string> head = {"ID", "Name", "Match", "Season", "Date", "Opponent", "Games"};
    head.insert(head.end(), matchCountHeadings.begin(), matchCountHeadings.end());
    csv += csvRow(head);
    for (const PlayerMatches& p : team.players) {
        int number = 0;
        for (const MatchRecord& m : p.matches) {
            ++number;
            if (season && m.season != *season) continue;
            std::vector<std::string> row = {utf8Text(p.entry.id), utf8Text(p.entry.name), std::to_string(number),
                                            seasonLabel(m.season), isoDate(m), utf8Text(m.opponent.text()),
                                            std::to_string(m.games)};
            for (int k = 0; k < 15; ++k) row.push_back(std::to_string(statisticByte(m, k)));
            csv += csvRow(row);
        }
    }
}

std::string recordValue(const TeamRecordTable& table, int c, int value) {
    std::string text = recordValueText(recordTitle(table, c).kind, value);
    return text.substr(text.find_first_not_of(' '));
}

void exportRecords(const TeamRecordTable& table, const std::string& yearToDateLabel, std::string& csv) {
    csv += csvRow({"Category", "Title", "Standing", "Name", "ID", "Value", "Season"});
    for (int c = 1; c <= categoryCount(table); ++c) {
        std::string title(recordTitle(table, c).title);
        if (isSeasonCategory(table, c)) title += " - SEASON";
        const RecordCategory& category = table.categories[static_cast<size_t>(c - 1)];
        for (const RecordStanding& s : recordStandings(category)) {
            const RecordEntry& e = category.places[static_cast<size_t>(s.place - 1)];
            std::string label = hasSeasonLabels(table) ? std::string(e.seasonLabel.text()) : yearToDateLabel;
            csv += csvRow({std::to_string(c), title, std::to_string(s.standing), utf8Text(e.name.text()),
                           utf8Text(e.idNumber.text()), recordValue(table, c, e.value), utf8Text(label)});
        }
    }
}

std::string exportRecordKind(Files& files, const TeamFolder& team, ExportKind kind, std::optional<int> season,
                             std::string& csv) {
    TeamRecordTable table;
    bool pastSeason = kind == ExportKind::recordsYearToDate && season && *season != team.currentSeason;
    if (pastSeason) {
        // The file keeps the current season only; another one is recomputed.
        table = rebuiltYearToDate(team, *season);
    } else {
        auto tableKind = kind == ExportKind::recordsLifetime ? RecordTableKind::lifetime : RecordTableKind::yearToDate;
        if (std::string problem = readRecordTable(files, tableKind, table); !problem.empty()) return problem;
    }
    exportRecords(table, seasonLabel(season.value_or(team.currentSeason)), csv);
    return "";
}

}  // namespace

std::optional<ExportKind> exportKindNamed(std::string_view name) {
    for (const KindName& k : kindNames)
        if (k.name == name) return k.kind;
    return std::nullopt;
}

std::string exportKindNames() {
    std::string names;
    for (const KindName& k : kindNames) names += (names.empty() ? "" : ", ") + std::string(k.name);
    return names;
}

std::string csvField(std::string_view text) {
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

std::string csvRow(const std::vector<std::string>& fields) {
    std::string row;
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) row += ',';
        row += csvField(fields[i]);
    }
    return row + "\r\n";
}

std::string exportCsv(Files& files, ExportKind kind, std::optional<int> season, std::string& csv) {
    csv.clear();
    TeamFolder team;
    if (std::string problem = readTeamFolder(files, team); !problem.empty()) return problem;
    int chosen = season.value_or(team.currentSeason);
    switch (kind) {
        case ExportKind::roster: exportRoster(team, csv); break;
        case ExportKind::summary: exportSummary(team, chosen, csv); break;
        case ExportKind::stats: exportStatistics(team, chosen, csv); break;
        case ExportKind::matches: exportMatches(team, season, csv); break;
        case ExportKind::recordsYearToDate:
        case ExportKind::recordsLifetime: return exportRecordKind(files, team, kind, season, csv);
    }
    return "";
}

}  // namespace ct
