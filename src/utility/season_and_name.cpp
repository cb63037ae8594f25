#include "utility/season_and_name.h"

#include <string>

#include "data/setup.h"
#include "dialogs/popups.h"
#include "platform/platform.h"
#include "records/team_records.h"
#include "screen/draw.h"
#include "screen/keyboard.h"
#include "screen/video.h"
#include "dialogs/team_files.h"

namespace ct {

namespace {

constexpr int firstSeason = 1;
constexpr int lastSeason = 99;  // seasons run 0 to 99; 100 has no label
constexpr int seasonFieldColumn = 49;
constexpr int seasonFieldRow = 21;
constexpr int seasonDigits = 2;
constexpr int setupPauseMs = 500;
constexpr int clearPauseMs = 1000;

// Asks until a season from 1 to 99 is typed; -1 for Esc.
int askSeason() {
    int value = lastSeason + 2;
    forgetLastKey();
    showCursor();
    while ((value < firstSeason || value > lastSeason) && lastKey() != key::escape) {
        clearInputField(seasonFieldColumn, seasonFieldRow, seasonDigits);
        setColorSlot(slotEditArea);
        value = readNumber(seasonDigits);
    }
    hideCursor();
    return lastKey() == key::escape ? -1 : value;
}

// The season is believed only once the setup file holds it; a failed write
// offers abort or retry and abort ends the program with the old season.
void storeSeason(SetupState& teamSetup, int season) {
    setColorSlot(slotMain);
    openSetupFile(teamSetup);
    showMessageBox("Updating the Current Season File...");
    teamSetup.record.currentSeason = static_cast<uint8_t>(season);
    writeSetupRecord(teamSetup);
    platform().delay(setupPauseMs);
    teamSetup.currentSeason = season;
}

// The new season and the emptied year-to-date records belong together: when
// the reset is abandoned, the old season goes back into the setup file.
void clearYearToDate(Team& team, int oldSeason) {
    SetupState& teamSetup = team.setup;
    showMessageBox("Clearing Old Year-To-Date Records...");
    try {
        resetYearToDateRecords(team.records);
    } catch (...) {
        teamSetup.record.currentSeason = static_cast<uint8_t>(oldSeason);
        if (writeSetupRecordQuietly(teamSetup) == io::ok) teamSetup.currentSeason = oldSeason;
        throw;
    }
    platform().delay(clearPauseMs);
}

void storeTeamName(SetupState& teamSetup, const std::string& name) {
    openSetupFile(teamSetup);
    writeAt(44, 19, "Saving Name...");
    teamSetup.record.teamName = name;
    writeSetupRecord(teamSetup);
    teamSetup.teamName = name;
}

}  // namespace

void changeSeason(Team& team) {
    saveScreen(saveArea(2));
    keepMenuImage();
    openPrompt(PromptKind::seasonList);
    int season = askSeason();
    if (season >= 0 && season != team.setup.currentSeason) {
        int oldSeason = team.setup.currentSeason;
        storeSeason(team.setup, season);
        clearYearToDate(team, oldSeason);
    }
    restoreScreen(saveArea(2));
}

void changeTeamName(Team& team) {
    saveScreen(saveArea(1));
    keepMenuImage();
    showCursor();
    setColorSlot(slotWindow1);
    openPanel({.middle = 5, .width = 46, .xShift = 10, .yShift = 5});
    writeAt(38, 11, "     SCHOOL/TEAM NAME");
    writeAt(40, 14, "Enter School/Team Name ");
    writeAt(47, 19, "Esc-QUIT");
    clearInputField(36, 16, static_cast<int>(teamNameCapacity));
    std::string name;
    uint8_t keyCode = 0;
    readText(name, keyCode, static_cast<int>(teamNameCapacity));
    if (keyCode != key::escape) {
        setColorSlot(slotWindow1);
        writeAt(45, 19, std::string(13, ' '));
        name = trimTrailingBlanks(name);
        if (!name.empty()) storeTeamName(team.setup, name);
    }
    restoreScreen(saveArea(1));
    hideCursor();
}

}  // namespace ct
