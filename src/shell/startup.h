// Program entry: start-up in its fixed order, the command line, the menu
// loop, shutdown, and the screens for a broken environment.
#pragma once

#include <cstdint>
#include <string>

namespace ct {

struct RunResult {
    int exitCode = 0;
    bool keepScreen = false;  // leave the last screen visible after the terminal is restored
};

// argument: the first command-line argument ("" when none).
RunResult runProgram(const std::string& argument, bool forceMonochrome = false);

void readCommandLine(const std::string& argument);
[[noreturn]] void writeConfigSys();
void showFatalError(int code, uint16_t locationHigh, uint16_t locationLow);
void showConfigurationProblem();
enum class DiskReadErrorKind { notFound, incorrectSize };
void showDiskReadError(DiskReadErrorKind kind);
// The "Not enough memory" stop.
[[noreturn]] void stopForMemory();

}  // namespace ct
