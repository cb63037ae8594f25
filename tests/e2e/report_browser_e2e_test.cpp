// The season report in a real browser: headless Chromium from the
// distribution opens the page, takes a screenshot, and the test checks that
// the page told the console nothing and that the charts were drawn.
#include <gtest/gtest.h>

#include <fstream>

#include "e2e/e2e_folder.h"
#include "support/browser.h"
#include "support/png.h"

namespace ct::test {
namespace {

std::string lines(const std::vector<std::string>& console) {
    std::string text;
    for (const auto& line : console) text += line + "\n";
    return text;
}

using ReportInBrowser = E2eFolderTest;

// Without this the next test could pass on a console that never shows
// messages: each way a page can go wrong is heard, once.
TEST_F(ReportInBrowser, TheConsoleCanBeRead) {
    const std::pair<const char*, const char*> probes[] = {
        {"<script>console.error('court-tally-probe')</script>", "court-tally-probe"},
        {"<script>throw new Error('court-tally-probe')</script>", "court-tally-probe"},
        {"<img src=\"court-tally-probe.png\" alt=\"\">", "court-tally-probe.png"},
    };
    for (const auto& [body, heard] : probes) {
        std::ofstream(folder + "/probe.html")
            << "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>probe</title></head><body>" << body
            << "</body></html>";
        BrowserPage page("file://" + folder + "/probe.html", {.width = 400, .height = 300});
        ASSERT_EQ(page.problem(), "");
        auto console = page.console();
        ASSERT_EQ(console.size(), 1u) << body << "\n" << lines(console);
        EXPECT_NE(console[0].find(heard), std::string::npos) << console[0];
    }
}

TEST_F(ReportInBrowser, LoadsWithoutConsoleErrorsAndDrawsTheCharts) {
    initFolder({"--season", "92", "--team", "WESTVIEW", "--demo"});
    std::string out;
    ASSERT_EQ(runProgram({"sh", "-c", "cd '" + folder + "' && '" + binaryDir + "/court-tally' --report season.html"},
                         &out),
              0)
        << out;

    BrowserPage page("file://" + folder + "/season.html", {.width = 1200, .height = 5200, .hideScrollbars = true});
    ASSERT_EQ(page.problem(), "");
    std::vector<uint8_t> shot;
    ASSERT_EQ(page.screenshot(shot), "");
    EXPECT_TRUE(page.console().empty()) << lines(page.console());
    Image image;
    ASSERT_EQ(decodePng(shot, image), "");
    EXPECT_EQ(image.width, 1200);
    // Each chart colour, drawn for ten players (about 340 pixels each) or in the leaders' bars.
    const std::pair<uint32_t, const char*> colours[] = {
        {0xb03a2e, "kill charts"}, {0x1f618d, "reception charts"}, {0x1e8449, "serve charts"}, {0x6c3483, "leaders"}};
    for (const auto& [rgb, what] : colours) EXPECT_GT(pixelsNear(image, rgb, 24), 1000u) << what;
}

}  // namespace
}  // namespace ct::test
