/*
 * Implements the platform for tests with a deque of scripted keys and pauses and a virtual
 * millisecond clock that moves only through tone, delay and waits. keyReady releases pauses whose
 * time has come. waitForKey moves the clock toward the next key or calls the idle hook. takeKey
 * hands out keys while saving a copy of the screen. A wait on an empty script that lasts too long
 * throws ScriptExhausted.
 */
#include "platform/headless.h"

#include <ctime>

namespace ct {

// A fixed start so that shown dates and times are the same on every run.
HeadlessPlatform::HeadlessPlatform() {
    DateTime start;
    start.year = 1992;
    start.month = 9;
    start.day = 30;
    start.hour = 10;
    setTime(start);
}

void HeadlessPlatform::pushKey(KeyStroke key) { script_.push_back({false, 0, key}); }

void HeadlessPlatform::pushPause(int milliseconds) { script_.push_back({true, milliseconds, {}}); }

size_t HeadlessPlatform::pendingKeys() const {
    size_t n = 0;
    for (const auto& item : script_) n += item.pause ? 0 : 1;
    return n;
}

void HeadlessPlatform::setTime(const DateTime& start) {
    std::tm t{};
    t.tm_year = start.year - 1900;
    t.tm_mon = start.month - 1;
    t.tm_mday = start.day;
    t.tm_hour = start.hour;
    t.tm_min = start.minute;
    t.tm_sec = start.second;
    // timegm reads the fields as UTC and now() converts back with gmtime_r, so the round trip
    // involves no time zone.
    startEpoch_ = static_cast<int64_t>(timegm(&t));
    // Hundredths become milliseconds, 50 giving 500, and now() turns 500 back into 50; the clock
    // restarts so that elapsed() counts from here.
    clockMs_ = start.hundredths * 10;
    pauseUntilMs_ = 0;
    idleMs_ = 0;
}

DateTime HeadlessPlatform::now() {
    std::time_t seconds = static_cast<std::time_t>(startEpoch_ + clockMs_ / 1000);
    std::tm t{};
    gmtime_r(&seconds, &t);
    return dateTimeOf(t, static_cast<int>(clockMs_ % 1000) / 10);
}

void HeadlessPlatform::advance(int64_t milliseconds) {
    if (milliseconds > 0) clockMs_ += milliseconds;
}

void HeadlessPlatform::releasePauses() {
    while (!script_.empty() && script_.front().pause) {
        // A pause's deadline is fixed when it reaches the front, from the clock at that moment: a
        // 300 ms pause met at 1000 ms releases at 1300.
        if (pauseUntilMs_ == 0) pauseUntilMs_ = clockMs_ + script_.front().milliseconds;
        if (clockMs_ < pauseUntilMs_) return;
        script_.pop_front();
        pauseUntilMs_ = 0;
    }
}

bool HeadlessPlatform::keyReady() {
    // Each poll counts as one screen show.
    ++presents;
    releasePauses();
    return !script_.empty() && !script_.front().pause;
}

bool HeadlessPlatform::waitForKey(int timeoutMs) {
    if (keyReady()) return true;
    if (script_.empty() && idleHook_) {
        idleHook_(*this);
        if (keyReady()) return true;
    }
    if (script_.empty()) {
        // A wait without a timeout could never end with an empty script.
        if (timeoutMs < 0) throw ScriptExhausted("the program waits for a key, but the key script is empty");
        // Timed waits with nothing scripted add up and only takeKey resets the total, so the limit
        // catches a program that polls forever.
        idleMs_ += timeoutMs;
        if (idleMs_ > idleLimitMs_) throw ScriptExhausted("the program keeps waiting, but the key script is empty");
        advance(timeoutMs);
        return false;
    }
    // A pause heads the script: move the clock to its end or by the timeout.
    int64_t step = pauseUntilMs_ - clockMs_;
    if (timeoutMs >= 0 && timeoutMs < step) step = timeoutMs;
    advance(step);
    return keyReady();
}

KeyStroke HeadlessPlatform::takeKey() {
    if (!keyReady()) throw ScriptExhausted("a key was taken that the script does not hold");
    KeyStroke key = script_.front().key;
    script_.pop_front();
    screensAtKeys.push_back(video_.cells);
    idleMs_ = 0;
    return key;
}

void HeadlessPlatform::tone(int frequency, int milliseconds) {
    sounds.push_back({frequency, milliseconds});
    // Sounds take their full length of virtual time.
    advance(milliseconds);
}

void HeadlessPlatform::delay(int milliseconds) {
    sounds.push_back({0, milliseconds});
    advance(milliseconds);
}

}  // namespace ct
