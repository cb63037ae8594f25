#include "cli/records_rebuild.h"

#include <cctype>
#include <memory>

#include "data/file_set.h"
#include "platform/files.h"
#include "records/record_update.h"

namespace ct {

namespace {

// The offers read the program-wide match list and tables; both are put back
// as they were, so a rebuild leaves no trace in the program's state.
class UpdateState {
public:
    UpdateState() : savedRecords_(teamRecords), savedMatches_(std::make_unique<MatchList>(matchList)) {
        teamRecords.yearToDate = emptyTeamRecordTable(RecordTableKind::yearToDate);
        teamRecords.lifetime = emptyTeamRecordTable(RecordTableKind::lifetime);
    }
    ~UpdateState() {
        teamRecords = savedRecords_;
        matchList = *savedMatches_;
    }
    UpdateState(const UpdateState&) = delete;
    UpdateState& operator=(const UpdateState&) = delete;

    // The player's matches in the list, as after loading his file.
    static int load(const PlayerMatches& player) {
        matchList = MatchList{};
        matchList.held = true;
        int n = 0;
        for (const MatchRecord& match : player.matches) {
            if (n + 1 >= matchListSlots - 1) break;
            matchList.slots[static_cast<size_t>(++n)] = match;
        }
        matchList.matchCount = n;
        matchList.playerName = player.entry.name;
        return n;
    }

private:
    TeamRecordState savedRecords_;
    std::unique_ptr<MatchList> savedMatches_;
};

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
    UpdateState state;
    for (const PlayerMatches& player : team.players)
        offerYearToDateTotals(UpdateState::load(player), season, player.entry.id, player.entry.name);
    return teamRecords.yearToDate;
}

TeamRecordTable rebuiltLifetime(const TeamFolder& team) {
    UpdateState state;
    const std::string label = seasonLabel(team.currentSeason);
    for (const PlayerMatches& player : team.players)
        offerLifetimeTotals(UpdateState::load(player), player.entry.id, player.entry.name, label);
    return teamRecords.lifetime;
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
            std::fprintf(err, "court-tally: %s could not be written (error %d)\n", name.c_str(), code);
            return 1;
        }
    }
    std::fprintf(out, "Rebuilt YTD.V02 (season %s) and LIFE.V02 from %zu players.\n",
                 seasonLabel(team.currentSeason).c_str(), team.players.size());
    return 0;
}

}  // namespace ct
