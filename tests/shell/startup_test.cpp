/*
 * Runs the whole program through runProgram with an argument string, an optional no-colour flag
 * and optional replaced Menus. It then checks the exit code, keepScreen, the files written and the
 * last screen. Setup is written by test::writeSetup or left out, and keys queued before the run
 * are read in turn by the screens the program shows. Replaced menu lines raise failures,
 * out-of-range exceptions and I/O errors, which, like a short setup file, must end on the fatal or
 * abort screens. showFatalError's layout and code texts are tested directly, as are the
 * configuration problem screen and the disk read error.
 */
#include <gtest/gtest.h>

#include "data/io_error.h"
#include "screen/video.h"
#include "shell/menu.h"
#include "base/program.h"
#include "shell/session.h"
#include "shell/startup.h"
#include "support/fixtures.h"
#include "support/harness.h"
#include "dialogs/file_errors.h"

namespace ct {
namespace {

using test::Harness;

TEST(StartUp, MissingSetupFileAbortsWithExitTwo) {
    // With an empty argument and with C alike, a missing SETUP.V02 gives exit code 2 and writes no
    // CONFIG.SYS, so the setup check comes before the config option.
    for (const char* argument : {"", "C"}) {
        Harness h;
        RunResult r = runProgram(argument);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_EQ(h.text(1, 1, 38), "SETUP.V02 not found!  Program Aborted.");
        EXPECT_EQ(h.cursorRow(), 2);
        EXPECT_FALSE(h.fileExists("CONFIG.SYS"));
    }
}

TEST(StartUp, ConfigOptionWritesFileAndHelp) {
    Harness h;
    test::writeSetup(h);
    // A lower-case c works as the config option.
    RunResult r = runProgram("c");
    EXPECT_EQ(r.exitCode, 0);
    // The file starts with CR LF before the two settings.
    std::string config = "\r\nBUFFERS=4\r\nFILES=12\r\n";
    EXPECT_EQ(h.readFile("CONFIG.SYS"), std::vector<uint8_t>(config.begin(), config.end()));
    EXPECT_EQ(h.find(2, "CONFIGURATION HELP"), 31);
    EXPECT_EQ(h.find(4, "A CONFIG.SYS file has been created."), 14);
    EXPECT_EQ(h.attr(1, 1), test::testSlotBytes[2]);
    EXPECT_EQ(h.cursorRow(), 23);
    EXPECT_EQ(h.find(8, "OOPS"), 0);  // never the title screen nor a failure
}

TEST(StartUp, EscOnMainMenuShutsDownThroughTitle) {
    Harness h;
    // Esc at the main menu ends with exit 0 after the title shows again, leaving the cursor at row
    // 25, column 1, with every queued key consumed.
    test::writeSetup(h, 91);
    h.press({"x", "Esc"});
    RunResult r = runProgram("");
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(h.find(8, "THE COURT-TALLY SERIES"), 17);
    EXPECT_EQ(h.cursorRow(), 25);
    EXPECT_EQ(h.cursorColumn(), 1);
    EXPECT_EQ(h.machine.pendingKeys(), 0u);
}

// However the program ends, its last screen is left in the terminal: the
// title at a normal end, the stop screens otherwise.
TEST(StartUp, EveryEndLeavesItsLastScreenInTheTerminal) {
    struct Case {
        const char* name;
        const char* argument;
        // prepare gets the menus as well, so a case can replace a menu line before the run.
        void (*prepare)(Harness& h, Menus& menus);
        int row;
        const char* text;
    };
    const Case cases[] = {
        {"normal end", "", [](Harness& h, Menus&) { test::writeSetup(h); h.press({"x", "Esc"}); }, 8, "THE COURT-TALLY SERIES"},
        {"configuration help", "C", [](Harness& h, Menus&) { test::writeSetup(h); }, 2, "CONFIGURATION HELP"},
        {"no setup file", "", [](Harness&, Menus&) {}, 1, "Program Aborted."},
        {"fatal error", "", [](Harness& h, Menus&) { h.writeFile("SETUP.V02", {0x5C, 0, 0}); }, 5, "OOPS"},
        {"program aborted", "",
         [](Harness& h, Menus& menus) {
             test::writeSetup(h);
             // The first main line raises a read error through reportIoError, which must end on
             // the abort screen.
             menus.main.lines[0].run = [](Session&) { reportIoError(io::readError); };
             h.press({"x", "Enter"});
             h.pause(10).press("A");  // typed ahead, it would be dropped
         },
         1, "Program Aborted"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        Menus menus = programMenus();
        c.prepare(h, menus);
        // Passing false keeps colour, and menus carries any replaced line.
        RunResult r = runProgram(c.argument, false, menus);
        // Every case, abort and failure included, must report keepScreen.
        EXPECT_TRUE(r.keepScreen) << c.name;
        EXPECT_NE(h.find(c.row, c.text), 0) << c.name;
    }
}

TEST(StartUp, MonochromeArgumentOnlyWhenWhole) {
    struct Case {
        const char* argument;
        bool colour;
    };
    // Only a whole M or m turns colour off; MONO and an empty argument leave it on.
    for (Case c : {Case{"M", false}, Case{"m", false}, Case{"MONO", true}, Case{"", true}}) {
        Harness h;
        test::writeSetup(h);
        h.press({"x", "Esc"});
        runProgram(c.argument);
        // colourMode reads the state the run left behind.
        EXPECT_EQ(colourMode(), c.colour) << c.argument;
    }
}

TEST(StartUp, NoColorActsAsMonochromeArgument) {
    Harness h;
    test::writeSetup(h);
    h.press({"x", "Esc"});
    // True as the second argument turns colour off as M would.
    runProgram("", true);
    EXPECT_FALSE(colourMode());
}

TEST(StartUp, NoColorKeepsTheConfigOption) {
    Harness h;
    test::writeSetup(h);
    // With true, C still writes CONFIG.SYS and shows the help, and colour stays off.
    EXPECT_EQ(runProgram("C", true).exitCode, 0);
    EXPECT_TRUE(h.fileExists("CONFIG.SYS"));
    EXPECT_EQ(h.find(2, "CONFIGURATION HELP"), 31);
    EXPECT_FALSE(colourMode());
}

TEST(StartUp, OutOfRangeInOurCodeReachesTheFatalScreen) {
    Harness h;
    test::writeSetup(h);
    Menus menus = programMenus();
    // std::string::at throws std::out_of_range here, which must come out as code 201 on the fatal
    // screen, with exit 0.
    menus.main.lines[0].run = [](Session&) { (void)std::string("ab").at(5); };
    h.press({"x", "Enter"});
    RunResult r = runProgram("", false, menus);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_NE(h.find(16, "Code    = 201 (Range-check error)"), 0);
}

TEST(StartUp, UnreadableSetupRecordShowsErrorPopup) {
    Harness h;
    test::writeSetup(h);
    // The colours load; the record open then fails.
    h.machine.files().failNext(FileOp::open, 2, 3);  // after SETUP.V02 and PRT.FDF
    RunResult r = runProgram("");
    EXPECT_EQ(r.exitCode, 0);
    // The 15 blanks centred on row 16 wipe the middle of the first line.
    EXPECT_EQ(h.find(16, "You must be"), 19);
    // Columns 33 to 47 on row 16 are blank.
    EXPECT_EQ(h.text(33, 16, 15), std::string(15, ' '));
    EXPECT_EQ(h.find(17, "the executable code and data files."), 19);
    // The popup leaves the cursor visible on row 23.
    EXPECT_EQ(h.cursorRow(), 23);
    EXPECT_TRUE(h.cursorVisible());
}

TEST(StartUp, ShortSetupFileReachesFatalScreen) {
    Harness h;
    // A three-byte SETUP.V02 is too short and ends as code 100 rather than the missing-file abort.
    h.writeFile("SETUP.V02", {0x5C, 0, 0});
    RunResult r = runProgram("");
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_NE(h.find(5, "OOPS"), 0);
    EXPECT_NE(h.find(16, "Code    = 100 (Disk read error)"), 0);
}

TEST(FatalScreen, CodeTextsAndGeometry) {
    Harness h;
    // The last two arguments are printed as four hex digits each, joined by a colon.
    showFatalError(4, 0x12AB, 0x0034);
    EXPECT_EQ(h.ch(14, 4), ' ');
    EXPECT_EQ(h.ch(15, 4), 0xC9);
    EXPECT_EQ(h.ch(66, 22), 0xBC);
    EXPECT_EQ(h.ch(15, 6), 0xCC);
    EXPECT_EQ(h.ch(15, 20), 0xCC);
    EXPECT_EQ(h.text(17, 5, 26), "                     OOPS ");
    EXPECT_EQ(h.text(17, 14, 14), " Version = 1.0");
    EXPECT_EQ(h.text(17, 15, 20), " Address = 12AB:0034");
    // The code is right-aligned in three columns and followed by its text in brackets.
    EXPECT_EQ(h.text(17, 16, 36), " Code    =   4 (Too many open files)");
    EXPECT_EQ(h.text(17, 18, 42), " * Your CONFIG.SYS file must have FILES=15");
    EXPECT_EQ(h.text(17, 19, 13), "   or greater");
    EXPECT_EQ(h.text(17, 21, 41), "          Thank you for your support!    ");
    EXPECT_EQ(h.attr(20, 10), 0x4F);
    EXPECT_EQ(h.cursorRow(), 23);

    // A text too long for the box continues on row 17, indented under the bracket.
    showFatalError(155, 0, 0);
    EXPECT_EQ(h.text(17, 16, 43), " Code    = 155 (Bad drive request structure");
    EXPECT_EQ(h.text(17, 17, 23), "                length)");
    // A code with no text, 77 here, shows only the number followed by blanks.
    showFatalError(77, 0, 0);
    EXPECT_EQ(h.text(17, 16, 45), " Code    =  77" + std::string(31, ' '));
}

TEST(FatalScreen, MonochromeIsWhiteOnBlack) {
    Harness h(5);
    showFatalError(2, 0, 0);
    EXPECT_EQ(h.attr(20, 10), 0x0F);
    EXPECT_EQ(h.ch(2, 2), 177);
}

TEST(StartUp, FailureInsideMenuShowsFatalScreen) {
    Harness h;
    test::writeSetup(h);
    Menus menus = programMenus();
    // CT_FAIL(101) in the second main line, reached by Down and Enter, shows the fatal screen with
    // an address line and keeps it.
    menus.main.lines[1].run = [](Session&) { CT_FAIL(101); };
    h.press({"x", "Down", "Enter"});
    RunResult r = runProgram("", false, menus);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_TRUE(r.keepScreen);
    EXPECT_NE(h.find(16, "Code    = 101 (Disk write error)"), 0);
    EXPECT_NE(h.find(15, "Address = "), 0);
}

TEST(Screens, ConfigurationProblemAndDiskReadError) {
    Harness h;
    showConfigurationProblem();
    EXPECT_EQ(h.find(6, "CONFIGURATION PROBLEM"), 29);
    EXPECT_EQ(h.find(13, "FILES = 12"), 31);
    EXPECT_EQ(h.find(20, "    At the prompt below, type: V02 C"), 15);
    EXPECT_EQ(h.attr(17, 8), test::testSlotBytes[0]);
    // Enter is queued to dismiss the disk read error popup.
    h.press("Enter");
    ScreenBuffer before;
    saveScreen(before);
    showDiskReadError(h.team.roster, DiskReadErrorKind::incorrectSize);
    // Once the popup is dismissed, the screen is exactly as it was before, and four tones
    // alternating 840 and 841, each 30 long, were played.
    EXPECT_TRUE(std::equal(before.begin(), before.end(), h.machine.video().cells.begin()));
    EXPECT_EQ(h.tones(), (std::vector<SoundEvent>{{840, 30}, {841, 30}, {840, 30}, {841, 30}}));
}

}  // namespace
}  // namespace ct
