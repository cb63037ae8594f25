// Replacing a file through a temporary.
#include "platform/files.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/platform.h"
#include "support/harness.h"

namespace ct {
namespace {

namespace fs = std::filesystem;
using test::Harness;

// Whatever stands at the temporary's name, the save lands in the file itself
// and nothing outside the folder is touched.
TEST(FilesReplace, AnythingAtTheTemporaryNameIsNeverWrittenThrough) {
    struct Case {
        const char* what;
        bool link;
        bool targetExists;
    };
    // Each case puts something different at the temporary's name: a link whose target exists, a
    // dangling link, or a leftover regular file.
    const Case cases[] = {
        {"a link to a file elsewhere", true, true},
        {"a link to a file not yet there", true, false},
        {"a stale temporary", false, true},
    };
    for (const Case& c : cases) {
        Harness h;
        // The file starts with other bytes, so reading {4, 5} afterwards shows that the new
        // content arrived.
        h.writeFile("0002.V02", {1, 2, 3});
        fs::create_directory(h.path("elsewhere"));
        const std::string target = h.path("elsewhere/precious");
        if (c.targetExists) h.writeFile("elsewhere/precious", {7, 7});
        if (c.link)
            fs::create_symlink(target, h.path("0002.XXX"));
        else
            h.writeFile("0002.XXX", {9, 9, 9, 9});
        Files files;
        files.setDirectory(h.folder);
        // replace gets the final name, the temporary's name and the bytes; it must succeed even
        // though the temporary's name is already taken.
        ASSERT_EQ(files.replace("0002.V02", "0002.XXX", {4, 5}), io::ok) << c.what;
        EXPECT_FALSE(fs::is_symlink(h.path("0002.V02"))) << c.what;
        EXPECT_EQ(h.readFile("0002.V02"), (std::vector<uint8_t>{4, 5})) << c.what;
        // symlink_status looks at the name itself, so a link left behind would count as existing
        // even with its target gone.
        EXPECT_FALSE(fs::exists(fs::symlink_status(h.path("0002.XXX")))) << c.what;
        // The link's target must neither appear nor vanish: writing through the dangling link
        // would create it.
        EXPECT_EQ(fs::exists(target), c.targetExists) << c.what;
        if (c.targetExists && c.link) {
            EXPECT_EQ(h.readFile("elsewhere/precious"), (std::vector<uint8_t>{7, 7})) << c.what;
        }
    }
}

}  // namespace
}  // namespace ct
