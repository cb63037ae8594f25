/*
 * Runs the colour setup screens. changeColours asks for a slot by number from a list showing each
 * slot in its own colours. chooseSlotColours then reads background or foreground numbers for that
 * slot until a negative read, redrawing the sample after each one. Backgrounds go through
 * setSlotBackground, which also changes every slot linked to the chosen one. A linked slot refuses
 * a background of its own with a message. When any choice was accepted, offerSave asks whether to
 * store every slot's colours in the setup file.
 */
#include "utility/colours.h"

#include <cstdio>
#include <string>
#include <string_view>

#include "data/setup.h"
#include "platform/platform.h"
#include "screen/draw.h"
#include "screen/keyboard.h"
#include "screen/video.h"
#include "utility/colour_tables.h"
#include "dialogs/team_files.h"

namespace ct {

namespace {

// One past the eleven slots; askSelection returns it for a negative read, and typing 12 also ends
// the slot loop.
constexpr int leaveChoice = 12;
constexpr int choiceDigits = 2;
// Foreground numbers follow the backgrounds: 9 to 24 for colours 0 to 15.
constexpr int firstForegroundNumber = backgroundCount + 1;
constexpr int lastForegroundNumber = backgroundCount + colourCount;
constexpr int selectionTop = 8;
constexpr char fullBlock = '\xDB';
constexpr uint8_t backdropAttribute = 2;  // green on black
constexpr uint8_t backdropShade = 176;    // the light shade

// "n)" with n right-aligned in two columns.
std::string numberLabel(int number) {
    char text[8];
    // Example: 5 gives " 5)"; the % 100 keeps the number within two digits.
    std::snprintf(text, sizeof text, "%2d)", number % 100);
    return text;
}

// A changed slot neither shows nor stores a blink: the choices here are
// backgrounds 0-7 and foregrounds 0-15 only.
// The slot's colours with blinking and bright backgrounds dropped, then changed.
template <typename Change>
void changeSlot(int slot, Change change) {
    SlotColour colour = slotColour(slot);
    colour.foreground = static_cast<uint8_t>(colour.foreground & 0x0F);
    colour.background = static_cast<uint8_t>(colour.background & 0x07);
    change(colour);
    setSlotColour(slot, colour);
}

void setSlotBackground(int slot, int colour) {
    for (int s = 0; s < colorSlotCount; ++s) {
        // Example: setting Main's background also sets Main Foreground #2 and #3, whose owner is
        // Main; every other slot is skipped.
        if (s != slot && backgroundLinks[static_cast<size_t>(s)].owner != slot) continue;
        changeSlot(s, [&](SlotColour& c) { c.background = static_cast<uint8_t>(colour); });
    }
}

// The bell that leads the message widens its box by one cell but takes none.
void showRefusal(std::string_view message) {
    saveScreen(saveArea(3));
    platform().bell();
    showMessageBox(std::string(message) + ' ');
    readWholeKey();
    restoreScreen(saveArea(3));
}

// The number label and name use the Main slot; only the two sample cells take the colour itself.
void writeColourEntry(int column, int row, int number, int colour) {
    setColorSlot(slotMain);
    writeAt(column, row, numberLabel(number));
    setForeground(colour);
    writeAt(column + 4, row, std::string(2, fullBlock));
    setColorSlot(slotMain);
    writeAt(column + 7, row, colourNames[static_cast<size_t>(colour)]);
}

void drawColourLists() {
    fillBackdrop(backdropAttribute, backdropShade);
    setColorSlot(slotMain);
    openPanel({.middle = backgroundCount, .foot = 0, .width = 16, .xShift = -27, .yShift = -9});
    writeCenteredShifted(3, "BACKGROUND", -27);
    // Backgrounds numbered 1-8 show colours 0-7.
    for (int n = 1; n <= backgroundCount; ++n) writeColourEntry(6, n + 4, n, n - 1);
    setColorSlot(slotMain);
    openPanel({.middle = backgroundCount, .foot = 0, .width = 40, .xShift = 15, .yShift = -9});
    writeCenteredShifted(3, "FOREGROUND", 15);
    for (int k = 0; k < backgroundCount; ++k) {
        // Row k holds number k+9 for colour k and k+17 for colour k+8; for example, row 2 shows
        // 11) for colour 2 and 19) for colour 10.
        writeColourEntry(38, k + 5, k + firstForegroundNumber, k);
        writeColourEntry(54, k + 5, k + firstForegroundNumber + backgroundCount, k + backgroundCount);
    }
}

void drawSample(int slot) {
    setColorSlot(slot);
    openPanel({.middle = 1, .width = 42, .yShift = 14});
    writeCentered(18, slotNames[static_cast<size_t>(slot)].sampleTitle);
    writeCentered(20, "COLOR SAMPLE");
    writeCentered(22, "Enter Selection or <Esc> to QUIT: ");
}

void drawSelections() {
    fillBackdrop(backdropAttribute, backdropShade);
    setColorSlot(slotMain);
    openPanel({.middle = 15, .width = 38});
    writeCentered(4, "COLOR SELECTIONS");
    writeCentered(22, "Enter # or <Esc> to QUIT   ");
    setForeground(0);
    setBackground(0);
    // Blanks the list area in colour 0 before each slot name is written in that slot's own
    // colours.
    clearArea(32, selectionTop, 51, selectionTop + colorSlotCount - 1);
    setForeground(15);
    for (int s = 0; s < colorSlotCount; ++s) writeAt(28, selectionTop + s, numberLabel(s + 1));
    for (int s = 0; s < colorSlotCount; ++s)
        writeInSlot(32, selectionTop + s, slotNames[static_cast<size_t>(s)].listText, s);
}

int askSelection() {
    drawSelections();
    showCursor();
    clearInputField(53, 22, choiceDigits);
    setColorSlot(slotEditArea);
    int choice = readNumber(choiceDigits);
    hideCursor();
    // A negative read becomes the leave choice.
    return choice < 0 ? leaveChoice : choice;
}

void offerSave(SetupState& teamSetup) {
    showMessageBox(" Save changes to file?  (Y/N)");
    // Any other key keeps the new colours on screen for now but does not store them.
    if (upperCase(readWholeKey()) != 'Y') return;
    // Every slot is stored, not only the ones that changed.
    for (int s = 0; s < colorSlotCount; ++s)
        teamSetup.record.colours[static_cast<size_t>(s)] = slotColourToByte(slotColour(s));
    writeSetupRecord(teamSetup);
}

enum class ColourChoice { none, refused, accepted };

// What a typed number does to the slot's colours: 1-8 the backgrounds 0-7,
// 9-24 the foregrounds 0-15, anything else nothing.
ColourChoice applyColourChoice(int slot, int number) {
    if (slot < 0 || slot >= colorSlotCount) return ColourChoice::none;
    if (number >= 1 && number <= backgroundCount) {
        // A linked slot never takes a background of its own, whatever number was typed.
        if (backgroundLinks[static_cast<size_t>(slot)].owner >= 0) return ColourChoice::refused;
        setSlotBackground(slot, number - 1);
        return ColourChoice::accepted;
    }
    if (number >= firstForegroundNumber && number <= lastForegroundNumber) {
        changeSlot(slot, [&](SlotColour& c) { c.foreground = static_cast<uint8_t>(number - firstForegroundNumber); });
        return ColourChoice::accepted;
    }
    return ColourChoice::none;
}

}  // namespace

bool chooseSlotColours(int slot) {
    bool changed = false;
    // Returns whether any typed number was accepted; an out-of-range slot draws nothing and
    // returns false.
    if (slot < 0 || slot >= colorSlotCount) return changed;
    drawColourLists();
    for (;;) {
        drawSample(slot);
        showCursor();
        int number = readNumber(choiceDigits);
        hideCursor();
        if (number < 0) return changed;
        ColourChoice result = applyColourChoice(slot, number);
        // Refused and unknown numbers leave changed as it was and ask again.
        if (result == ColourChoice::refused) showRefusal(backgroundLinks[static_cast<size_t>(slot)].refusal);
        if (result == ColourChoice::accepted) changed = true;
    }
}

void changeColours(Team& team) {
    // Without colour mode the screen is refused before the setup file is opened.
    if (!colourMode()) {
        showMessageBox("Must have a color monitor to use this option..Press any key");
        playChime();
        readWholeKey();
        return;
    }
    bool changed = false;
    openSetupFile(team.setup);
    for (int choice = askSelection(); choice != leaveChoice; choice = askSelection())
        if (choice >= 1 && choice <= colorSlotCount && chooseSlotColours(choice - 1)) changed = true;
    if (changed) offerSave(team.setup);
}

}  // namespace ct
