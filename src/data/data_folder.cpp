/*
 * Creates a fresh data folder: a setup record for the chosen season and team name, empty
 * year-to-date and lifetime record tables, printer vendor and model lists from the shipped
 * catalog, and a printer definition file filled with noCodeByte. createDataFolder builds every
 * file's bytes in memory first. It refuses to proceed if any of those files already exists, unless
 * force is set. Otherwise it writes each file through files.replace with a ".TMP" temporary.
 */
#include "data/data_folder.h"

#include "data/setup.h"
#include "platform/files.h"
#include "print/printer_catalog.h"
#include "print/printer_definition.h"
#include "records/team_records.h"

namespace ct {

// Blue form with yellow fields, grey popups, cyan menus with a blue bar.
const uint8_t defaultSlotColours[11] = {0x1E, 0x4E, 0x17, 0x1E, 0x1B, 0x3F, 0x70, 0x1F, 0x71, 0x30, 0x1F};

// All raw bytes are zeroed first so unset fields encode as zeros. Player IDs start from 1, and the
// team name is cut to teamNameCapacity. The season is cast to a byte without a check here;
// createDataFolder checks its range first.
std::vector<uint8_t> newSetupFile(const NewFolderOptions& options) {
    SetupRecord r;
    r.raw.fill(0);
    r.currentSeason = static_cast<uint8_t>(options.season);
    r.nextId = 1;
    std::copy(std::begin(defaultSlotColours), std::end(defaultSlotColours), r.colours.begin());
    r.teamName = options.teamName.substr(0, teamNameCapacity);
    auto bytes = encodeSetupRecord(r);
    return {bytes.begin(), bytes.end()};
}

NewFolderResult createDataFolder(Files& files, const NewFolderOptions& options) {
    NewFolderResult result;
    if (options.season < 0 || options.season > 99) {
        result.message = "the season must be a number from 0 to 99";
        return result;
    }
    const auto& catalog = shippedPrinterCatalog();
    std::vector<std::pair<std::string, std::vector<uint8_t>>> contents = {
        {setupFileName(), newSetupFile(options)},
        {teamRecordFileName(RecordTableKind::yearToDate),
         encodeTeamRecordTable(emptyTeamRecordTable(RecordTableKind::yearToDate))},
        {teamRecordFileName(RecordTableKind::lifetime),
         encodeTeamRecordTable(emptyTeamRecordTable(RecordTableKind::lifetime))},
        {"PRT.VDF", encodeVendorFile(catalog)},
        {"PRT.MDF", encodeModelFile(catalog)},
        {"PRT.FDF", std::vector<uint8_t>(printerDefinitionSize, noCodeByte)},
    };
    // Every name is checked before any is written, so a refusal leaves the folder untouched.
    if (!options.force) {
        for (const auto& [name, bytes] : contents) {
            if (files.exists(name)) {
                result.message = name + " is already there; use --force to start this folder afresh";
                return result;
            }
        }
    }
    // Files are written one at a time in list order. A failure stops there, with the files already
    // written left in place and listed in created, while ok stays false.
    for (const auto& [name, bytes] : contents) {
        if (int code = files.replace(name, name + ".TMP", bytes)) {
            result.message = "cannot write " + name + " (code " + std::to_string(code) + ")";
            return result;
        }
        result.created.push_back(name);
    }
    result.ok = true;
    return result;
}

}  // namespace ct
