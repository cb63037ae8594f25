// The machine the program runs on: screen memory and hardware cursor,
// keyboard, speaker, clock, files and printer. Everything above this layer
// is the same code on the real terminal and in the headless test machine.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/printer_port.h"

namespace ct {

constexpr int screenColumns = 80;
constexpr int screenRows = 25;
constexpr int screenBytes = screenColumns * screenRows * 2;

// The 4000-byte text screen and the hardware cursor.
struct VideoMemory {
    std::array<uint8_t, screenBytes> cells{};
    int cursorColumn = 1;  // 1-based screen position of the hardware cursor
    int cursorRow = 1;
    bool cursorVisible = true;
    uint8_t cursorStart = 12;  // scan lines, as the BIOS cursor shape
    uint8_t cursorEnd = 13;

    uint8_t& charAt(int column, int row) { return cells[offset(column, row)]; }
    uint8_t& attrAt(int column, int row) { return cells[offset(column, row) + 1]; }
    uint8_t charAt(int column, int row) const { return cells[offset(column, row)]; }
    uint8_t attrAt(int column, int row) const { return cells[offset(column, row) + 1]; }
    static size_t offset(int column, int row) { return static_cast<size_t>(((row - 1) * screenColumns + (column - 1)) * 2); }
};

// One key as the BIOS keyboard delivers it: the character, and for
// function and cursor keys character 0 with the scan code.
struct KeyStroke {
    uint8_t character = 0;
    uint8_t scanCode = 0;
};

struct DateTime {
    int year = 2000;
    int month = 1;      // 1-12
    int day = 1;        // 1-31
    int dayOfWeek = 6;  // 0 = Sunday
    int hour = 0;
    int minute = 0;
    int second = 0;
    int hundredths = 0;
};

// The calendar fields of a broken-down time.
DateTime dateTimeOf(const std::tm& t, int hundredths);

// DOS-style result codes of file and device operations.
namespace io {
constexpr int ok = 0;
constexpr int fileNotFound = 2;
constexpr int pathNotFound = 3;
constexpr int tooManyOpenFiles = 4;
constexpr int accessDenied = 5;
constexpr int invalidHandle = 6;
constexpr int readError = 100;
constexpr int writeError = 101;
constexpr int fileNotOpen = 103;
constexpr int writeProtected = 150;
constexpr int notReady = 152;
constexpr int outOfPaper = 159;
constexpr int writeFault = 160;
}  // namespace io

class Platform {
public:
    virtual ~Platform() = default;

    // Screen: the program writes into video(); the backend shows it whenever
    // the program waits for or polls a key or delays.
    VideoMemory& video() { return video_; }
    const VideoMemory& video() const { return video_; }
    virtual bool colourDisplay() const = 0;
    // The adapter code of detectAdapter (6 VGA colour, 5 VGA monochrome, ...).
    virtual int adapterKind() const = 0;
    // Shows the image at once, for a message that must be seen while the
    // program goes on working without waiting for a key.
    virtual void showScreen() = 0;

    // Keyboard. keyReady never waits; waitForKey blocks until a key is
    // queued or timeoutMs passes (negative: no limit) and tells whether one is.
    virtual bool keyReady() = 0;
    virtual bool waitForKey(int timeoutMs) = 0;
    virtual KeyStroke takeKey() = 0;  // only after keyReady or waitForKey said yes

    // Speaker and time.
    virtual void bell() = 0;  // once per sound call of the toolkit
    virtual void tone(int frequency, int milliseconds) = 0;
    virtual void delay(int milliseconds) = 0;
    virtual DateTime now() = 0;

    // Files of the data folder.
    Files& files() { return files_; }

    // The largest block of memory a report read back may take; a test makes
    // it short, the real machine has always enough.
    int64_t largestFreeBlock() const { return freeMemory_ < 0 ? INT64_MAX / 2 : freeMemory_; }
    void setFreeMemory(int64_t bytes) { freeMemory_ = bytes; }

    // The printer "PRN"; where COURT_TALLY_PRINTER says unless a backend or
    // a test chose another.
    virtual PrinterPort& printer();
    void setPrinter(std::unique_ptr<PrinterPort> port) { printer_ = std::move(port); }

protected:
    VideoMemory video_;
    Files files_;
    std::unique_ptr<PrinterPort> printer_;
    int64_t freeMemory_ = -1;
};

// The machine in use. Set once by main or by a test.
Platform& platform();
void setPlatform(Platform* machine);

}  // namespace ct
