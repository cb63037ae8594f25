// The season page as a coach prints it and reads it: headless Chromium
// prints it to PDF (every column heading of every table must reach the
// paper) and lays it out in a 1280-pixel window (no table wider than the
// page), on the demo team and on a full team; and a player's career page
// of the full team the same way.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <algorithm>

#include "e2e/e2e_folder.h"
#include "full_team/full_team.h"
#include "support/browser.h"
#include "support/html_check.h"

namespace ct::test {
namespace {

namespace fs = std::filesystem;

std::string fileText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

size_t wordCount(const std::string& text, const std::string& word) {
    auto isWordChar = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; };
    size_t n = 0;
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
        bool before = at > 0 && isWordChar(text[at - 1]);
        bool after = at + word.size() < text.size() && isWordChar(text[at + word.size()]);
        if (!before && !after) ++n;
    }
    return n;
}

// Every heading cell of every table head, with how many tables have it.
std::map<std::string, size_t> columnHeadings(const std::string& html) {
    std::map<std::string, size_t> headings;
    for (size_t head = html.find("<thead>"); head != std::string::npos; head = html.find("<thead>", head + 1)) {
        size_t end = html.find("</thead>", head);
        for (size_t th = html.find("<th", head + 1); th < end; th = html.find("<th", th + 1)) {
            if (html[th + 3] != ' ' && html[th + 3] != '>') continue;
            size_t open = html.find('>', th) + 1;
            std::string text = html.substr(open, html.find("</th>", open) - open);
            if (!text.empty()) ++headings[text];
        }
    }
    return headings;
}

// How many tables the page laid out, and those that do not fit the window or their box.
constexpr const char* tablesTooWide =
    "(function(){var t=document.querySelectorAll('table'),bad=[];t.forEach(function(t,i){"
    "var r=t.getBoundingClientRect(),p=t.parentElement;"
    "if(r.right>document.documentElement.clientWidth+0.5||p.scrollWidth>p.clientWidth+0.5)"
    "bad.push(i+':'+Math.round(r.width)+'>'+p.clientWidth);});"
    "return t.length+' tables, too wide: '+(bad.length?bad.join(' '):'none');})()";

// A full team's page takes a while to print.
constexpr int pageSeconds = 240;

enum class Team { demo, full, career };

class SeasonPageInBrowser : public E2eFolderTest, public ::testing::WithParamInterface<Team> {
protected:
    void SetUp() override {
        E2eFolderTest::SetUp();
        if (GetParam() == Team::demo) {
            initFolder({"--season", "92", "--team", "WESTVIEW", "--demo"});
        } else {
            ASSERT_EQ(bench::writeFullTeam(folder), "");
        }
        std::string out;
        const std::string player = GetParam() == Team::career ? " --player 0100" : "";
        ASSERT_EQ(runProgram({"sh", "-c", "cd '" + folder + "' && '" + binaryDir + "/court-tally' --report season.html" + player},
                             &out),
                  0)
            << out;
        html = fileText(folder + "/season.html");
        ASSERT_EQ(htmlProblem(html), "");
    }

    // The page printed to PDF as text, pages apart by form feeds; printed
    // once for each kind of page, as printing a full team takes a while.
    std::string printedText() {
        static std::map<Team, std::string> printed;
        auto known = printed.find(GetParam());
        if (known != printed.end()) return known->second;
        const std::string pdf = folder + "/season.pdf";
        BrowserPage page("file://" + folder + "/season.html", {}, pageSeconds);
        std::vector<uint8_t> bytes;
        if (std::string problem = page.printToPdf(bytes); !problem.empty()) {
            ADD_FAILURE() << problem;
            return "";
        }
        std::ofstream(pdf, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                   static_cast<std::streamsize>(bytes.size()));
        std::string text;
        if (runProgram({"pdftotext", "-layout", pdf, "-"}, &text) != 0) {
            ADD_FAILURE() << "pdftotext: " << text;
            return "";
        }
        return printed[GetParam()] = text;
    }

