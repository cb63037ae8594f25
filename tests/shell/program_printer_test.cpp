/*
 * Checks that the printer held in the Session shapes the roster printout and the box score footer.
 * The codes can come from PRT.FDF through loadSetupColours, or be made in the utility menu, which
 * writes that file. Each test builds a PrinterFolder, which sends the harness printer port to
 * out.prn and writes setup, a one-player roster and that player's file. It then runs menu lines
 * directly and searches printed() for the footer. Without loading codes, the footer carries none.
 */
#include <gtest/gtest.h>

#include "data/roster.h"
#include "data/team.h"
#include "print/printed_box_score.h"
#include "print/printer_catalog.h"
#include "shell/menu.h"
#include "shell/screens.h"
#include "shell/session.h"
#include "shell/startup.h"
#include "stats/box_score.h"
#include "support/fixtures.h"
#include "support/harness.h"
#include "dialogs/team_files.h"

// The printer chosen or read at start-up is the one every printout uses: the
// menus and the box score share the program's printer.
namespace ct {
namespace {

using test::Harness;

const std::string title = " THE COURT-TALLY SERIES -- Volume 2 (Volleyball)  v1.0";

// Condensed SI and pica DC2, the codes the footer shows them by.
std::vector<uint8_t> condensedPrinter() {
    // Only the last two of the six code fields are filled, and the encoded bytes are copied into a
    // byte vector so they compare with readFile.
    auto codes = encodePrinterCodes({"", "", "", "", "\x12", "\x0F"});
    return {codes.begin(), codes.end()};
}

// Thirteen blanks, the condensed code, the title, three blanks and the pica code back.
const std::string codedFooter = std::string(13, ' ') + "\x0F" + title + "   \x12";

struct PrinterFolder {
    PrinterFolder() {
        h.machine.setPrinter(makePrinterPort("file:" + h.path("out.prn")));
        test::writeSetup(h);
        test::writeRoster(h, {{"0001", "SMITH"}});
        test::writePlayer(h, "0001", {});
    }
    // Calls a menu line's run with the fixture's session, bypassing showMenu; line is a zero-based
    // index into lines.
    void runLine(const MenuTable& menu, int line) { menu.lines[static_cast<size_t>(line)].run(session); }
    std::string printed() const {
        auto bytes = h.readFile("out.prn");
        return {bytes.begin(), bytes.end()};
    }
    Harness h;
    Session session;
};

TEST(ProgramPrinter, CodesReadAtStartUpReachTheBoxScoreAndTheMenus) {
    PrinterFolder f;
    Team& team = f.session.team;
    f.h.writeFile("PRT.FDF", condensedPrinter());
    ASSERT_TRUE(loadSetupColours(f.session.team.setup, f.session.printer));
    f.runLine(programMenus().printer, 5);  // the roster
    EXPECT_NE(f.printed().find(codedFooter), std::string::npos) << f.printed();
    // out.prn is emptied so the next search can only match the box score's output.
    f.h.writeFile("out.prn", {});
    loadRoster(team.roster);
    // Key 2 picks the printer at the box score's output choice.
    f.h.press("2");
    showBoxScore(team, boxScorePrinter(f.session.printer), BoxScoreMatch{"09/15/92", "CENTRAL"});
    EXPECT_NE(f.printed().find(codedFooter), std::string::npos) << f.printed();
}

TEST(ProgramPrinter, PrinterMadeInTheUtilityMenuPrintsAtOnce) {
    PrinterFolder f;
    f.h.writeFile("PRT.VDF", encodeVendorFile(shippedPrinterCatalog()));
    f.h.writeFile("PRT.MDF", encodeModelFile(shippedPrinterCatalog()));
    ASSERT_TRUE(loadSetupColours(f.session.team.setup, f.session.printer));
    // MAKE YOUR OWN: Select Condensed Mode (the sixth row) as 15, Select Pica
    // Pitch (the fifth) as 18.
    f.h.press({"M", "Up"}).type("15").press({"Enter", "Up", "Up"}).type("18").press("F3");
    // With the keys queued above, this utility line must write PRT.FDF byte for byte as
    // condensedPrinter.
    f.runLine(programMenus().utility, 6);
    ASSERT_EQ(f.h.readFile("PRT.FDF"), condensedPrinter());
    // The same session prints with the new codes at once, with no reload.
    f.runLine(programMenus().printer, 5);
    EXPECT_NE(f.printed().find(codedFooter), std::string::npos) << f.printed();
}

TEST(ProgramPrinter, AFreshProgramStateHasTheGenericPrinterAgain) {
    PrinterFolder f;
    // No PRT.FDF and no loadSetupColours: the footer is the bare title ending in CR LF, and no
    // 0x0F byte appears anywhere.
    f.runLine(programMenus().printer, 5);
    EXPECT_NE(f.printed().find(std::string(13, ' ') + title + "\r\n"), std::string::npos) << f.printed();
    EXPECT_EQ(f.printed().find('\x0F'), std::string::npos);
}

}  // namespace
}  // namespace ct
