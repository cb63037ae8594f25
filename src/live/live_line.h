// The courtside tally's typing and asking: one line edited in place, the
// questions answered Y or N, and the notes that wait for a key.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ct {

// Where a line is typed and what it takes.
struct LineField {
    int column, row, width;
    bool (*accepts)(uint8_t character);
};

// How the editing of a line ended: Enter, Esc, a function key (its scan
// code) or Backspace on an empty line.
struct LineEnd {
    enum Kind { enter, escape, functionKey, emptyBackspace } kind;
    uint8_t scanCode = 0;
};

// Edits text at the field (the text shown first) until a key ends it;
// characters the field does not take sound the refusal. Letters are
// taken in upper case.
LineEnd editLine(std::string& text, const LineField& field);
void showLine(const std::string& text, const LineField& field);

// A window of lines over the screen, answered Y or N (Esc is N); the
// screen comes back as it was.
bool askYesNo(const std::vector<std::string>& lines);
// The same, with the answer letters given (upper case); Esc gives 0.
uint8_t askLetter(const std::vector<std::string>& lines, std::string_view letters);
// A window of lines until a key is pressed.
void showNote(const std::vector<std::string>& lines);

// The sound of a refused key or line.
void refusalSound();

}  // namespace ct
