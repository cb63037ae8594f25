/*
 * Runs the printer selection screens. The vendor list read from PRT.VDF leads, on Enter, to that
 * vendor's model list from PRT.MDF. Enter there writes the model's definition bytes to PRT.FDF and
 * reloads them into the caller's definition. Both lists share one layout (listColumn, listRow,
 * moveInList) with i counted from 1, drawn by drawList and highlighted by moveHighlight. Esc from
 * the model list returns to the vendor list, whose loop ends only on Esc or a written file.
 */
#include "print/printer_selection.h"

#include "data/file_set.h"
#include "data/io_error.h"
#include "platform/platform.h"
#include "print/printer_catalog.h"
#include "print/printer_definition.h"
#include "screen/draw.h"
#include "screen/keyboard.h"
#include "screen/video.h"
#include "dialogs/file_errors.h"

namespace ct {

namespace {

constexpr int vendorLimit = 50;
constexpr std::string_view enterSymbol = "\x11\xBC";

// The row within a column: i=5 and i=25 both give 5, so both sit on screen row 8.
int rowIndex(int i) { return i % 20 == 0 ? 1 : i % 20; }

void drawEntry(const std::string& name, int i, int slot) { writeInSlot(listColumn(i), listRow(i), name, slot); }

void drawList(const std::vector<std::string>& names) {
    for (size_t i = 0; i < names.size(); ++i) drawEntry(names[i], static_cast<int>(i) + 1, slotMain);
    // Everything is drawn plain, then entry 1 again highlighted, to match the callers' starting
    // index of 1; names must not be empty.
    drawEntry(names.front(), 1, slotEditArea);
}

void writeHelpLine(std::string_view before, std::string_view after) {
    setColorSlot(slotKeyHighlight);
    clearArea(4, 24, 77, 24);
    // The row is cleared first so that a shorter help line leaves nothing of the previous one.
    writeCentered(24, std::string(before).append(enterSymbol).append(after));
}

void moveHighlight(const std::vector<std::string>& names, int& i, uint8_t scanCode) {
    int next = moveInList(i, static_cast<int>(names.size()), scanCode);
    // Nothing is redrawn when the key does not move; otherwise the old entry goes back to the
    // plain slot before the new one is highlighted.
    if (next == i) return;
    drawEntry(names[static_cast<size_t>(i - 1)], i, slotMain);
    i = next;
    drawEntry(names[static_cast<size_t>(i - 1)], i, slotEditArea);
}

std::vector<VendorRecord> readVendors() {
    std::vector<uint8_t> bytes;
    platform().files().readAll("PRT.VDF", bytes);
    std::vector<VendorRecord> vendors = decodeVendorFile(bytes);
    if (vendors.size() > vendorLimit) vendors.resize(vendorLimit);
    return vendors;
}

struct ModelRecord {
    std::string name;
    std::vector<uint8_t> definition;
};

std::vector<ModelRecord> readModels(const VendorRecord& vendor) {
    std::vector<uint8_t> bytes;
    platform().files().readAll("PRT.MDF", bytes);
    std::vector<ModelRecord> models;
    if (vendor.firstModel < 1) return models;
    // firstModel is a 1-based record number: 3 starts the scan at twice modelRecordSize. The loop
    // ends after modelCount records or at the first record that would run past the file's end, so
    // a short file yields fewer models. Each record gives its name from its start and its
    // definition from byte 16 to its end.
    size_t at = static_cast<size_t>(vendor.firstModel - 1) * modelRecordSize;
    for (int m = 0; m < vendor.modelCount && at + modelRecordSize <= bytes.size(); ++m, at += modelRecordSize)
        models.push_back({readPascalText(&bytes[at], printerNameCapacity),
                          std::vector<uint8_t>(bytes.begin() + static_cast<long>(at) + 16,
                                               bytes.begin() + static_cast<long>(at + modelRecordSize))});
    return models;
}

std::vector<std::string> namesOf(const std::vector<ModelRecord>& models) {
    std::vector<std::string> names;
    for (const auto& m : models) names.push_back(m.name);
    return names;
}

// Shows a failure of the printer files and waits for a key.
void showPrinterFileProblem(const std::string& text) {
    saveScreen(saveArea(1));
    showMessageBox(text);
    playTone(1200);
    readWholeKey();
    restoreScreen(saveArea(1));
}

// True when a new "PRT.FDF" was written.
bool selectModel(PrinterDefinition& definition, const VendorRecord& vendor) {
    std::vector<ModelRecord> models = readModels(vendor);
    if (models.empty()) {
        showPrinterFileProblem("PRT.MDF holds no models for " + trimTrailingBlanks(vendor.name) + " -- nothing changed");
        return false;
    }
    // The vendor screen is saved so that Esc can bring it back for the vendor loop.
    saveScreen(saveArea(4));
    setColorSlot(slotMain);
    clearArea(4, 4, 77, 22);
    writeCentered(2, trimTrailingBlanks(vendor.name) + " MODEL SELECTION");
    writeHelpLine("Use Arrow keys to move.      ", "-Select       Esc-EXIT");
    std::vector<std::string> names = namesOf(models);
    drawList(names);
    int i = 1;
    // Extended keys are not told apart here: H, P, M and K move like the arrows.
    for (;;) {
        uint8_t k = readKey();
        if (k == key::escape) {
            restoreScreen(saveArea(4));
            return false;
        }
        if (k == key::enter) break;
        moveHighlight(names, i, k);
    }
    savePrinterDefinition(definition, models[static_cast<size_t>(i - 1)].definition);
    showMessageBox("Updated fonts are being saved in the PRT.FDF file");
    platform().delay(1500);
    return true;
}

}  // namespace

int listColumn(int i) { return (i / 20) * 17 + 5; }

int listRow(int i) { return rowIndex(i) + 3; }

int moveInList(int i, int n, uint8_t scanCode) {
    switch (scanCode) {
        case key::up: return rowIndex(i) != 1 ? i - 1 : i;
        // Down stops at row 19 of a column and at the last entry. Right jumps 20 entries, as 5 to
        // 25 in a list of 30, only when that entry exists and i/20 is not 4.
        case key::down: return rowIndex(i) != 19 && i != n ? i + 1 : i;
        case key::right: return i / 20 != 4 && i + 20 <= n ? i + 20 : i;
        case key::left: return i / 20 != 0 ? i - 20 : i;
        default: return i;
    }
}

// Through a temporary file, so that a crash leaves the old definition or the new.
void savePrinterDefinition(PrinterDefinition& definition, const std::vector<uint8_t>& bytes) {
    retryIo([&] { return platform().files().replace("PRT.FDF", "PRT.XXX", bytes); });
    // Reloading through loadPrinterDefinition makes the definition match the file: bytes shorter
    // than printerDefinitionSize would be reported as corrupt and replaced by the generic
    // printer's.
    definition = loadPrinterDefinition();
}

void selectPrinter(PrinterDefinition& definition) {
    setColorSlot(slotMain);
    clearArea(1, 1, screenColumns, screenRows);
    openPanel({.middle = 19, .width = 75, .back = PanelBack::plain});
    writeCentered(2, "PRINTER SELECTION");
    std::vector<VendorRecord> vendors = readVendors();
    if (vendors.empty()) {
        showPrinterFileProblem("PRT.VDF is missing or damaged -- nothing changed");
        return;
    }
    std::vector<std::string> names;
    for (const auto& v : vendors) names.push_back(v.name);
    writeHelpLine("Arrow keys to move.    ", "-Select    (M)ake your own    Esc-QUIT");
    drawList(names);
    int i = 1;
    for (;;) {
        uint8_t k = readKey();
        // A 0 announces an extended key whose scan code is read next. M and Enter leave the screen
        // only when a new PRT.FDF was written; otherwise the vendor list stays up.
        if (k == 0) {
            moveHighlight(names, i, readKey());
        } else if (k == 'M' || k == 'm') {
            if (makeOwnDefinition(definition)) return;
        } else if (k == key::enter) {
            if (selectModel(definition, vendors[static_cast<size_t>(i - 1)])) return;
        } else if (k == key::escape) {
            return;
        }
    }
}

}  // namespace ct
