/*
 * Implements the test machine. Keys and pauses wait in one script queue, and a millisecond clock
 * moves only when the program waits, delays, sounds, or the printer stands still. The memory
 * printer collects jobs, fires injected failures, and gets a callback into the platform's clock,
 * so its busy time counts as virtual time too. takeKey records the screen before each key, which
 * the harness reads back by key number.
 */
#include "support/headless.h"

#include <algorithm>
#include <ctime>

namespace ct {

void MemoryPrinter::failNext(PrinterOp op, int code, int nth) { faults_.push_back({op, nth, code}); }

int MemoryPrinter::injected(PrinterOp op) {
    for (size_t i = 0; i < faults_.size(); ++i) {
        // Each matching fault counts down, and one that reaches zero fires once and is removed:
        // nth 1 fails the next call, nth 3 the third.
        if (faults_[i].op != op || --faults_[i].countdown > 0) continue;
        int code = faults_[i].code;
        faults_.erase(faults_.begin() + static_cast<long>(i));
        return code;
    }
    return io::ok;
}

void MemoryPrinter::beginStill() {
    // A standStill time applies to one write or close only, then resets.
    busyMs_ = stillFor_;
    stillFor_ = 0;
}

int MemoryPrinter::open() {
    if (int code = injected(PrinterOp::open)) return code;
    ++opens;
    current.clear();
    return io::ok;
}

int MemoryPrinter::write(std::string_view bytes) {
    if (int code = injected(PrinterOp::write)) return code;
    beginStill();
    current.append(bytes);
    return io::ok;
}

int MemoryPrinter::close() {
    if (int code = injected(PrinterOp::close)) return code;
    beginStill();
    closing_ = true;
    // The job is delivered at once unless a still time is running; then pump delivers it when that
    // time runs out.
    if (busyMs_ <= 0) deliver();
    return io::ok;
}

void MemoryPrinter::deliver() {
    jobs.push_back(current);
    current.clear();
    closing_ = false;
}

PortProgress MemoryPrinter::pump(int timeoutMs) {
    if (busyMs_ <= 0) return {};
    // Advances the shared clock by at most the timeout: 300 ms busy with a 100 ms timeout leaves
    // 200.
    int64_t step = std::min<int64_t>(timeoutMs, busyMs_);
    advance_(step);
    busyMs_ -= step;
    if (busyMs_ <= 0 && closing_) deliver();
    return {busyMs_ > 0, busyMs_ <= 0, io::ok};
}

void MemoryPrinter::cancel() {
    ++cancels;
    busyMs_ = 0;
    closing_ = false;
    current.clear();
}

HeadlessPlatform::HeadlessPlatform() : paper([this](int64_t ms) { advance(ms); }) {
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
    // timegm here and gmtime_r in now both read the time as UTC, so no local zone shifts the round
    // trip.
    startEpoch_ = static_cast<int64_t>(timegm(&t));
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
        // A pause starts counting when it reaches the front, not when pushed: 200 ms reached at
        // clock 1000 holds keys back until 1200.
        if (pauseUntilMs_ == 0) pauseUntilMs_ = clockMs_ + script_.front().milliseconds;
        if (clockMs_ < pauseUntilMs_) return;
        script_.pop_front();
        pauseUntilMs_ = 0;
    }
}

// As the terminal does: a key poll or wait, a delay or a sound shows the image.
void HeadlessPlatform::showScreen() {
    ++presents;
    if (!recordShownScreens) return;
    // Only changed images are kept, so a screen polled many times is stored once.
    if (shownScreens.empty() || shownScreens.back() != video_.cells) shownScreens.push_back(video_.cells);
}

bool HeadlessPlatform::keyReady() {
    showScreen();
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
        // With no timeout the wait could never end, so it throws. Timed waits add up towards the
        // idle limit, which resets each time a key is taken.
        if (timeoutMs < 0) throw ScriptExhausted("the program waits for a key, but the key script is empty");
        idleMs_ += timeoutMs;
        if (idleMs_ > idleLimitMs_) throw ScriptExhausted("the program keeps waiting, but the key script is empty");
        advance(timeoutMs);
        return false;
    }
    // A pause heads the script: move the clock to its end or by the timeout.
    int64_t step = pauseUntilMs_ - clockMs_;
    // releasePauses has already set pauseUntilMs_; a negative timeout moves the clock through the
    // whole pause.
    if (timeoutMs >= 0 && timeoutMs < step) step = timeoutMs;
    advance(step);
    return keyReady();
}

KeyStroke HeadlessPlatform::takeKey() {
    if (!keyReady()) throw ScriptExhausted("a key was taken that the script does not hold");
    KeyStroke key = script_.front().key;
    script_.pop_front();
    // The snapshot is taken before onTakeKey runs, and the count passed equals the n that
    // textAtKey uses.
    screensAtKeys.push_back(video_.cells);
    idleMs_ = 0;
    if (onTakeKey) onTakeKey(screensAtKeys.size());
    return key;
}

void HeadlessPlatform::tone(int frequency, int milliseconds) {
    showScreen();
    sounds.push_back({frequency, milliseconds});
    advance(milliseconds);
}

void HeadlessPlatform::delay(int milliseconds) {
    showScreen();
    // A delay is recorded as a silence of frequency 0.
    sounds.push_back({0, milliseconds});
    advance(milliseconds);
}

}  // namespace ct
