/*
 * Draws the popup windows: field errors, typed prompts, the VERIFY question, the key-definitions
 * screen and the season list. openPopup saves screen area 1, sizes a panel from the popup's first
 * line, writes a title, an optional key label and footer chosen by kind, then writes the lines
 * centred on an anchor. openPrompt maps each prompt kind to a range of prompt lines and a
 * position, and showErrorPopup maps an error code to error lines and plays a sound. Keys are read
 * and the screen restored by the callers.
 */
#include "dialogs/popups.h"

#include <array>
#include <cctype>
#include <string>

#include "base/text.h"
#include "data/file_set.h"
#include "data/setup.h"
#include "screen/draw.h"
#include "screen/keyboard.h"
#include "screen/video.h"

namespace ct {

namespace {

// Indexed from 0 by errorLine. showErrorPopup shows the first two for code 0, the third for code
// 99, and line code + 2 for any other code, so code 1 shows the GAMES PLAYED line.
constexpr std::array<std::string_view, 10> errorLines = {
    "You must be within the same directory as",
    "the executable code and data files.",
    "That number is not in the current roster.",
    "GAMES PLAYED not specifed.",
    "The year in the DATE does not reflect season.",
    "Must have more or equal ATTEMPTS than MADE.",
    "Cannot have more ACES than Serves IN",
    "Cannot have more ACES than Points SCORED",
    "Cannot have more Points SCORED than Serves IN",
    "The DATE is not a valid date.",
};

constexpr std::array<std::string_view, 14> keyDefinitionLines = {
    "F1  - Help information given on the field in which the cursor lies.",
    "F2  - Enter ID number to jump to a specific player.",
    "F3  - Save current data.",
    "F4  - Delete a specific match of the current player.",
    "F5  - Jump to the next player in the roster.",
    "F6  - Change the spelling of the current player.",
    "F7  - Change the season of the current match.",
    "F8  - Select a previous match number of the current player.",
    "F9  - This screen.",
    "F10 - Display the current roster.",
    "Esc - QUIT and go to main menu.",
    " ",
    "Ctrl-D: De-Activate a player from coming up automatically.",
    "Ctrl-A: Activate a player who has previously been de-activated.",
};

// Indexed from 1 by promptLine. Trailing blanks count toward the popup width, which openPopup
// takes from the first line shown.
constexpr std::array<std::string_view, 10> promptLines = {
    "Enter match number :    ",
    " ",
    "Save current match?",
    "Enter NEW name :                          ",
    "Enter season number :    ",
    "Enter player number :     ",
    "Enter match number to delete :    ",
    " ",
    "All data on match entered WILL be",
    "deleted!",
};

struct KeyLabel {
    // Written on the title row at cursorColumn() + half - offset, that is, measured back from the
    // point where the title ended.
    std::string_view label;
    int offset;
};

struct PromptLook {
    std::string title;
    KeyLabel key;
};

std::string upperMatchWord() {
    std::string word(matchWord);
    // Each byte is cast to unsigned char because std::toupper is undefined for negative char
    // values.
    for (char& c : word) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return word;
}

PromptLook promptLook(PromptKind kind) {
    // Only prompts that carry a title get one. Any other kind, such as verifySave, gets an empty
    // title and no key label.
    switch (kind) {
        case PromptKind::changeMatch: return {" CHANGE " + upperMatchWord(), {"F8", 9}};
        case PromptKind::changeName: return {" CHANGE NAME", {"F6", 8}};
        case PromptKind::findPlayer: return {" FIND", {"F2", 5}};
        case PromptKind::deleteMatch: return {" DELETE " + upperMatchWord(), {"F4", 9}};
        default: return {"", {"", 0}};
    }
}

std::string_view kindLine(PopupKind kind, int number) {
    // Error and key-definition lines are numbered from 0. Verify and prompt popups read the prompt
    // lines, which are numbered from 1.
    switch (kind) {
        case PopupKind::error: return errorLine(number);
        case PopupKind::keyDefinitions: return keyDefinitionLine(number);
        default: return promptLine(number);
    }
}


void selectPopupColour(PopupKind kind) {
    if (kind == PopupKind::keyDefinitions)
        selectInverseMain();
    else
        setColorSlot(slotWindow2);
}

PromptLook popupLook(PopupKind kind, PromptKind prompt) {
    switch (kind) {
        case PopupKind::error: return {" ERROR", {"", 0}};
        case PopupKind::verify: return {"VERIFY ", {"", 0}};
        case PopupKind::keyDefinitions: return {"KEY DEFINITIONS ", {"F9", 11}};
        default: return promptLook(prompt);
    }
}

std::string_view popupFooter(PopupKind kind) {
    switch (kind) {
        case PopupKind::error: return " PRESS ANY KEY";
        case PopupKind::prompt: return " Esc-EXIT";
        case PopupKind::verify: return " Y/N";
        default: return "";
    }
}

void showSeasonList(PromptKind kind) {
    int listSlot = (kind == PromptKind::seasonListEntry && colourMode()) ? slotWindow2 : slotWindow1;
    setColorSlot(listSlot);
    openPanel({.middle = 15, .width = 71, .yShift = -1});
    writeCentered(3, " CHANGE SEASON ");
    // Shows seasons 0 to 99 in columns of 15. Season n goes to column 6 + 10 * (n / 15) and row 5
    // + n % 15, so season 37 lands at column 26, row 12. No screen is saved here.
    for (int n = 0; n < 100; ++n) {
        pickForeground(15, 15);
        std::string number = std::to_string(n);
        writeAt(6 + 10 * (n / 15), 5 + n % 15, rightAligned(number, 3) + "=");
        setColorSlot(listSlot);
        writeText(seasonLabel(n));
    }
    pickForeground(15, 15);
    writeAt(66, 16, "Esc=");
    setColorSlot(listSlot);
    writeText("Exit");
    writeAt(28, 21, "Enter Season Number:");
    showCursor();
}

// The popup of lines first to last of its kind, centred on x and y.
void openPopup(int first, int last, PopupKind kind, int x, int y, PromptKind prompt = PromptKind::changeMatch) {
    saveScreen(saveArea(1));
    int n = last - first + 1;
    // Only the first line sets the width, plus one column.
    int width = static_cast<int>(kindLine(kind, first).size()) + 1;
    selectPopupColour(kind);
    // An odd y is raised to the next even value, because the title row below uses y / 2. A y of 21
    // becomes 22.
    if (y % 2 == 1) ++y;
    openPanel({.middle = n, .width = width + 2, .xShift = x - 41, .yShift = y - 13});
    int half = width / 2;
    // Worked example for the delete prompt, with n = 4 and y = 22: 11 - 2 + 5 - 0 gives 14. Its
    // lines then fill rows 16 to 19 and the footer sits at row 14 + 4 + 3 = 21.
    int titleRow = y / 2 - n / 2 + 5 - (n % 2 == 1 ? 1 : 0);
    PromptLook look = popupLook(kind, prompt);
    writeCenteredShifted(titleRow, look.title, x - 40);
    if (!look.key.label.empty()) writeAt(cursorColumn() + half - look.key.offset, titleRow, look.key.label);
    if (auto footer = popupFooter(kind); !footer.empty()) writeCenteredShifted(titleRow + n + 3, footer, x - 40);
    // Each line starts half the width left of x, so the block is centred on x.
    for (int i = 0; i < n; ++i) writeAt(x - half, titleRow + 2 + i, kindLine(kind, first + i));
}

}  // namespace

void selectInverseMain() {
    if (!colourMode()) {
        setColorSlot(slotWindow2);
        return;
    }
    const SlotColour& main = slotColour(slotMain);
    setForeground(main.background);
    setBackground(main.foreground);
}

std::string_view errorLine(int number) { return errorLines.at(static_cast<size_t>(number)); }
std::string_view keyDefinitionLine(int number) { return keyDefinitionLines.at(static_cast<size_t>(number)); }
// at() throws std::out_of_range outside 1-10 because of the shift to 0-based.
std::string_view promptLine(int number) { return promptLines.at(static_cast<size_t>(number - 1)); }

void openPrompt(PromptKind kind) {
    switch (kind) {
        case PromptKind::changeMatch: openPopup(1, 1, PopupKind::prompt, 40, 21, kind); break;
        case PromptKind::verifySave: openPopup(3, 3, PopupKind::verify, 40, 13); break;
        case PromptKind::changeName: openPopup(4, 4, PopupKind::prompt, 40, 21, kind); break;
        case PromptKind::findPlayer: openPopup(6, 6, PopupKind::prompt, 40, 21, kind); break;
        case PromptKind::deleteMatch: openPopup(7, 10, PopupKind::prompt, 40, 21, kind); break;
        case PromptKind::seasonList:
        case PromptKind::seasonListEntry: showSeasonList(kind); break;
    }
}

PopupAnchor popupAnchorAt(int c, int row) {
    // Pulls the column toward the middle by a step that depends on its band. A field in the lower
    // rows puts its popup 11 rows above it, and one higher up puts it 10 below. For the date field
    // at column 67, row 9, the anchor is (39, 19).
    int x = c <= 10 ? c + 35 : c <= 20 ? c + 25 : c <= 35 ? c + 15 : c <= 45 ? c + 5 : c <= 60 ? c - 12 : c - 28;
    int y = row <= 18 ? row + 10 : row - 11;
    return {x, y};
}

void showErrorPopup(int code, PopupAnchor at) {
    if (code == 0)
        openPopup(0, 1, PopupKind::error, at.x, at.y);
    else if (code == 99)
        openPopup(2, 2, PopupKind::error, at.x, at.y);
    else
        openPopup(code + 2, code + 2, PopupKind::error, at.x, at.y);
    playSweep(440, 440, 1, 25, 2, 75);
}

void showSpecialKeys() {
    openPopup(0, 13, PopupKind::keyDefinitions, 41, 13);
    // Builds 71 characters in all: a tee, 69 double rules and a tee.
    std::string separator(1, glyph::teeRight);
    separator += repeatChar(glyph::doubleHorizontal, 69);
    separator += glyph::teeLeft;
    writeAt(5, 18, separator);
    writeCentered(18, " SPECIAL KEYS ");
    writeCentered(22, " PRESS ANY KEY TO CONTINUE");
}

}  // namespace ct
