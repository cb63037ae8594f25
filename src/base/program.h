// Ways the program ends from deep inside a screen: its own orderly stops
// and unrecoverable failures for the fatal-error screen. Both unwind to the
// program entry, which restores the terminal on every way out.
#pragma once

#include <cstdint>
#include <stdexcept>

namespace ct {

// An orderly stop with an exit code ("Program Aborted", setup missing, ...).
struct ProgramStop {
    int exitCode;
};

// A failure with no recovery: shown on the fatal-error screen.
struct FatalFailure : std::runtime_error {
    FatalFailure(int failureCode, uint16_t high, uint16_t low)
        : std::runtime_error("fatal failure"), code(failureCode), locationHigh(high), locationLow(low) {}
    int code;
    uint16_t locationHigh;
    uint16_t locationLow;
};

[[noreturn]] void stopProgram(int exitCode);
[[noreturn]] void failAt(int failureCode, const char* file, int line);

}  // namespace ct

// Ends the program through the fatal-error screen, located at this source line.
#define CT_FAIL(code) ::ct::failAt((code), __FILE__, __LINE__)
