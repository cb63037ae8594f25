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
// A double-framed panel of three parts (a head, a middle and a foot of so
// many rows, with a divider between them), centred and then shifted.
enum class PanelBack { shadow, plain };
struct Panel {
    int head = 1, middle = 1, foot = 1;
    int width = 0;
    PanelBack back = PanelBack::shadow;
    int xShift = 0, yShift = 0;
};
PanelGeometry openPanel(const Panel& panel);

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
