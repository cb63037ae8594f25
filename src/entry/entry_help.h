// The entry form's F1 HELP on a field and the ERROR popup beside a field.
#pragma once

#include "dialogs/popups.h"
#include "entry/entry_state.h"

namespace ct {

PopupAnchor popupAnchorForField(int field);
void showFieldError(int code, int field);
// Help on the field under the cursor, or on the END OF ROSTER.
void showFieldHelp(const EntryState& state);

}  // namespace ct
