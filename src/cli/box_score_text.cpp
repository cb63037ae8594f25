#include "cli/box_score_text.h"

#include <algorithm>
#include <array>
#include <optional>

#include "base/text.h"
#include "cli/export_csv.h"
#include "stats/stat_line.h"

namespace ct {

namespace {

using namespace stat;

struct BoxColumn {
    std::string_view heading;
    int counter;
};

// The screen's order: digs stand before dinks.
constexpr size_t opponentCapacity = 15;

constexpr std::array<BoxColumn, 16> boxColumns = {{
    {"Games", games},
    {"Serves In", servesIn},
    {"Serves Out", servesOut},
    {"Aces", aces},
    {"Points", points},
    {"Receptions Made", receptionsMade},
    {"Receptions Attempted", receptionsAttempted},
    {"Blocks Made", blocksMade},
    {"Blocks Attempted", blocksAttempted},
    {"Kills Made", killsMade},
    {"Kills Attempted", killsAttempted},
    {"Digs Made", digsMade},
    {"Digs Attempted", digsAttempted},
    {"Dinks Made", dinksMade},
    {"Dinks Attempted", dinksAttempted},
    {"Fouls", fouls},
}};

std::vector<std::string> csvLine(std::string id, std::string name, const StatLine& line, int gamesPlayed) {
    std::vector<std::string> fields = {std::move(id), std::move(name)};
    for (const BoxColumn& c : boxColumns) fields.push_back(std::to_string(c.counter == games ? gamesPlayed : line[c.counter]));
    return fields;
}

// The stored opponent text the name stands for: the name itself, else the
// name padded as the entry screen stores it, else any text that differs in
// its trailing blanks only; empty when no match of the date has one.
std::optional<std::string> storedOpponent(const TeamFolder& team, const std::string& date, const std::string& name) {
    std::string padded = name.size() < opponentCapacity ? name + std::string(opponentCapacity - name.size(), ' ') : name;
    std::optional<std::string> chosen;
    int rank = 3;
    for (const PlayerMatches& p : team.players)
        for (const MatchRecord& m : p.matches) {
            if (m.date.text() != date) continue;
            std::string_view stored = m.opponent.text();
            int r = stored == name ? 0 : stored == padded ? 1 : trimTrailingBlanks(stored) == trimTrailingBlanks(name) ? 2 : 3;
            if (r < rank) {
                rank = r;
                chosen = std::string(stored);
            }
        }
    return chosen;
}

}  // namespace

FolderBoxScore folderBoxScore(const TeamFolder& team, const std::string& date, const std::string& opponent) {
    FolderBoxScore box{{date, opponent}, {}, {}};
    std::optional<std::string> stored = storedOpponent(team, date, opponent);
    if (!stored) return box;
    box.match.opponent = *stored;
    for (const PlayerMatches& p : team.players)
        for (const MatchRecord& m : p.matches) {
            if (!isBoxScoreMatch(m, box.match)) continue;
            StatLine line = statLineFromRecord(m);
            addStatLine(line, box.tally.totals);
            box.tally.highestGames = std::max<int>(box.tally.highestGames, m.games);
            box.tally.rows.push_back({p.entry.name, line});
            box.ids.push_back(p.entry.id);
        }
    return box;
}

std::string boxScoreCsv(const FolderBoxScore& box) {
    std::vector<std::string> heading = {"ID", "Name"};
    for (const BoxColumn& c : boxColumns) heading.emplace_back(c.heading);
    std::string csv = csvRow(heading);
    for (size_t i = 0; i < box.tally.rows.size(); ++i) {
        const BoxScoreRow& row = box.tally.rows[i];
        csv += csvRow(csvLine(utf8Text(box.ids[i]), utf8Text(row.name), row.line, row.line[games]));
    }
    return csv + csvRow(csvLine("", "TOTALS", box.tally.totals, box.tally.highestGames));
}

std::string boxScoreText(const FolderBoxScore& box) {
    std::string text;
    for (const std::string& line : boxScoreReport(box.match, box.tally, ReportOutput::printer).lines)
        text += utf8Text(trimTrailingBlanks(line)) + "\n";
    return text;
}

int writeBoxScore(Files& files, BoxScoreForm form, const std::string& date, const std::string& opponent,
                  std::FILE* out, std::FILE* err) {
    TeamFolder team;
    if (std::string problem = readTeamFolder(files, team); !problem.empty()) {
        std::fprintf(err, "court-tally: %s; no box score was written\n", problem.c_str());
        return 1;
    }
    FolderBoxScore box = folderBoxScore(team, date, opponent);
    if (box.tally.rows.empty()) {
        std::fprintf(err, "court-tally: no player has a match on %s versus %s\n", date.c_str(), opponent.c_str());
        return 1;
    }
    std::string result = form == BoxScoreForm::csv ? boxScoreCsv(box) : boxScoreText(box);
    std::fwrite(result.data(), 1, result.size(), out);
    return std::fflush(out) == 0 && !std::ferror(out) ? 0 : 1;
}

}  // namespace ct
