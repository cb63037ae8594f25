// The text-screen layer: adapter and colour mode, colour slots, the current
// window, cursor and attribute, and the four shared screen save areas.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/platform.h"

namespace ct {

using ScreenBuffer = std::array<uint8_t, screenBytes>;

enum ColorSlot : int {
    slotEditArea = 0,
    slotKeyHighlight = 1,
    slotMain = 2,
    slotMain2 = 3,
    slotMain3 = 4,
    slotWindow1 = 5,
    slotWindow2 = 6,
    slotWindow3 = 7,
    slotWindow4 = 8,
    slotMenu = 9,
    slotMenuSelect = 10,
};
constexpr int colorSlotCount = 11;

struct SlotColour {
    uint8_t foreground = 7;  // 0-15, or 16-31 for colour - 16 blinking
    uint8_t background = 0;  // 0-15; only the low three bits reach the screen
};

// The screen's own state (adapter and colour mode, slot colours, attribute,
// window, save areas) belongs to this module alone; these reach it.
bool colourMode();
// The M argument and NO_COLOR: the monochrome colours on any adapter.
void useMonochrome();
uint8_t textAttribute();
void setTextAttribute(uint8_t attribute);
const SlotColour& slotColour(int slot);
void setSlotColour(int slot, SlotColour colour);
// The four screen save areas the screens share, numbered 1 to 4.
ScreenBuffer& saveArea(int n);
// A screen that restores what it covered keeps the menu from being drawn
// again; the menu takes the wish once and then draws as usual.
void keepMenuImage();
bool menuRedrawWanted();
bool takeMenuRedraw();
struct Window {
    int left, top, right, bottom;
};
Window currentWindow();

// Adapter and mode.
int detectAdapter();
// The adapter and mode found anew; every other screen value as at power-on.
void initVideo();
void showCursor();
void hideCursor();

// Colour.
void setForeground(int colour);
void setBackground(int colour);
void setColorSlot(int slot);
void pickForeground(int colourValue, int monoValue);
void pickBackground(int colourValue, int monoValue);
uint8_t monochromeSlotAttribute(int slot);
SlotColour slotColourFromByte(uint8_t attribute);
uint8_t slotColourToByte(const SlotColour& colour);

// Window and cursor.
void setWindow(int left, int top, int right, int bottom);
void clearWindow();
void moveCursor(int column, int row);
int cursorColumn();
int cursorRow();
void writeText(std::string_view text);
// The text, then on to the start of the next line.
void writeLine(std::string_view text);
void newLine();
void insertLine();
void deleteLine();

// Whole-screen copies.
void saveScreen(ScreenBuffer& buffer);
void restoreScreen(const ScreenBuffer& buffer);
void readScreenCell(int column, int row, uint8_t& character, uint8_t& attribute);

}  // namespace ct
