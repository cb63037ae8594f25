// The texts of the DOS result codes of file operations.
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

}  // namespace ct
