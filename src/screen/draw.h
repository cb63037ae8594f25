// Drawing primitives every screen is built from: boxes with drop shadows,
// frames, panels, message boxes, centred text and the backdrops.
#pragma once

#include "base/text.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace ct {

enum FrameStyle : int { frameDouble = 0, frameSingle = 1 };

// CP437 characters the screens draw with.
namespace glyph {
constexpr char lightShade = '\xB0';
constexpr char mediumShade = '\xB1';
constexpr char darkShade = '\xB2';
constexpr char teeRight = '\xCC';
constexpr char teeLeft = '\xB9';
constexpr char doubleHorizontal = '\xCD';
constexpr char arrowUp = '\x18';
constexpr char arrowDown = '\x19';
}  // namespace glyph

uint8_t shadowForeground(uint8_t attribute, bool colourMode);

void clearArea(int left, int top, int right, int bottom);
void drawShadowBox(int left, int top, int right, int bottom);
void drawFrame(int left, int top, int right, int bottom, int style);

// Where openPanel put its panel; all rows and columns are screen positions.
struct PanelGeometry {
    int left, top, right, bottom;
};
PanelGeometry openPanel(int head, int middle, int foot, int width, bool shadow, int xShift, int yShift);
// The same measures by name: rows of the head, middle and foot, the width
// inside the frame, and the shift of the centre from the screen's.
struct PanelLayout {
    int head = 1;
    int middle = 0;
    int foot = 1;
    int width = 0;
    bool shadow = true;
    int xShift = 0;
    int yShift = 0;
};
PanelGeometry openPanel(const PanelLayout& layout);

void showMessageBox(std::string_view text);
void writeAt(int column, int row, std::string_view text);
void writeCentered(int row, std::string_view text);
void writeCenteredShifted(int row, std::string_view text, int shift);
void writeInSlot(int column, int row, std::string_view text, int slot);
void cursorLeft(int n);
void blankCells(int n);
void clearInputField(int column, int row, int n);
void writeTwoDigits(int number);
std::string repeatChar(char character, int n);
void fillBackdrop(uint8_t attribute, uint8_t character);
void fillCheckerBackdrop(uint8_t character);

}  // namespace ct
