#include "support/save_paths.h"

#include <initializer_list>

#include "data/player_file.h"
#include "data/roster.h"
#include "data/setup.h"
#include "platform/headless.h"
#include "records/record_update.h"
#include "records/team_records.h"
#include "shell/program.h"
#include "shell/screens.h"
#include "shell/startup.h"

namespace ct::test {

namespace {

// Keys from the title screen; the program ends with the last Esc.
SavePath byKeys(const std::string& name, std::initializer_list<std::string> keys) {
    std::vector<std::string> script(keys);
    return {name, [script](Harness& h) {
                for (const auto& k : script) h.press(k);
                installMenuActions();
                RunResult r = runProgram("");
                if (r.keepScreen) throw ProgramStop{r.exitCode};
            }};
}

// The steps of a match save after the entry screen: the player file, then
// both records tables, as the entry screen runs them.
void saveMatchAndRecords(Harness&) {
    if (!loadSetupRecord()) stopProgram(2);
    loadRoster();
    loadTeamRecords();
    roster.currentPlayer = 2;
    if (tryOpenPlayerFile()) stopProgram(2);
    loadMatches();
    int n = matchList.matchCount + 1;
    MatchRecord& added = matchList.slots[static_cast<size_t>(n)];
    added = matchList.slots[static_cast<size_t>(n - 1)];
    added.date.assign("12/01/92");
    added.killsMade = 40;
    added.killsAttempted = 45;
    savePlayerFile();
    const std::string id = currentPlayerId();
    removePlayerRecords(teamRecords.yearToDate, id);
    updateYearToDateRecords(n, setup.currentSeason, id, matchList.playerName);
    removePlayerRecords(teamRecords.lifetime, id);
    updateLifetimeRecords(n, id, matchList.playerName, seasonLabel(setup.currentSeason));
    releaseMatches();
    releaseRoster();
}

SavePath direct(const std::string& name, void (*steps)(Harness&)) {
    return {name, [steps](Harness& h) {
                try {
                    steps(h);
                } catch (const FatalFailure& failure) {
                    showFatalError(failure.code, failure.locationHigh, failure.locationLow);
                    throw ProgramStop{0};
                }
            }};
}

}  // namespace

const std::vector<SavePath>& savePaths() {
    static const std::vector<SavePath> paths = {
        byKeys("roster addition", {"Space", "Up", "Up", "Enter", "Enter", "jones", "Enter", "Esc", "Esc"}),
        byKeys("roster deletion", {"Space", "Up", "Up", "Enter", "Down", "Enter", "0003", "Enter", "Y", "Esc", "Esc"}),
        direct("match save with records update", saveMatchAndRecords),
        byKeys("season change", {"Space", "Up", "Up", "Enter", "Down", "Down", "Enter", "93", "Enter", "Esc", "Esc"}),
        byKeys("team name",
               {"Space", "Up", "Up", "Enter", "Down", "Down", "Down", "Down", "Enter", "central high", "Enter", "Esc", "Esc"}),
        byKeys("colours", {"Space", "Up", "Up", "Enter", "Down", "Down", "Down", "Down", "Down", "Enter", "11", "Enter",
                           "5", "Enter", "23", "Enter", "Esc", "Esc", "y", "Esc", "Esc"}),
    };
    return paths;
}

RunEnd runSavePath(const SavePath& path, Harness& h) {
    try {
        path.run(h);
        return RunEnd::completed;
    } catch (const ProgramStop&) {
        return RunEnd::stopped;
    } catch (const ScriptExhausted&) {
        return RunEnd::waiting;
    }
}

}  // namespace ct::test
