// The season report in a real browser: headless Chromium from the
// distribution opens the page, takes a screenshot, and the test checks that
// the page logged nothing to the console and that the charts were drawn.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "e2e/e2e_folder.h"
#include "support/png.h"

namespace ct::test {
namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> fileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Console messages as Chromium logs them with --enable-logging=stderr.
std::vector<std::string> consoleLines(const std::string& log) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < log.size()) {
        size_t end = log.find('\n', start);
        std::string line = log.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (line.find(":CONSOLE") != std::string::npos) lines.push_back(line);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

class ReportInBrowser : public E2eFolderTest {
protected:
    void SetUp() override {
        E2eFolderTest::SetUp();
        browser = browserPath();
        ASSERT_FALSE(browser.empty()) << "no chromium on this machine: scripts/setup.sh installs it";
    }

    // Opens the page headless (no sandbox, as tests run as root), within a
    // time limit; the screenshot lands in shot. Returns the browser's log.
    std::string openPage(const std::string& page, const std::string& shot, int height) {
        std::string log;
        int status = runProgram({"timeout", "-k", "10", "120", browser, "--headless", "--no-sandbox", "--disable-gpu",
                                 "--disable-dev-shm-usage", "--no-first-run", "--hide-scrollbars",
                                 "--user-data-dir=" + folder + "/profile", "--enable-logging=stderr", "--v=0",
                                 "--window-size=1200," + std::to_string(height), "--screenshot=" + shot,
                                 "file://" + page},
                                &log);
        EXPECT_EQ(status, 0) << "the browser failed or ran past its time limit:\n" << log;
        return log;
    }

    std::string browser;
};

// Without this the next test could pass on a log that never shows messages.
TEST_F(ReportInBrowser, TheConsoleCanBeRead) {
    std::ofstream(folder + "/probe.html")
        << "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>probe</title></head><body>"
           "<script>console.error('court-tally-probe')</script></body></html>";
    std::string log = openPage(folder + "/probe.html", folder + "/probe.png", 300);
    auto lines = consoleLines(log);
    ASSERT_EQ(lines.size(), 1u) << log;
    EXPECT_NE(lines[0].find("court-tally-probe"), std::string::npos);
}

TEST_F(ReportInBrowser, LoadsWithoutConsoleErrorsAndDrawsTheCharts) {
    initFolder({"--season", "92", "--team", "WESTVIEW", "--demo"});
    const std::string page = folder + "/season.html";
    std::string out;
    ASSERT_EQ(runProgram({"sh", "-c", "cd '" + folder + "' && '" + binaryDir + "/court-tally' --report season.html"},
                         &out),
              0)
        << out;

    const std::string shot = folder + "/season.png";
    std::string log = openPage(page, shot, 5200);
    EXPECT_TRUE(consoleLines(log).empty()) << log;
    ASSERT_TRUE(fs::exists(shot)) << log;
    Image image;
    ASSERT_EQ(decodePng(fileBytes(shot), image), "");
    EXPECT_EQ(image.width, 1200);
    // Each chart colour, drawn for ten players (about 340 pixels each) or in the leaders' bars.
    const std::pair<uint32_t, const char*> colours[] = {
        {0xb03a2e, "kill charts"}, {0x1f618d, "reception charts"}, {0x1e8449, "serve charts"}, {0x6c3483, "leaders"}};
    for (const auto& [rgb, what] : colours) EXPECT_GT(pixelsNear(image, rgb, 24), 1000u) << what;
}

}  // namespace
}  // namespace ct::test
