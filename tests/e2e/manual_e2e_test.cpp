// The manual pages: rendered without a warning, and naming every option,
// command, variable and file a coach meets.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "e2e/e2e_folder.h"

namespace ct::test {
namespace {

const std::string manDir = std::string(CT_SOURCE_DIR) + "/man";

std::string pageSource(const std::string& page) {
    std::ifstream in(manDir + "/" + page + ".1");
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The text of the page as man shows it, with the roff escapes of dashes gone.
std::string pageText(const std::string& page) {
    std::string source = pageSource(page);
    return std::regex_replace(source, std::regex(R"(\\-)"), "-");
}

TEST(ManualPages, RenderWithoutWarnings) {
    if (::access("/usr/bin/groff", X_OK) != 0) GTEST_SKIP() << "groff is not installed (Debian package groff-base)";
    for (const char* page : {"court-tally", "court-tally-init"}) {
        std::string out;
        int status = runProgram({"sh", "-c", "LC_ALL=C.UTF-8 groff -man -Tutf8 -ww -z '" + manDir + "/" + page +
                                                 ".1' 2>&1"},
                                &out);
        EXPECT_EQ(status, 0) << page;
        EXPECT_EQ(out, "") << page;
    }
}

// Every option --help lists is in the page, and --help points to the page.
TEST(ManualPages, NameEveryOptionOfTheHelp) {
    for (const char* program : {"court-tally", "court-tally-init"}) {
        std::string help;
        ASSERT_EQ(runProgram({binaryDir + "/" + program, "--help"}, &help), 0);
        EXPECT_NE(help.find(std::string("The manual: man ") + program + "\n"), std::string::npos) << help;
        std::string page = pageText(program);
        std::set<std::string> options;
        const std::regex option(R"(--[a-z-]+)");
        for (auto it = std::sregex_iterator(help.begin(), help.end(), option); it != std::sregex_iterator(); ++it)
            options.insert(it->str());
        EXPECT_GE(options.size(), 5u) << help;
        // Set in bold on a line of its own, as an item of the page.
        for (const auto& name : options)
            EXPECT_TRUE(std::regex_search(page, std::regex("\n\\.B[IR]? [^\n]*" + name + "([^a-z-]|$)")))
                << program << " " << name;
    }
}

TEST(ManualPages, TellTheCommandsVariablesFilesAndExitStatus) {
    const std::string page = pageText("court-tally");
    const char* named[] = {
        ".B M\n", ".B C\n", "COURT_TALLY_PRINTER", "NO_COLOR", ".B TERM\n", ".SH EXIT STATUS", ".SH EXAMPLES",
        "SETUP.V02", "ID.V02", "0001.V02", "YTD.V02", "LIFE.V02", "PRT.VDF", "PRT.MDF", "PRT.FDF",
        ".B roster\n", ".B summary\n", ".B stats\n", ".B matches\n", "records-ytd", "records-life",
        "ps2pdf", "--export summary > summary.csv", "--backup /media", "court-tally-init --season",
    };
    for (const char* text : named) EXPECT_NE(page.find(text), std::string::npos) << text;
    EXPECT_NE(pageText("court-tally-init").find(".SH EXIT STATUS"), std::string::npos);
}

// A team may be of girls, boys or both: what a coach reads speaks of "the
// player", never of "his" or "her".
TEST(ManualPages, PagesReadmeAndHelpUseNoGenderedWords) {
    const std::regex gendered(R"(\b(he|him|his|himself|she|her|hers|herself)\b)", std::regex::icase);
    std::ifstream in(std::string(CT_SOURCE_DIR) + "/README.md");
    std::map<std::string, std::string> texts = {
        {"court-tally.1", pageText("court-tally")},
        {"court-tally-init.1", pageText("court-tally-init")},
        {"README.md", {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()}},
    };
    for (const char* program : {"court-tally", "court-tally-init"})
        ASSERT_EQ(runProgram({binaryDir + "/" + program, "--help"}, &texts[std::string(program) + " --help"]), 0);
    for (const auto& [name, text] : texts) {
        ASSERT_GT(text.size(), 500u) << name;
        std::smatch found;
        if (std::regex_search(text, found, gendered)) {
            size_t at = static_cast<size_t>(found.position());
            ADD_FAILURE() << name << ": ..." << text.substr(at < 40 ? 0 : at - 40, 80) << "...";
        }
    }
}

// The installed pages carry the date of the release in the changelog, not
// the day they were built, so two builds of one version are the same.
TEST(ManualPages, InstalledPagesAreDatedByTheRelease) {
    char pattern[] = "/tmp/court-tally-man-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const std::string dir = pattern;
    std::ofstream(dir + "/changelog") << "court-tally (0.9) unstable; urgency=medium\n\n  * A release.\n\n"
                                         " -- A. Coach <coach@example.org>  Tue, 3 Mar 2020 10:00:00 +0000\n";
    for (const char* page : {"court-tally", "court-tally-init"}) {
        std::string out;
        ASSERT_EQ(runProgram({"cmake", "-DMODE=man", "-DINPUT=" + manDir + "/" + page + ".1",
                              "-DCHANGELOG=" + dir + "/changelog", "-DOUTPUT=" + dir + "/" + page + ".1", "-P",
                              std::string(CT_SOURCE_DIR) + "/packaging/installed_docs.cmake"},
                             &out),
                  0)
            << out;
        std::ifstream in(dir + "/" + page + ".1");
        const std::string dated{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        EXPECT_TRUE(std::regex_search(dated, std::regex("(^|\n)\\.TH [^ ]+ 1 \"2020-03-03\" "))) << page;
        // Nothing but the date differs from the page in the source.
        std::regex date("(\n\\.TH [^ ]+ 1 )\"[^\"]*\"");
        EXPECT_EQ(std::regex_replace("\n" + dated, date, "$1\"\""), std::regex_replace("\n" + pageSource(page), date, "$1\"\""))
            << page;
    }
    std::filesystem::remove_all(dir);
}

// The README installed beside the picture links to nothing the package
// lacks: the source's scripts and folders become plain names.
TEST(ManualPages, InstalledReadmeLinksOnlyToWhatThePackageHolds) {
    char pattern[] = "/tmp/court-tally-readme-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const std::string installed = std::string(pattern) + "/README.md";
    std::string out;
    ASSERT_EQ(runProgram({"cmake", "-DMODE=readme", "-DINPUT=" + std::string(CT_SOURCE_DIR) + "/README.md",
                          "-DOUTPUT=" + installed, "-P", std::string(CT_SOURCE_DIR) + "/packaging/installed_docs.cmake"},
                         &out),
              0)
        << out;
    std::ifstream in(installed);
    const std::string readme{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::filesystem::remove_all(pattern);
    ASSERT_GT(readme.size(), 1000u);
    std::set<std::string> targets;
    const std::regex link(R"(\]\(([^)]*)\))");
    for (auto it = std::sregex_iterator(readme.begin(), readme.end(), link); it != std::sregex_iterator(); ++it)
        if (it->str(1).find("://") == std::string::npos && it->str(1).rfind("#", 0) != 0) targets.insert(it->str(1));
    EXPECT_EQ(targets, std::set<std::string>{"docs/season-page.png"});
    EXPECT_TRUE(std::filesystem::exists(std::string(CT_SOURCE_DIR) + "/docs/season-page.png"));
}

// Each form of the command in the SYNOPSIS stays on its line in an
// 80-column terminal.
TEST(ManualPages, SynopsisLinesDoNotWrapAtEightyColumns) {
    if (::access("/usr/bin/man", X_OK) != 0) GTEST_SKIP() << "man is not installed (Debian package man-db)";
    for (const char* page : {"court-tally", "court-tally-init"}) {
        std::string out;
        ASSERT_EQ(runProgram({"sh", "-c", "MANWIDTH=80 MAN_KEEP_FORMATTING= LC_ALL=C.UTF-8 man -l '" + manDir + "/" +
                                              page + ".1' 2>&1 | col -b"},
                             &out),
                  0)
            << out;
        size_t start = out.find("\nSYNOPSIS\n");
        ASSERT_NE(start, std::string::npos) << out;
        std::string synopsis = out.substr(start + 10, out.find("\n\n", start + 10) - start - 10);
        std::istringstream lines(synopsis);
        int forms = 0;
        for (std::string line; std::getline(lines, line); ++forms) {
            EXPECT_EQ(line.rfind(std::string("       ") + page + " ", 0), 0u) << page << ": " << line;
            EXPECT_LE(line.size(), 80u) << line;
        }
        EXPECT_GE(forms, 2) << synopsis;
    }
}

}  // namespace
}  // namespace ct::test
