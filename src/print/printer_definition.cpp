/*
 * Loads the six printer control strings from PRT.FDF, each cut from its own 8-byte group, and
 * falls back to the generic definition when the file is absent or too short. A file that was read
 * but holds fewer than printerDefinitionSize bytes is announced as corrupt first; an absent one is
 * replaced without a message.
 */
#include "print/printer_definition.h"

#include <vector>

#include "data/io_error.h"
#include "platform/platform.h"
#include "screen/draw.h"
#include "dialogs/file_errors.h"

namespace ct {

namespace {

const char* const definitionFile = "PRT.FDF";

// Drops filler bytes wherever they stand: a group of two real bytes and six noCodeByte gives a
// two-character string, and an all-filler group gives an empty one.
std::string controlString(const uint8_t* group) {
    std::string s;
    for (size_t i = 0; i < 8; ++i)
        if (group[i] != noCodeByte) s += static_cast<char>(group[i]);
    return s;
}

void writeGenericDefinition() {
    const std::vector<uint8_t> generic(printerDefinitionSize, noCodeByte);
    retryIo([&] { return platform().files().replace(definitionFile, "PRT.XXX", generic); });
}

}  // namespace

PrinterDefinition decodePrinterDefinition(const uint8_t* bytes) {
    PrinterDefinition d;
    std::string* strings[] = {&d.selectItalic,     &d.cancelItalic, &d.selectEmphasized,
                              &d.cancelEmphasized, &d.selectPica,   &d.selectCondensed};
    for (size_t i = 0; i < 6; ++i) *strings[i] = controlString(bytes + i * 8);
    return d;
}

PrinterDefinition loadPrinterDefinition() {
    std::vector<uint8_t> bytes;
    int code = io::ok;
    // A file that cannot be read now is not a corrupt one: replacing it
    // would lose the chosen printer.
    retryIo([&] {
        code = platform().files().readAll(definitionFile, bytes);
        return code == io::fileNotFound || code == io::pathNotFound ? io::ok : code;
    });
    if (bytes.size() >= printerDefinitionSize) return decodePrinterDefinition(bytes.data());
    if (code == io::ok) {
        showMessageBox("PRT.FDF corrupted, setting to generic printer...");
        platform().delay(1500);
    }
    writeGenericDefinition();
    return PrinterDefinition{};
}

}  // namespace ct
