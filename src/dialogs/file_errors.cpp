/*
 * Shows the abort-or-retry dialog for a file error code, and checks free disk space before a save.
 * reportIoError saves screen area 4, shows the dialog, waits for A or R and restores the area.
 * Abort clears the screen and stops the program. Retry returns, so the caller repeats the
 * operation, as retryIo does. checkDiskSpace goes through reportIoError for as long as the
 * free-space query answers -1.
 */
#include "dialogs/file_errors.h"

#include "data/io_error.h"
#include "platform/platform.h"
#include "screen/draw.h"
#include "screen/keyboard.h"
#include "screen/video.h"
#include "base/program.h"

namespace ct {

namespace {

// Keys typed before the dialog appeared must not answer it.
void discardTypeAhead() {
    while (keyWaiting()) readKey();
}

}  // namespace

void askAbortRetry(std::string_view message) {
    pickForeground(4, 0);
    pickBackground(15, 15);
    openPanel({.middle = 3, .width = static_cast<int>(message.size()) + 6});
    writeCentered(10, "ERROR");
    writeCentered(13, message);
    writeCentered(16, " A)bort  R)etry");
    playTone(1200);
}

void reportIoError(int code, std::string_view abortNote) {
    saveScreen(saveArea(4));
    discardTypeAhead();
    // An empty message draws no dialog, yet the loop below still waits for A or R.
    if (auto message = ioErrorMessage(code); !message.empty()) askAbortRetry(message);
    uint8_t answer = 0;
    do answer = readLetterKey();
    while (answer != 'A' && answer != 'R');
    restoreScreen(saveArea(4));
    if (answer == 'A') {
        showCursor();
        setColorSlot(slotMain);
        clearArea(1, 1, screenColumns, screenRows);
        moveCursor(1, 1);
        writeText("Program Aborted");
        newLine();
        if (!abortNote.empty()) {
            writeText(abortNote);
            newLine();
        }
        stopProgram(0);
    }
    forgetLastKey();
}

bool checkDiskSpace(uint32_t needed) {
    for (;;) {
        if (platform().files().freeSpace() >= static_cast<int64_t>(needed)) return true;
        // A result of -1 is taken as a drive that is not ready, so the user retries or aborts and
        // the space is asked again. Any other shortfall counts as a full disk. Free space is
        // queried twice per pass.
        if (platform().files().freeSpace() != -1) break;
        reportIoError(io::notReady);
    }
    showMessageBox("Disk Full!  Cannot save data, press a key");
    playTone(1200);
    readWholeKey();  // an extended key must not leave its scan code behind
    return false;
}

}  // namespace ct
