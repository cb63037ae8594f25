// PRT.FDF: the printer definition's six control strings.
#include "cli/folder_check.h"
#include "fuzz_support.h"
#include "print/printer_definition.h"

using namespace ct;

// Padded or cut to printerDefinitionSize so decoding always has a full record; each of the six
// decoded control strings must fit 8 bytes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    checkFileContents("PRT.FDF", std::vector<uint8_t>(data, data + size));
    auto bytes = fuzz::padded(data, size, printerDefinitionSize);
    PrinterDefinition d = decodePrinterDefinition(bytes.data());
    for (const auto* code : {&d.selectItalic, &d.cancelItalic, &d.selectEmphasized, &d.cancelEmphasized,
                             &d.selectPica, &d.selectCondensed})
        fuzz::expect(code->size() <= 8, "control string longer than its field");
    return 0;
}
