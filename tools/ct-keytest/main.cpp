// Shows the code of every key pressed, every CP437 glyph and the sixteen
// colours, so the terminal backend can be checked by hand or from tmux.
//   ct-keytest [--clock] [--keep-screen] [LOGFILE]
// Ctrl-X ends. --clock polls for keys like the live clock does;
// --keep-screen leaves the last screen in the shell on exit.
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/options.h"
#include "platform/terminal.h"

namespace {

// Ctrl-X sends control code 24.
constexpr uint8_t ctrlX = 24;
// In the text-mode attribute byte the high nibble is the background and the low nibble the
// foreground: 0x07 is light grey on black, and 0x1F is bright white on blue.
constexpr uint8_t normal = 0x07;
constexpr uint8_t frameColour = 0x1F;

struct Options {
    bool clock = false;
    bool keepScreen = false;
    std::optional<std::string> logPath;
};

// Only --clock and --keep-screen are looked for; when several operands are given, the last one is
// the log path.
Options parse(int argc, char** argv) {
    Options options;
    ct::ReadArguments read =
        ct::readArguments(std::vector<std::string>(argv + 1, argv + argc), {{"clock", false}, {"keep-screen", false}});
    for (const auto& option : read.options) {
        if (option.name == "clock") options.clock = true;
        if (option.name == "keep-screen") options.keepScreen = true;
    }
    if (!read.operands.empty()) options.logPath = read.operands.back();
    return options;
}

void put(ct::VideoMemory& video, int column, int row, uint8_t character, uint8_t attribute) {
    video.charAt(column, row) = character;
    video.attrAt(column, row) = attribute;
}

// Each byte of text fills one cell and moves one column right, so a multi-byte character takes
// several cells.
void write(ct::VideoMemory& video, int column, int row, const std::string& text, uint8_t attribute = normal) {
    for (char c : text) put(video, column++, row, static_cast<uint8_t>(c), attribute);
}

// Coordinates start at 1. The whole screen is cleared first, then a double-line box is drawn with
// CP437 edges 205 and 186 and corners 201, 187, 200 and 188.
void drawFrame(ct::VideoMemory& video) {
    for (int row = 1; row <= ct::screenRows; ++row)
        for (int column = 1; column <= ct::screenColumns; ++column) put(video, column, row, ' ', normal);
    for (int column = 2; column < ct::screenColumns; ++column) {
        put(video, column, 1, 205, frameColour);
        put(video, column, ct::screenRows, 205, frameColour);
    }
    for (int row = 2; row < ct::screenRows; ++row) {
        put(video, 1, row, 186, frameColour);
        put(video, ct::screenColumns, row, 186, frameColour);
    }
    put(video, 1, 1, 201, frameColour);
    put(video, ct::screenColumns, 1, 187, frameColour);
    put(video, 1, ct::screenRows, 200, frameColour);
    put(video, ct::screenColumns, ct::screenRows, 188, frameColour);
}

// Rows 10-17 hold bytes 0-255, 32 to a row; row 19 the 16 foregrounds,
// row 20 the 8 backgrounds and blinking yellow.
void drawSamples(ct::VideoMemory& video) {
    write(video, 3, 2, "Court-Tally key test - press keys, Ctrl-X ends");
    write(video, 3, 4, "Last key:");
    for (int byte = 0; byte < 256; ++byte) {
        // Byte 200, for example, goes to row 10 + 6 = 16 at column 8 + 8 = 16.
        int row = 10 + byte / 32;
        // Adding 1000 and dropping the first digit gives a three-digit label, such as "032" for
        // byte 32.
        if (byte % 32 == 0) write(video, 3, row, std::to_string(1000 + byte).substr(1));
        put(video, 8 + byte % 32, row, static_cast<uint8_t>(byte), normal);
    }
    const char digits[] = "0123456789ABCDEF";
    for (int colour = 0; colour < 16; ++colour)
        put(video, 8 + colour, 19, digits[colour], static_cast<uint8_t>(colour));
    for (int colour = 0; colour < 8; ++colour)
        put(video, 8 + colour, 20, digits[colour], static_cast<uint8_t>(colour << 4 | 0x0F));
    // 0x8E sets the blink bit above yellow on black.
    write(video, 18, 20, "blink", 0x8E);
}

std::string describe(ct::KeyStroke key) {
    char text[32];
    std::snprintf(text, sizeof text, "KEY char=%03d scan=%03d", key.character, key.scanCode);
    return text;
}

void showClock(ct::TerminalPlatform& terminal) {
    ct::DateTime t = terminal.now();
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", t.hour, t.minute, t.second);
    write(terminal.video(), 70, 2, text);
}

// Returns only when Ctrl-X is pressed; that key's line is still shown and logged before the
// return.
int run(ct::TerminalPlatform& terminal, const Options& options, std::FILE* log) {
    ct::VideoMemory& video = terminal.video();
    drawFrame(video);
    drawSamples(video);
    // Hidden, so that leaving must visibly bring the cursor back.
    video.cursorVisible = false;
    for (;;) {
        if (options.clock) showClock(terminal);
        // With --clock, the wait lasts at most 100 ms so the clock is redrawn about ten times a
        // second; otherwise -1 waits until a key arrives.
        if (!terminal.waitForKey(options.clock ? 100 : -1)) continue;
        ct::KeyStroke key = terminal.takeKey();
        std::string line = describe(key);
        write(video, 3, 5, line);
        if (log != nullptr) {
            std::fprintf(log, "%s\n", line.c_str());
            // Flushed after every key so the log stays complete even if the program is killed.
            std::fflush(log);
        }
        if (key.character == ctrlX) return 0;
    }
}

}  // namespace

int main(int argc, char** argv) {
    Options options = parse(argc, argv);
    // Checked before the log is opened, so no log file is created when the terminal is missing.
    if (!ct::TerminalPlatform::stdioIsTerminal()) {
        std::fprintf(stderr, "ct-keytest: standard input and output must be a terminal\n");
        return 1;
    }
    // fclose runs on every return from main, but only when a log file was actually opened.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> log(nullptr, std::fclose);
    if (options.logPath) {
        log.reset(std::fopen(options.logPath->c_str(), "w"));
        if (!log) {
            std::perror(options.logPath->c_str());
            return 1;
        }
    }
    try {
        ct::TerminalPlatform terminal;
        int status = run(terminal, options, log.get());
        if (options.keepScreen) {
            // The shell goes on from the last row, as after court-tally.
            terminal.video().cursorColumn = 1;
            terminal.video().cursorRow = ct::screenRows;
            terminal.closeShowingScreen();
        }
        return status;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "ct-keytest: %s\n", e.what());
        return 1;
    }
}
