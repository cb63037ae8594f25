// The test machine: scripted keys, a virtual clock that moves only when the
// program waits, recorded sounds. No terminal, no real time.
#pragma once

#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace ct {

// Thrown when the program waits for a key that the script does not have.
struct ScriptExhausted : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct SoundEvent {
    int frequency;  // 0 for a silence
    int milliseconds;
    bool operator==(const SoundEvent&) const = default;
};

enum class PrinterOp { open, write, close };

// The test printer: jobs collected in memory, injected failures, and a
// printer that stands still for a while.
class MemoryPrinter : public PrinterPort {
public:
    explicit MemoryPrinter(std::function<void(int64_t)> advanceClock) : advance_(std::move(advanceClock)) {}

    std::vector<std::string> jobs;  // delivered, in order
    std::string current;            // the job being printed
    int opens = 0;
    int cancels = 0;

    // The nth next operation of the kind (1 = the next one) fails with the code.
    void failNext(PrinterOp op, int code, int nth = 1);
    // The next write or close keeps the printer busy for that long.
    void standStill(int milliseconds) { stillFor_ = milliseconds; }

    int open() override;
    int write(std::string_view bytes) override;
    int close() override;
    PortProgress pump(int timeoutMs) override;
    void cancel() override;
    int stallCode() const override { return io::writeFault; }
    // What the printer says about its failures.
    PrinterTrouble said;
    PrinterTrouble trouble() const override { return said; }

private:
    int injected(PrinterOp op);
    void beginStill();
    void deliver();

    struct Fault {
        PrinterOp op;
        int countdown;
        int code;
    };
    std::vector<Fault> faults_;
    std::function<void(int64_t)> advance_;
    int stillFor_ = 0;
    int64_t busyMs_ = 0;
    bool closing_ = false;
};

class HeadlessPlatform : public Platform {
public:
    HeadlessPlatform();

    // Script: keys arrive in order; a pause holds the following keys back
    // until the virtual clock has moved on that far.
    void pushKey(KeyStroke key);
    void pushPause(int milliseconds);
    size_t pendingKeys() const;

    void setAdapter(int kind) { adapter_ = kind; }
    void setTime(const DateTime& start);
    // Milliseconds of virtual time since setTime.
    int64_t elapsed() const { return clockMs_; }
    // How long the program may wait idle with an empty script before the
    // wait counts as a hang.
    void setIdleLimit(int64_t milliseconds) { idleLimitMs_ = milliseconds; }
    // Called when the program waits for a key and the script is empty; it may
    // push keys, for a test that answers dialogs by what the screen shows.
    void whenIdle(std::function<void(HeadlessPlatform&)> hook) { idleHook_ = std::move(hook); }

    // The printer: in memory unless a test sets a real destination.
    MemoryPrinter paper;
    PrinterPort& printer() override { return printer_ ? *printer_ : paper; }

    std::vector<SoundEvent> sounds;
    // The screen as it stood each time the program took a key, in order.
    std::vector<std::array<uint8_t, screenBytes>> screensAtKeys;
    // Called as the program takes its nth key (from 1), before it sees it:
    // lets a test change the machine between two keys (free the disk, ...).
    std::function<void(size_t n)> onTakeKey;
    int bells = 0;
    int presents = 0;  // how often the screen would have been shown
    // Every image the terminal would have shown, each once while it stood;
    // kept only when asked for, since benchmarks run on this machine too.
    bool recordShownScreens = false;
    std::vector<std::array<uint8_t, screenBytes>> shownScreens;

    bool colourDisplay() const override { return adapter_ == 2 || adapter_ == 4 || adapter_ == 6 || adapter_ == 8; }
    int adapterKind() const override { return adapter_; }
    bool keyReady() override;
    bool waitForKey(int timeoutMs) override;
    KeyStroke takeKey() override;
    void showScreen() override;
    void bell() override { ++bells; }
    void tone(int frequency, int milliseconds) override;
    void delay(int milliseconds) override;
    DateTime now() override;

private:
    struct ScriptItem {
        bool pause;
        int milliseconds;
        KeyStroke key;
    };
    void advance(int64_t milliseconds);
    void releasePauses();

    std::deque<ScriptItem> script_;
    int64_t clockMs_ = 0;
    int64_t pauseUntilMs_ = 0;
    int64_t idleMs_ = 0;
    int64_t idleLimitMs_ = 3600 * 1000;
    int64_t startEpoch_ = 0;  // seconds of the start time since 1970, local
    int adapter_ = 6;
    std::function<void(HeadlessPlatform&)> idleHook_;
};

}  // namespace ct
