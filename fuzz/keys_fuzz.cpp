// A random key stream to the whole program on the headless machine, from
// the title screen over the demo team; every screen is reachable. The run
// must end without a fatal-error screen and leave a folder that passes the
// check.
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "support/headless.h"
#include "shell/screens.h"
#include "shell/startup.h"
#include "support/harness.h"
#include "support/sound_folder.h"

using namespace ct;

namespace {

const std::vector<std::string>& keyNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n = {"Enter", "Esc",  "Bksp", "Tab",  "F1",   "F2",   "F3",   "F4",  "F5",
                                      "F6",    "F7",   "F8",   "F9",   "F10",  "Home", "Up",   "PgUp", "Left",
                                      "Right", "End",  "Down", "PgDn", "Ins",  "Del",  "Space", "Ctrl-A", "Ctrl-D",
                                      "Enter", "Esc",  "Down", "Up",   "Enter", "Esc"};
        for (char c : std::string("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZyn/-.',"))
            n.push_back(std::string(1, c));
        return n;
    }();
    return names;
}

const test::FolderImage& demoImage() {
    static const test::FolderImage image = [] {
        test::Harness h;
        test::useMemoryFolder(h);
        test::writeDemoFolder(h);
        return test::folderImage(h.folder);
    }();
    return image;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto& image = demoImage();
    test::Harness h;
    test::useMemoryFolder(h);
    test::writeFolderImage(h.folder, image);
    h.machine.setIdleLimit(2000);
    h.press("Space");
    for (size_t i = 0; i < size; ++i) h.press(keyNames()[data[i] % keyNames().size()]);
    try {
        runProgram("");
    } catch (const ScriptExhausted&) {
    }
    if (h.dump().find("A small problem has developed") != std::string::npos) fuzz::finding("fatal-error screen\n" + h.dump());
    if (test::folderImage(h.folder) == image) return 0;  // nothing was written
    for (const auto& line : test::folderProblems(h.folder)) fuzz::finding("folder check: " + line);
    return 0;
}
