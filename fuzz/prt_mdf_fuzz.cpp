// PRT.MDF: the printer model list.
#include "cli/folder_check.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ct::checkFileContents("PRT.MDF", std::vector<uint8_t>(data, data + size));
    return 0;
}
