/*
 * Drives the abort-or-retry error dialog, the retry loop and the disk-space check through a
 * harness that queues keys, records tones and exposes screen cells. Keys queued after a pause
 * reach the dialog once it is up. Keys pressed with no pause are already waiting and must be
 * flushed. Retry returns with the screen as it was. Abort throws ProgramStop after writing a
 * closing line. checkDiskSpace either passes silently or shows a centred message and takes one
 * key.
 */
#include <gtest/gtest.h>

#include "data/io_error.h"
#include "screen/draw.h"
#include "screen/keyboard.h"
#include "screen/video.h"
#include "base/program.h"
#include "support/harness.h"
#include "dialogs/file_errors.h"

namespace ct {
namespace {

using test::Harness;

TEST(IoError, DriveNotReadyDialogAndRetry) {
    Harness h;
    fillBackdrop(2, 176);
    // The snapshot is taken over a filled backdrop, so any cell the dialog fails to restore shows
    // up as a difference.
    test::ScreenBufferSnapshot before(h);
    // The keys come after the dialog is up: "x" is ignored silently, r retries.
    h.pause(10).press({"x", "r"});
    reportIoError(152);
    EXPECT_EQ(lastKey(), ' ');
    EXPECT_TRUE(before.equals(h.machine.video().cells));
    EXPECT_EQ(h.tones(), (std::vector<SoundEvent>{{1200, 150}}));
}

TEST(IoError, DialogGeometry) {
    Harness h;
    askAbortRetry("Drive not ready");
    EXPECT_EQ(h.ch(30, 9), 0xC9);
    EXPECT_EQ(h.ch(51, 17), 0xBC);
    EXPECT_EQ(h.ch(30, 11), 0xCC);
    EXPECT_EQ(h.ch(30, 15), 0xCC);
    EXPECT_EQ(h.find(10, "ERROR"), 38);
    // The message is centred on column 40: "Drive not ready" has 15 characters, and 40 minus 15/2
    // gives 33.
    EXPECT_EQ(h.find(13, "Drive not ready"), 33);
    EXPECT_EQ(h.find(16, " A)bort  R)etry"), 33);
    EXPECT_EQ(h.attr(33, 13), 0x74);  // red on light grey
}

TEST(IoError, MonochromeDialogIsBlackOnGrey) {
    Harness h(5);
    askAbortRetry("Disk is write-protected");
    EXPECT_EQ(h.attr(40, 13), 0x70);
}

TEST(IoError, AbortEndsWithProgramAborted) {
    Harness h;
    h.pause(10).press("a");
    try {
        reportIoError(150);
        FAIL() << "abort must end the program";
    } catch (const ProgramStop& stop) {
        EXPECT_EQ(stop.exitCode, 0);
    }
    EXPECT_EQ(h.text(1, 1, 16), "Program Aborted ");
    EXPECT_EQ(h.cursorRow(), 2);
    // After abort the attribute at (40,12) equals the harness's slot 2 byte, so the colours are
    // switched to that slot before the program stops.
    EXPECT_EQ(h.attr(40, 12), test::testSlotBytes[2]);
}

TEST(IoError, KeyTypedBeforeTheDialogIsNotItsAnswer) {
    Harness h;
    h.press({"a", "F2"});
    h.pause(10).press("R");
    // The keys typed ahead are gone when the dialog appears.
    reportIoError(101);
    EXPECT_EQ(h.machine.pendingKeys(), 0u);
}

// F7 is scan code 65 ("A") and Ins 82 ("R"): neither may answer.
TEST(IoError, ExtendedKeysAreNotLetters) {
    Harness h;
    int calls = 0;
    h.pause(10).press({"F7", "Ins", "Down", "r"});
    // The operation fails only on its first call, so one answered dialog is enough and the ignored
    // extended keys must all be consumed.
    retryIo([&] { return ++calls < 2 ? 152 : 0; });
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(h.machine.pendingKeys(), 0u);
    h.pause(10).press({"Ins", "a"});
    EXPECT_THROW(reportIoError(152), ProgramStop);
}

TEST(IoError, CodeWithoutMessageDrawsNothingAndWaits) {
    Harness h;
    fillBackdrop(2, 176);
    std::string before = h.dump();
    h.pause(10).press({"Enter", "R"});
    reportIoError(7);
    EXPECT_EQ(h.dump(), before);
    EXPECT_TRUE(h.tones().empty());
}

TEST(IoError, RetryLoopRepeatsTheOperationUntilItWorks) {
    Harness h;
    int calls = 0;
    h.pause(10).press("r").pause(10).press("r");
    retryIo([&] { return ++calls < 3 ? 150 : 0; });
    EXPECT_EQ(calls, 3);
}

TEST(DiskSpace, EnoughAndOneByteShort) {
    Harness h;
    h.machine.files().setFreeSpace(3200);
    EXPECT_TRUE(checkDiskSpace(3200));
    EXPECT_EQ(h.find(13, "Disk Full!"), 0);
    h.machine.files().setFreeSpace(3199);
    h.press("x");
    EXPECT_FALSE(checkDiskSpace(3200));
    // The 41-character message is centred the same way, 40 minus 41/2 giving column 20; free space
    // one byte under the 3200 asked for triggers it.
    EXPECT_EQ(h.find(13, "Disk Full!  Cannot save data, press a key"), 20);
    EXPECT_EQ(h.tones(), (std::vector<SoundEvent>{{1200, 150}}));
    EXPECT_EQ(h.machine.pendingKeys(), 0u);  // the key that closed the message was taken
}

TEST(DiskSpace, UnknownFreeSpaceIsDriveNotReady) {
    Harness h;
    // A free space of -1 stands for an unknown amount and brings up the abort-or-retry dialog,
    // where the queued a aborts.
    h.machine.files().setFreeSpace(-1);
    h.pause(10).press("a");
    EXPECT_THROW(checkDiskSpace(10), ProgramStop);
}

}  // namespace
}  // namespace ct
