// What the window drops from its resident set once a scene is up: only the executable, unwritten
// mappings of the software renderer's compiler. A data mapping dropped the same way would lose what
// the process wrote there (relocated pointers, variables), so no other kind of line may be chosen.
// And dropping them for real loses nothing: code dropped from this process runs again afterwards.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

#include <sys/mman.h>
#include <unistd.h>

#include "engine/frontend/window/resident_set.hpp"

namespace trackbed::engine::frontend::window {
namespace {

TEST(ResidentSet, OnlyTheNamedLibrariesExecutableMappingsAreChosen) {
    const std::string maps =
        "7f0000000000-7f0000100000 r--p 00000000 fe:01 123 /usr/lib/x86_64-linux-gnu/libLLVM-15.so.1\n"
        "7f0000100000-7f0004000000 r-xp 00100000 fe:01 123 /usr/lib/x86_64-linux-gnu/libLLVM-15.so.1\n"
        "7f0004000000-7f0004800000 r--p 04000000 fe:01 123 /usr/lib/x86_64-linux-gnu/libLLVM-15.so.1\n"
        "7f0004800000-7f0004900000 rw-p 04800000 fe:01 123 /usr/lib/x86_64-linux-gnu/libLLVM-15.so.1\n"
        "7f0005000000-7f0005200000 r-xp 00010000 fe:01 456 /usr/lib/x86_64-linux-gnu/dri/swrast_dri.so\n"
        "7f0006000000-7f0006001000 rwxp 00000000 00:00 0 \n"                       // JIT code, anonymous
        "7f0007000000-7f0007100000 r-xp 00000000 00:00 0 \n"                       // no file
        "7f0008000000-7f0008100000 r-xp 00000000 fe:01 789 /opt/old/libLLVM-14.so (deleted)\n"
        "7f0009000000-7f0009100000 r-xp 00000000 fe:01 790 /usr/lib/notlibLLVM.so\n"
        "zz-7f000a000000 r-xp 00000000 fe:01 791 /usr/lib/libLLVM-15.so.1\n"       // malformed address
        "7f000b000000-7f000a000000 r-xp 00000000 fe:01 792 /usr/lib/libLLVM-15.so.1\n"  // end before begin
        "7f000c000000-7f000c100000 r-xp 00000000 fe:01 793 /usr/lib/libLLVM-15.so.1";  // last line, no newline
    const std::vector<CodeRange> chosen = library_code_ranges(maps, {"libLLVM"});
    const std::vector<CodeRange> expected = {{0x7f0000100000, 0x7f0004000000},
                                             {0x7f0008000000, 0x7f0008100000},
                                             {0x7f000c000000, 0x7f000c100000}};
    EXPECT_EQ(chosen, expected);
    EXPECT_TRUE(library_code_ranges(maps, {}).empty());
    EXPECT_TRUE(library_code_ranges("", {"libLLVM"}).empty());
    EXPECT_EQ(library_code_ranges(maps, {"swrast", "libLLVM"}).size(), 4u);
}

std::string own_maps() {
    std::ifstream f("/proc/self/maps");
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// This test's own code (libgtest's and the C library's) dropped from the resident set still runs, and
// the process's data is untouched; then the window's call itself leaves a working process.
TEST(ResidentSet, DroppedCodeRunsAgainAndDataStays) {
    static int written = 41;
    written += 1;
    const std::vector<CodeRange> code = library_code_ranges(own_maps(), {"libgtest", "libc.so", "libstdc++"});
    ASSERT_FALSE(code.empty()) << own_maps();
    for (const CodeRange& r : code)
        ASSERT_EQ(madvise(reinterpret_cast<void*>(r.begin), r.end - r.begin, MADV_DONTNEED), 0);
    EXPECT_EQ(written, 42);
    EXPECT_EQ(std::to_string(written) + " stays", "42 stays");
    give_back_idle_memory();
    EXPECT_EQ(written, 42);
    EXPECT_EQ(std::to_string(written), "42");
}

}  // namespace
}  // namespace trackbed::engine::frontend::window
