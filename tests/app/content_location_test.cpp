// Where the program looks for its content without --content: an installed copy reads what was installed
// beside it, wherever the prefix; a program in its build tree reads the source tree's.
#include "app/content_location.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/harness.hpp"

namespace trackbed::app {
namespace {

namespace fs = std::filesystem;

TEST(ContentLocationTest, TheInstalledContentWinsThenTheBuildTreeThenTheInstalledPathByName) {
    testing::TempDir root;
    const fs::path build = root.path() / "build";
    const fs::path source_content = root.path() / "src" / "content";
    const ContentLayout layout{"../share/games/trackbed/content", build, source_content};
    const auto install = [&](const fs::path& prefix) {
        fs::create_directories(prefix / "share/games/trackbed/content");
        std::ofstream(prefix / "share/games/trackbed/content/build.json") << "{}";
    };
    install(root.path() / "usr");
    install(build / "staging");  // an install inside the build tree is still an install
    fs::create_directories(root.path() / "opt/share/games/trackbed/content");  // no build list in it

    struct Case {
        const char* what;
        fs::path program;
        fs::path expected;
    };
    const Case cases[] = {
        {"installed", root.path() / "usr/games/trackbed", root.path() / "usr/share/games/trackbed/content"},
        {"installed under the build tree", build / "staging/games/trackbed",
         build / "staging/share/games/trackbed/content"},
        {"run from the build tree", build / "trackbed", source_content},
        {"a test program deeper in the build tree", build / "tests/cli_test", source_content},
        {"installed without content", root.path() / "opt/games/trackbed",
         root.path() / "opt/share/games/trackbed/content"},
        {"a copy beside the build tree, not in it", root.path() / "build-old/trackbed",
         root.path() / "share/games/trackbed/content"},
    };
    for (const Case& c : cases) EXPECT_EQ(content_dir_for(c.program, layout), c.expected) << c.what;
}

}  // namespace
}  // namespace trackbed::app
