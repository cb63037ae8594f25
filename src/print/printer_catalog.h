// The printer vendor and model lists "PRT.VDF" and "PRT.MDF" that come with
// the program: records, and the catalogue shipped with a fresh data folder.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace ct {

constexpr size_t vendorRecordSize = 18;
constexpr size_t modelRecordSize = 64;
constexpr size_t printerNameCapacity = 15;

struct PrinterModel {
    std::string name;
    std::array<std::string, 6> codes;  // in the order of the definition file
};

struct PrinterVendor {
    std::string name;
    std::vector<PrinterModel> models;
};

// An entry of "PRT.VDF".
struct VendorRecord {
    std::string name;
    int modelCount = 0;
    int firstModel = 0;  // record number in "PRT.MDF", from 1
    uint8_t nameLength = 0;  // as stored, before clamping to the field
};

// Every whole record of the file; a partial one at the end is left out.
std::vector<VendorRecord> decodeVendorFile(const std::vector<uint8_t>& bytes);

const std::vector<PrinterVendor>& shippedPrinterCatalog();
// The 48 bytes of a definition: each code padded with the no-code byte.
std::array<uint8_t, 48> encodePrinterCodes(const std::array<std::string, 6>& codes);
std::vector<uint8_t> encodeVendorFile(const std::vector<PrinterVendor>& vendors);
std::vector<uint8_t> encodeModelFile(const std::vector<PrinterVendor>& vendors);

}  // namespace ct
