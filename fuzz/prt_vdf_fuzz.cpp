// PRT.VDF: the printer vendor list.
#include "cli/folder_check.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ct::checkFileContents("PRT.VDF", std::vector<uint8_t>(data, data + size));
    return 0;
}
