// The ERROR dialog for file operations the user can fix (abort or retry),
// and the free-space check before a save.
#pragma once

#include <cstdint>
#include <string_view>

namespace ct {

void askAbortRetry(std::string_view message);
// Returns when the user chose retry; abort ends the program, with the note
// under "Program Aborted" when there is one.
void reportIoError(int code, std::string_view abortNote = {});
// False, after telling the user, when the disk has not that much room.
bool checkDiskSpace(uint32_t needed);

// Runs the operation until it succeeds, reporting each failure with abort or retry.
template <typename Operation>
void retryIo(Operation operation) {
    for (int code = operation(); code != 0; code = operation()) reportIoError(code);
}

}  // namespace ct
