/*
 * Builds the fixed list of save paths the reliability tests replay, each a named step that drives
 * the program on the harness's folder. Most paths queue keys from the title screen and run the
 * whole program. Others call the save routines or the companion command directly. runSavePath runs
 * one and turns how it left, by return, a ProgramStop or a ScriptExhausted, into a RunEnd; any
 * other exception passes through.
 */
#include "support/save_paths.h"

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <initializer_list>

#include "cli/companion_commands.h"
#include "data/player_file.h"
#include "data/roster.h"
#include "data/setup.h"
#include "support/headless.h"
#include "records/record_update.h"
#include "records/team_records.h"
#include "base/program.h"
#include "shell/screens.h"
#include "shell/startup.h"
#include "data/team.h"
#include "dialogs/team_files.h"
#include "live/live_tally_screen.h"

namespace ct::test {

namespace {

// Keys from the title screen; the program ends with the last Esc.
SavePath byKeys(const std::string& name, std::initializer_list<std::string> keys) {
    // Copied into a vector the lambda owns, since the initializer_list's elements do not outlive
    // this call.
    std::vector<std::string> script(keys);
    return {name, [script](Harness& h) {
                for (const auto& k : script) h.press(k);
                RunResult r = runProgram("");
                // A stopped run is rethrown as ProgramStop so runSavePath reports it as stopped.
                if (r.stopped) throw ProgramStop{r.exitCode};
            }};
}

// The steps of a match save after the entry screen: the player file, then
// both records tables, as the entry screen runs them.
void saveMatchAndRecords(Harness& h) {
    // Each failed load or open here ends through stopProgram with status 2.
    if (!loadSetupRecord(h.team.setup)) stopProgram(2);
    loadRoster(h.team.roster);
    loadTeamRecords(h.team.records);
    h.team.roster.currentPlayer = 2;
    if (openCurrentPlayerFile(h.team) == PlayerFileOpen::notFound) stopProgram(2);
    loadMatches(h.team);
    int n = h.team.matchList.matchCount + 1;
    // The new match goes in the slot after the last one, starts as a copy of it and then gets its
    // own date and counts.
    MatchRecord& added = h.team.matchList.slots[static_cast<size_t>(n)];
    added = h.team.matchList.slots[static_cast<size_t>(n - 1)];
    added.date.assign("12/01/92");
    added.killsMade = 40;
    added.killsAttempted = 45;
    savePlayerFile(h.team);
    const std::string id = currentPlayerId(h.team.roster);
    // The player's old entries are removed before each update writes new ones, the year-to-date
    // table first, then the lifetime one.
    removePlayerRecords(h.team.records.yearToDate, id);
    updateYearToDateRecords(h.team.records.yearToDate, h.team.matchList.firstMatches(n), h.team.setup.currentSeason, id,
                            h.team.matchList.playerName);
    removePlayerRecords(h.team.records.lifetime, id);
    updateLifetimeRecords(h.team.records.lifetime, h.team.matchList.firstMatches(n), id, h.team.matchList.playerName,
                          seasonLabel(h.team.setup.currentSeason));
    releaseMatches(h.team.matchList);
    releaseRoster(h.team.roster);
}

// A live match kept from its first serve to its save, every line one event.
void liveMatch(Harness& h) {
    if (!loadSetupRecord(h.team.setup)) stopProgram(2);
    for (const auto& line : liveMatchLines()) h.type(line).press("Enter");
    // All keys, the event lines and then F3, Y and Esc, are queued before the tally screen starts
    // and reads them.
    h.press({"F3", "Y", "Esc"});
    runCourtsideTally(h.team, {}, liveMatchStart());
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

// Three players added from a CSV by the command, through the machine's
// file layer; a refused or failed import ends as a stop.
SavePath rosterImport() {
    return {"roster import", [](Harness& h) {
                const std::string csv = h.folder + "-roster.csv";
                // A header row, one active player, one inactive and one without the Active column,
                // all with CRLF line ends.
                std::ofstream(csv) << "Name,Active\r\nann lee,yes\r\nbob,no\r\ncy\r\n";
                std::FILE* quiet = std::fopen("/dev/null", "w");
                auto status = runCompanionCommandIn(h.folder, {"--import-roster", csv},
                                                    {stdin, quiet, quiet, &h.machine.files()});
                std::fclose(quiet);
                ::unlink(csv.c_str());
                // A status of 0 is success; any other, or none at all, throws a stop, with 2 when
                // there is no value.
                if (status != 0) throw ProgramStop{status.value_or(2)};
            }};
}

// A whole match typed from the SCHOOL field: opponent at its full width,
// games, date and the fifteen counts.
const std::string newMatch = "NORTHSIDE      3111592 9 2 1 3 4 6 2 5 7 9 1 1 3 4 2";

}  // namespace

const std::vector<std::string>& liveMatchLines() {
    static const std::vector<std::string> lines = {"12S", "7D", "12A#", "12S#", "12S=", "7R",
                                                   "7A",  "-",  "7S",   "12B#", "G"};
    return lines;
}

// The line-up pairs 12 and 7, the numbers the event lines start with, with demo players 0001 and
// 0002.
LiveStart liveMatchStart() { return {"EASTSIDE", "09/14/92", LineUp{{12, "0001"}, {7, "0002"}}}; }

const std::vector<SavePath>& savePaths() {
    // Built once on first use; the byKeys scripts begin with Space on the title screen and end
    // with the Esc presses that leave the program.
    static const std::vector<SavePath> paths = {
        byKeys("roster addition", {"Space", "Up", "Up", "Enter", "Enter", "jones", "Enter", "Esc", "Esc"}),
        byKeys("roster deletion", {"Space", "Up", "Up", "Enter", "Down", "Enter", "0003", "Enter", "Y", "Esc", "Esc"}),
        byKeys("new match", {"Space", "Enter", newMatch, "F3", "Esc", "Esc"}),
        byKeys("changed match with re-sort", {"Space", "Enter", "F8", "1", "Enter", "Enter", "Enter", "123192", "F3",
                                              "Esc", "Esc"}),
        byKeys("match deletion", {"Space", "Enter", "F4", "1", "Enter", "Esc", "Esc"}),
        byKeys("rename with F6", {"Space", "Enter", "F6", "garcia", "Enter", newMatch, "F3", "Esc", "Esc"}),
        byKeys("Ctrl-D and Ctrl-A", {"Space", "Enter", "Ctrl-D", "F5", "Ctrl-A", "Esc", "Esc"}),
        byKeys("printer selection", {"Space", "Up", "Up", "Enter", "Up", "Enter", "Enter", "Down", "Enter", "Esc", "Esc"}),
        byKeys("records editor", {"Space", "Down", "Enter", "Ctrl-D", "Del", "Esc", "Esc", "Esc"}),
        direct("match save with records update", saveMatchAndRecords),
        byKeys("season change", {"Space", "Up", "Up", "Enter", "Down", "Down", "Enter", "93", "Enter", "Esc", "Esc"}),
        byKeys("team name",
               {"Space", "Up", "Up", "Enter", "Down", "Down", "Down", "Down", "Enter", "central high", "Enter", "Esc", "Esc"}),
        byKeys("colours", {"Space", "Up", "Up", "Enter", "Down", "Down", "Down", "Down", "Down", "Enter", "11", "Enter",
                           "5", "Enter", "23", "Enter", "Esc", "Esc", "y", "Esc", "Esc"}),
        rosterImport(),
        [] {
            // Made through direct and then marked, since its several saves are the one thing
            // setting it apart.
            SavePath live = direct("live match and its save", liveMatch);
            live.severalSaves = true;
            return live;
        }(),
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
