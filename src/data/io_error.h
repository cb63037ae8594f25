// The ERROR dialog for file operations the user can fix (abort or retry),
// and the free-space check before a save.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace ct {

// A DOS result code's texts: the ERROR dialog's message, and the fatal-error
// screen's lines where they are not the message in parentheses.
struct DosErrorText {
    int code;
    std::string_view message;
    std::vector<std::string_view> fatalLines = {};
};
// Null for a code the table does not know.
const DosErrorText* dosErrorText(int code);

// Message of a result code, empty when the table has none.
std::string_view ioErrorMessage(int code);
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
