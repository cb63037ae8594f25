#include "cli/records_rebuild.h"

#include <cctype>

#include "data/file_set.h"
#include "platform/files.h"
#include "records/record_update.h"
#include "cli/data_folder.h"

namespace ct {

namespace {

bool confirmed(std::FILE* answers, std::FILE* out) {
    std::fputs("Rebuild the team records now? [y/N] ", out);
    std::fflush(out);
    if (answers == nullptr) return false;
    char line[64];
    if (std::fgets(line, sizeof line, answers) == nullptr) return false;
    return std::tolower(static_cast<unsigned char>(line[0])) == 'y';
}

constexpr const char* warning =
    "This recomputes YTD.V02 and LIFE.V02 from every player's matches, as the\n"
    "saves would have left them. Places removed with the deletion editor come\n"
    "back, and places of players no longer on the roster are dropped.\n";

}  // namespace

TeamRecordTable rebuiltYearToDate(const TeamFolder& team, int season) {
    TeamRecordTable table = emptyTeamRecordTable(RecordTableKind::yearToDate);
    for (const PlayerMatches& player : team.players)
        offerYearToDateTotals(table, player.matches, season, player.entry.id, player.entry.name);
    return table;
}

TeamRecordTable rebuiltLifetime(const TeamFolder& team) {
    TeamRecordTable table = emptyTeamRecordTable(RecordTableKind::lifetime);
    const std::string label = seasonLabel(team.currentSeason);
    for (const PlayerMatches& player : team.players)
        offerLifetimeTotals(table, player.matches, player.entry.id, player.entry.name, label);
    return table;
}

int rebuildRecordFiles(Files& files, const RebuildOptions& options, std::FILE* answers, std::FILE* out,
                       std::FILE* err) {
    TeamFolder team;
    if (std::string problem = readTeamFolder(files, team); !problem.empty()) {
        std::fprintf(err, "court-tally: %s; the records were not rebuilt\n", problem.c_str());
        return 1;
    }
    std::fputs(warning, out);
    if (!options.assumeYes && !confirmed(answers, out)) {
        std::fputs("\nNothing was changed.\n", out);
        return 1;
    }
    for (const TeamRecordTable& table : {rebuiltYearToDate(team, team.currentSeason), rebuiltLifetime(team)}) {
        const std::string name = teamRecordFileName(table.kind);
        const std::string temp = name.substr(0, name.find('.')) + ".XXX";
        if (int code = files.replace(name, temp, encodeTeamRecordTable(table))) {
            std::fprintf(err, "court-tally: %s could not be written: %s\n", name.c_str(), plainReason(code).c_str());
            return 1;
        }
    }
    std::fprintf(out, "Rebuilt YTD.V02 (season %s) and LIFE.V02 from %zu players.\n",
                 seasonLabel(team.currentSeason).c_str(), team.players.size());
    return 0;
}

}  // namespace ct
