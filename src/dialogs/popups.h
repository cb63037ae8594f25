// Popup windows and prompts: field errors, prompts by kind, VERIFY, the
// KEY DEFINITIONS screen and the CHANGE SEASON list. None reads
// keys; callers read the answer and restore the screen.
#pragma once

#include <string_view>

namespace ct {

enum class PopupKind { error, prompt, verify, keyDefinitions };

enum class PromptKind : int {
    changeMatch = 0,
    verifySave = 1,
    changeName = 2,
    seasonList = 3,
    findPlayer = 4,
    deleteMatch = 5,
    seasonListEntry = 6,
};

std::string_view errorLine(int number);       // 0-9
std::string_view keyDefinitionLine(int number);  // 0-13
std::string_view promptLine(int number);      // 1-10

void openPrompt(PromptKind kind);
struct PopupAnchor {
    int x, y;
};
// Where an error popup opens for a field at this column and row.
PopupAnchor popupAnchorAt(int column, int row);
// The ERROR popup of the code (0 and 99 have their own lines) with its sound.
void showErrorPopup(int code, PopupAnchor at);
// The entry form's date field: the lower screens place their errors where it does.
constexpr int dateFieldColumn = 67, dateFieldRow = 9;
void showSpecialKeys();
// Slot 2 with foreground and background swapped; slot 6 in monochrome.
void selectInverseMain();

}  // namespace ct
