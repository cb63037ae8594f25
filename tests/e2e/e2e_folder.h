// A fresh data folder for a test of the real programs, removed afterwards.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/tmux.h"

namespace ct::test {

inline const std::string binaryDir = CT_BINARY_DIR;

// The program in a shell that stays on to show how it ended ("exit=N"): a
// pane whose process has ended may lose the last output.
inline const std::string programThenStatus = binaryDir + "/court-tally; echo \"exit=$?\"; exec sleep 60";

class E2eFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/court-tally-e2e-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // Runs court-tally-init on the folder with the options.
    void initFolder(std::vector<std::string> options) {
        options.insert(options.begin(), binaryDir + "/court-tally-init");
        options.push_back(folder);
        std::string out;
        ASSERT_EQ(runProgram(options, &out), 0) << out;
    }
    Environment environment() const { return {{"TERM", preferredTerm()}, {"LANG", "C.UTF-8"}}; }

    std::string folder;
};

}  // namespace ct::test
