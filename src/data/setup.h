// The setup file: current season, next ID number, colours, school/team name.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ct {

constexpr size_t setupRecordSize = 56;
constexpr size_t teamNameCapacity = 30;

struct SetupRecord {
    uint8_t currentSeason = 0;
    uint16_t nextId = 1;
    std::array<uint8_t, 11> colours{};
    std::string teamName;
    // Reserved and unused bytes are written back as read.
    std::array<uint8_t, setupRecordSize> raw{};
};

SetupRecord decodeSetupRecord(const uint8_t* bytes);
// The record of a setup file's bytes; nullopt when they are fewer than a record.
std::optional<SetupRecord> decodeSetupFile(const std::vector<uint8_t>& bytes);
std::array<uint8_t, setupRecordSize> encodeSetupRecord(const SetupRecord& record);

struct SetupState {
    SetupRecord record;
    std::array<uint8_t, 11> colourBytes{};  // as start-up read them
    int currentSeason = 0;
    std::string teamName;
};

std::string setupFileName();
constexpr const char* setupTempName = "SETUP.XXX";
std::vector<uint8_t> setupFileImage(const SetupState& setup);
// Start-up readings; false when the setup file cannot be opened. The
// colours and the team name go to `setup`; the screen takes them from there.
bool readSetupColours(SetupState& setup);
bool loadSetupRecord(SetupState& setup);
// Read-modify-write of the record by the utilities.
void openSetupFile(SetupState& setup);
// The record's replacement without dialogs; its result code.
int writeSetupRecordQuietly(const SetupState& setup);

std::string seasonLabel(int season);

}  // namespace ct
