// Several data files replaced together: each written whole as a temporary
// first, then all renamed into place in the order given, so that a disk that
// fills while they are written leaves the folder as it was.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ct {

class Files;

struct StagedFile {
    std::string name;
    std::string temp;  // distinct within the batch
    std::vector<uint8_t> bytes;
};

struct BatchResult {
    int code = 0;            // the first failure, 0 when all are in place
    std::string failedName;  // the file it happened to
    size_t renamed = 0;      // files already in place then, in batch order
    bool ok() const { return code == 0; }
};

// A failure while writing the temporaries leaves none of them; one while
// renaming leaves the first `renamed` files in place and no temporary.
BatchResult writeBatch(Files& files, const std::vector<StagedFile>& batch);

}  // namespace ct
