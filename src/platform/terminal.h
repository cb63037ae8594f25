// The real machine: the user's terminal through ncursesw. The image in
// video() is shown whenever the program polls or waits for a key or delays.
#pragma once

#include <deque>

#include "platform/platform.h"

struct screen;  // ncurses' SCREEN

namespace ct {

class TerminalPlatform : public Platform {
public:
    // Takes over the terminal; throws std::runtime_error when it cannot.
    TerminalPlatform();
    ~TerminalPlatform() override;
    TerminalPlatform(const TerminalPlatform&) = delete;
    TerminalPlatform& operator=(const TerminalPlatform&) = delete;

    // Gives the terminal back as it was. Safe to call more than once.
    void close();
    // Gives the terminal back with the last screen still on it, colours and
    // all, and the cursor where the program left it, so that the shell goes
    // on from there as it did after the DOS program.
    void closeShowingScreen();

    static bool stdioIsTerminal();

    bool colourDisplay() const override { return colours_; }
    int adapterKind() const override { return colours_ ? 6 : 5; }
    bool keyReady() override;
    bool waitForKey(int timeoutMs) override;
    KeyStroke takeKey() override;
    void showScreen() override;
    void bell() override;
    void tone(int frequency, int milliseconds) override;
    void delay(int milliseconds) override;
    DateTime now() override;

private:
    void setUpColours();
    void printScreenText();
    void present();
    void drawImage(int top, int left, bool everything);
    void drawNotice();
    void placeCursor(int top, int left);
    void showCursor(int mode);
    void readInput(int timeoutMs);
    bool dropUnknownSequence();
    void followResize();
    bool keyDeliverable() const { return !tooSmall_ && !keys_.empty(); }
    bool shownMatchesImage() const;
    wchar_t glyph(uint8_t byte) const;

    screen* screen_ = nullptr;
    bool utf8_ = false;
    bool colours_ = false;
    bool sixteenColours_ = false;  // bright foregrounds as real colours, not bold
    bool tooSmall_ = false;
    int cursorMode_ = -1;
    std::deque<KeyStroke> keys_;
    // What the terminal shows, so an unchanged image costs nothing to present.
    VideoMemory shown_;
    int shownLines_ = -1;
    int shownColumns_ = -1;
};

}  // namespace ct
