#include "data/file_batch.h"

#include "platform/files.h"

namespace ct {

namespace {

void removeTemporaries(Files& files, const std::vector<StagedFile>& batch, size_t from, size_t to) {
    for (size_t i = from; i < to; ++i) files.erase(batch[i].temp);
}

}  // namespace

BatchResult writeBatch(Files& files, const std::vector<StagedFile>& batch) {
    BatchResult result;
    for (size_t i = 0; i < batch.size(); ++i) {
        if (int code = files.stage(batch[i].temp, batch[i].bytes)) {
            removeTemporaries(files, batch, 0, i);
            return {code, batch[i].name, 0};
        }
    }
    for (; result.renamed < batch.size(); ++result.renamed) {
        const StagedFile& file = batch[result.renamed];
        if (int code = files.rename(file.temp, file.name)) {
            removeTemporaries(files, batch, result.renamed, batch.size());
            result.code = code;
            result.failedName = file.name;
            break;
        }
    }
    // The renames are done; a failed flush of the folder only leaves it to the
    // system to write the entries later.
    files.syncFolder();
    return result;
}

}  // namespace ct