    std::string html;
};

// Runs of blanks as one, as pdftotext lays words out by their place.
std::string oneSpaced(const std::string& text) {
    std::string out;
    for (char c : text) {
        const bool blank = std::isspace(static_cast<unsigned char>(c)) != 0;
        if (!blank)
            out += c;
        else if (!out.empty() && out.back() != ' ')
            out += ' ';
    }
    return out;
}

// Whether a page shows a player's heading: "No. " and the four-digit ID.
bool hasPlayerHeading(const std::string& page) {
    for (size_t at = page.find("No. "); at != std::string::npos; at = page.find("No. ", at + 1))
        if (page.size() >= at + 8 && std::all_of(page.begin() + static_cast<long>(at) + 4,
                                                 page.begin() + static_cast<long>(at) + 8,
                                                 [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }))
            return true;
    return false;
}

TEST_P(SeasonPageInBrowser, PrintsEveryColumnHeadingOfEveryTable) {
    const std::string text = printedText();
    ASSERT_FALSE(text.empty());
    auto headings = columnHeadings(html);
    ASSERT_GE(headings.size(), 20u);
    for (const auto& [heading, tables] : headings)
        EXPECT_GE(wordCount(text, heading), tables) << "\"" << heading << "\" heads " << tables << " tables";
}

// A printed player's page handed out alone still says whose team and which
// season it is: every page with a player's heading carries the line.
TEST_P(SeasonPageInBrowser, EveryPrintedPlayerPageNamesTheTeamAndSeason) {
    if (GetParam() == Team::career) GTEST_SKIP() << "the career page is one player's from its first line";
    const std::string open = "<p class=\"page-head\">";
    const size_t at = html.find(open);
    ASSERT_NE(at, std::string::npos);
    std::string head = html.substr(at + open.size(), html.find("</p>", at) - at - open.size());
    head.replace(head.find("&middot;"), 8, "\u00b7");
    const std::string text = printedText();
    ASSERT_FALSE(text.empty());
    size_t playerPages = 0, players = 0;
    for (size_t a = html.find("<article class=\"player\""); a != std::string::npos;
         a = html.find("<article class=\"player\"", a + 1))
        ++players;
    std::istringstream pages(text);
    int number = 0;
    for (std::string page; std::getline(pages, page, '\f');) {
        ++number;
        if (!hasPlayerHeading(page)) continue;
        ++playerPages;
        EXPECT_NE(oneSpaced(page).find(oneSpaced(head)), std::string::npos) << "page " << number << ":\n" << page;
    }
    EXPECT_EQ(playerPages, players);
}

TEST_P(SeasonPageInBrowser, NoTableIsWiderThanA1280PixelWindow) {
    BrowserPage page("file://" + folder + "/season.html", {.width = 1280, .height = 900}, pageSeconds);
    std::string tooWide;
    ASSERT_EQ(page.evaluate(tablesTooWide, tooWide), "");
    size_t tables = 0;
    for (size_t at = html.find("<table"); at != std::string::npos; at = html.find("<table", at + 1)) ++tables;
    EXPECT_EQ(tooWide, std::to_string(tables) + " tables, too wide: none");
    if (GetParam() == Team::demo) {  // the picture in the README
        BrowserPage shown("file://" + folder + "/season.html",
                          {.width = 1280, .height = 860, .scale = 0.7, .hideScrollbars = true}, pageSeconds);
        std::vector<uint8_t> png;
        ASSERT_EQ(shown.screenshot(png), "");
        std::ofstream(binaryDir + "/season-page.png", std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    }
}

INSTANTIATE_TEST_SUITE_P(Teams, SeasonPageInBrowser, ::testing::Values(Team::demo, Team::full, Team::career),
                         [](const auto& info) {
                             return info.param == Team::demo ? "Demo" : info.param == Team::full ? "FullTeam" : "Career";
                         });

}  // namespace
}  // namespace ct::test
