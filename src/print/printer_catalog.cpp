/*
 * Builds the printer vendor and model files shipped with a fresh data folder, and reads vendor
 * records back. A vendor record is 18 bytes: the name field in its first 16 bytes, the model count
 * at byte 16 and the number of its first model record at byte 17. A model record is 64 bytes: the
 * name field, then at offset 16 six control codes of 8 bytes each. encodeVendorFile and
 * encodeModelFile walk the vendors in the same order, so each vendor's first-model number points
 * at its models in the model file.
 */
#include "print/printer_catalog.h"

#include "data/file_set.h"
#include "print/printer_definition.h"

namespace ct {

namespace {

// ESC/P: italic ESC 4 / ESC 5, emphasized ESC E / ESC F, pica ESC P with DC2
// to end condensed, condensed SI.
const std::array<std::string, 6> escP = {"\x1B" "4", "\x1B" "5", "\x1B" "E", "\x1B" "F", "\x1B" "P\x12", "\x0F"};
// ESC/P 2 and 24-pin models select 10 cpi the same way.
const std::array<std::string, 6> escP2 = escP;
// IBM Proprinter emulation has no italic.
const std::array<std::string, 6> proprinter = {"", "", "\x1B" "E", "\x1B" "F", "\x12", "\x0F"};
// Every code is empty, so all 48 bytes of this definition stay the no-code byte.
const std::array<std::string, 6> plain = {"", "", "", "", "", ""};

}  // namespace

// Only whole records are read: 40 bytes give two records and the last 4 bytes are ignored. Byte 0
// is kept as the stored name length.
std::vector<VendorRecord> decodeVendorFile(const std::vector<uint8_t>& bytes) {
    std::vector<VendorRecord> vendors;
    for (size_t at = 0; at + vendorRecordSize <= bytes.size(); at += vendorRecordSize)
        vendors.push_back({readPascalText(&bytes[at], printerNameCapacity), bytes[at + 16], bytes[at + 17], bytes[at]});
    return vendors;
}

// Built on the first call and kept. Model record numbers follow this order: the Epson models are
// records 1 to 6, the IBM ones 7 to 9, and so on up to record 18.
const std::vector<PrinterVendor>& shippedPrinterCatalog() {
    static const std::vector<PrinterVendor> catalog = {
        {"Epson",
         {{"FX-80", escP}, {"FX-850", escP}, {"LX-300", escP}, {"LQ-570", escP2}, {"LQ-2180", escP2},
          {"Stylus Color", escP2}}},
        {"IBM", {{"Proprinter", proprinter}, {"Proprinter X24", proprinter}, {"5152 Graphics", proprinter}}},
        {"Okidata", {{"ML 320 (Epson)", escP}, {"ML 320 (IBM)", proprinter}}},
        {"Panasonic", {{"KX-P1124", escP2}, {"KX-P1180", escP}}},
        {"Star", {{"NX-1000", escP}, {"NX-2420", escP2}}},
        {"Citizen", {{"120D", escP}, {"GSX-140", escP2}}},
        {"Generic", {{"Text only", plain}}},
    };
    return catalog;
}

// Code i fills slot i, which starts at byte i * 8; a code longer than 8 bytes is cut to 8. A
// 2-byte code in slot 2 fills bytes 16 and 17, and bytes 18 to 23 keep the no-code byte.
std::array<uint8_t, 48> encodePrinterCodes(const std::array<std::string, 6>& codes) {
    std::array<uint8_t, 48> out;
    out.fill(noCodeByte);
    for (size_t i = 0; i < 6; ++i)
        for (size_t j = 0; j < codes[i].size() && j < 8; ++j) out[i * 8 + j] = static_cast<uint8_t>(codes[i][j]);
    return out;
}

std::vector<uint8_t> encodeVendorFile(const std::vector<PrinterVendor>& vendors) {
    std::vector<uint8_t> out;
    // Record numbers count from 1, and each vendor's number is the running sum of the models
    // before it: Epson 1, IBM 7.
    size_t firstModel = 1;
    for (const auto& v : vendors) {
        // The record starts zero-filled, so name bytes past the text are zero.
        std::array<uint8_t, vendorRecordSize> record{};
        writePascalText(record.data(), printerNameCapacity, v.name);
        record[16] = static_cast<uint8_t>(v.models.size());
        record[17] = static_cast<uint8_t>(firstModel);
        firstModel += v.models.size();
        out.insert(out.end(), record.begin(), record.end());
    }
    return out;
}

std::vector<uint8_t> encodeModelFile(const std::vector<PrinterVendor>& vendors) {
    std::vector<uint8_t> out;
    for (const auto& v : vendors) {
        for (const auto& m : v.models) {
            // 16 bytes of name and 48 bytes of codes fill the 64-byte record exactly.
            std::array<uint8_t, modelRecordSize> record{};
            writePascalText(record.data(), printerNameCapacity, m.name);
            auto codes = encodePrinterCodes(m.codes);
            std::copy(codes.begin(), codes.end(), record.begin() + 16);
            out.insert(out.end(), record.begin(), record.end());
        }
    }
    return out;
}

}  // namespace ct
