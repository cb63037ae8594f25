// The entry form's F1 HELP on a field and the ERROR popup beside a field.
#pragma once

#include "dialogs/popups.h"

namespace ct {

PopupAnchor popupAnchorForField(int field);
void showFieldError(int code, int field);
void showFieldHelp(int field);

}  // namespace ct
