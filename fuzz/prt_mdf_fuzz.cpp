// PRT.MDF: the printer model list.
#include "fuzz_support.h"
#include "cli/folder_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ct::checkFileContents("PRT.MDF", std::vector<uint8_t>(data, data + size));
    return 0;
}
