/*
 * Runs the courtside tally inside runGuarded after the shared start-up with no argument; when it
 * ends, the main slot's colours clear the whole screen and the cursor goes home.
 */
#include "shell/live_run.h"

#include <memory>

#include "print/printed_box_score.h"
#include "live/live_tally_screen.h"
#include "screen/draw.h"
#include "screen/video.h"
#include "shell/session.h"

namespace ct {

RunResult runLiveTally(const LiveStart& given, bool forceMonochrome) {
    return runGuarded([&] {
        RunResult result;
        auto session = std::make_unique<Session>();
        if (!startSession(*session, "", forceMonochrome, result)) return result;
        runCourtsideTally(session->team, boxScorePrinter(session->printer), given);
        setColorSlot(slotMain);
        clearArea(1, 1, screenColumns, screenRows);
        moveCursor(1, 1);
        return result;
    });
}

}  // namespace ct
