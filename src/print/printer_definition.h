// The printer's six control strings, kept in "PRT.FDF".
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace ct {

constexpr uint8_t noCodeByte = 254;
constexpr size_t printerDefinitionSize = 48;

struct PrinterDefinition {
    std::string selectItalic, cancelItalic, selectEmphasized, cancelEmphasized, selectPica, selectCondensed;
};

PrinterDefinition decodePrinterDefinition(const uint8_t* bytes);
// Reads "PRT.FDF"; a missing or short file is replaced by the generic
// printer's, whose control strings are all empty.
PrinterDefinition loadPrinterDefinition();

}  // namespace ct
