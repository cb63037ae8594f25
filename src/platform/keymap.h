// Terminal input to the PC keyboard's codes. ncurses reports a key either
// as a character or as a KEY_* code (wget_wch's KEY_CODE_YES).
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "platform/platform.h"

namespace ct {

// The key for one wget_wch result: a character of code page 437 as its
// byte; nothing for input the PC keyboard could not have produced (mouse,
// characters the code page lacks, unknown sequences).
std::optional<KeyStroke> mapCursesKey(bool isKeyCode, int code);

// A sequence a common terminal sends for a key, whatever its terminfo entry
// says, and the KEY_* code it stands for.
struct KeySequence {
    std::string_view bytes;
    int keyCode;
};
std::span<const KeySequence> commonKeySequences();

// Whether one more byte belongs to an escape sequence of which `sofar` (the
// bytes after Esc) has been read; false once it is complete.
bool sequenceGoesOn(std::string_view sofar);

}  // namespace ct
