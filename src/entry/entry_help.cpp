/*
 * Shows the F1 help box and the error popups for the entry form, placed by the field's position in
 * entryFields; the help box is drawn after the screen is saved to save area 1.
 */
#include "entry/entry_help.h"

#include <array>
#include <string_view>

#include "entry/entry_fields.h"
#include "screen/draw.h"
#include "screen/keyboard.h"
#include "screen/video.h"

namespace ct {

namespace {

constexpr std::array<std::string_view, 6> endOfRosterHelp = {
    "You are at the \"END OF ROSTER\", meaning", "that you have either finished entering",
    "statistics or you have not yet created",  "a roster for your team.  If not, go to",
    "the Utility Menu and select the \"Add to", "Roster\" option.",
};

}  // namespace

PopupAnchor popupAnchorForField(int field) {
    // Unlike fieldOf, this does not clamp: at() throws std::out_of_range for an index outside 0 to
    // 17.
    const EntryField& f = entryFields.at(static_cast<size_t>(field));
    return popupAnchorAt(f.column, f.row);
}

void showFieldError(int code, int field) { showErrorPopup(code, popupAnchorForField(field)); }

void showFieldHelp(const EntryState& state) {
    // The screen is saved to area 1 before the panel is drawn over it.
    saveScreen(saveArea(1));
    selectInverseMain();
    openPanel({.middle = 6, .width = 42, .xShift = 12, .yShift = -6});
    writeAt(51, 5, "HELP               F1");
    if (state.endOfRoster) {
        for (size_t i = 0; i < endOfRosterHelp.size(); ++i) writeAt(33, 7 + static_cast<int>(i), endOfRosterHelp[i]);
    } else {
        // Outside the end of roster, currentField must be from 0 to 17, or at() throws
        // std::out_of_range.
        const auto& help = fieldHelpTexts.at(static_cast<size_t>(state.edit.currentField));
        writeAt(33, 7, help[0]);
        for (int i = 1; i < 4; ++i) writeAt(33, 8 + i, help[static_cast<size_t>(i)]);
    }
    writeCenteredShifted(14, "Press any key to continue", 12);
    hideCursor();
}

}  // namespace ct
