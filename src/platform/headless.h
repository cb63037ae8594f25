// The test machine: scripted keys, a virtual clock that moves only when the
// program waits, recorded sounds. No terminal, no real time.
#pragma once

#include <deque>
#include <functional>
#include <stdexcept>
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

    std::vector<SoundEvent> sounds;
    // The screen as it stood each time the program took a key, in order.
    std::vector<std::array<uint8_t, screenBytes>> screensAtKeys;
    int bells = 0;
    int presents = 0;  // how often the screen would have been shown

    bool colourDisplay() const override { return adapter_ == 2 || adapter_ == 4 || adapter_ == 6 || adapter_ == 8; }
    int adapterKind() const override { return adapter_; }
    bool keyReady() override;
    bool waitForKey(int timeoutMs) override;
    KeyStroke takeKey() override;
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
