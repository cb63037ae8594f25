// Popup windows and prompts: field errors, prompts by kind, VERIFY, the
// KEY DEFINITIONS screen, F1 HELP and the CHANGE SEASON list. None reads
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

struct PopupState {
    PromptKind promptKind = PromptKind::changeMatch;
};
extern PopupState popups;

std::string_view errorLine(int number);       // 0-9
std::string_view keyDefinitionLine(int number);  // 0-13
std::string_view promptLine(int number);      // 1-10

void openPopup(int first, int last, PopupKind kind, int x, int y);
void openPrompt(PromptKind kind);
struct PopupAnchor {
    int x, y;
};
PopupAnchor popupAnchorForField(int field);
void showFieldError(int code, int field);
void showSpecialKeys();
void showFieldHelp(int field);

}  // namespace ct
