// Terminal input to the PC keyboard's codes. ncurses reports a key either
// as a character or as a KEY_* code (wget_wch's KEY_CODE_YES).
#pragma once

#include <optional>

#include "platform/platform.h"

namespace ct {

// The key for one wget_wch result; nothing for input the PC keyboard could
// not have produced (mouse, non-ASCII text, unknown sequences).
std::optional<KeyStroke> mapCursesKey(bool isKeyCode, int code);

}  // namespace ct
