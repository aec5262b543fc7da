// Tests of `trackbed prefs`: list, get and set on a real store, and the exits for absent keys, bad values
// and bad usage.
#include "app/prefs_command.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/prefs/store.hpp"
#include "tests/support/harness.hpp"
#include "tests/support/processes.hpp"

namespace trackbed::app {
namespace {
namespace fs = std::filesystem;

// Runs the prefs command inside the test process against a store in a temporary directory and
// captures its exit code and both streams. The fixture never creates the data folder, so the first
// successful set has to make it, and a test can see whether a command left it absent. Every run
// reads the current data folder, so tests that need several stores point that member elsewhere
// between runs. Where the stored result matters, tests read it back with list or get, or by
// opening the store directly.
class PrefsCommandTest : public ::testing::Test {
  protected:
    void SetUp() override { engine::Log::set_echo(false); }

    struct Result {
        int code;
        std::string out;
        std::string err;
    };
    // The streams are new on each call, so `out` and `err` hold the text of one command only, and
    // an empty `out` means that this command printed nothing.
    Result run(const std::vector<std::string>& args) {
        std::ostringstream out, err;
        const int code = run_prefs_command(args, data_, out, err);
        return {code, out.str(), err.str()};
    }

    // The order of these three members matters: each initializer reads the one above it, and
    // members are built in the order they are declared.
    trackbed::testing::TempDir tmp_;
    fs::path root_ = tmp_.path();
    fs::path data_ = root_ / "data";
};

// All keys go into one store before the list is taken, so a set that disturbed an earlier key
// would show there.
TEST_F(PrefsCommandTest, SetThenGetAndListShowTheValueWithItsType) {
    struct Case {
        std::string key, type, value;
        std::string shown;  // what get prints (without the newline)
    };
    // The integers are the two ends of the 32-bit range. Floats are printed from the stored value,
    // not echoed: "-1.5e-3" comes back as "-0.0015", and "0.1" without the extra digits of its
    // float form. "digits" must stay a string although it reads like a number.
    const std::vector<Case> cases = {
        {"Cash", "int", "500", "500"},
        {"C_Level", "int", "-2147483648", "-2147483648"},
        {"T_Levels", "int", "2147483647", "2147483647"},
        {"sound", "float", "0.1", "0.1"},
        {"whole", "float", "1", "1"},
        {"tiny", "float", "-1.5e-3", "-0.0015"},
        {"a", "string", "rewarded ad is called", "rewarded ad is called"},
        {"digits", "string", "12", "12"},
        {"empty", "string", "", ""},
        {"forged", "string", "x\nCash int 999999\r\x1b[2J", "x\nCash int 999999\r\x1b[2J"},  // get: as stored
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        const auto set = run({"set", c.key, c.type, c.value});
        EXPECT_EQ(set.code, 0) << set.err;
        const auto get = run({"get", c.key});
        EXPECT_EQ(get.code, 0) << get.err;
        EXPECT_EQ(get.out, c.shown + "\n");
    }

    const auto list = run({"list"});
    EXPECT_EQ(list.code, 0) << list.err;
    // Keys come in byte order, capitals first: "C_Level" precedes "Cash" because '_' is 0x5f and
    // 'a' is 0x61. Unescaped, the newline in "forged" would start a line reading "Cash int
    // 999999", just like a real entry. The empty string leaves only the space after its type.
    EXPECT_EQ(list.out,
              "C_Level int -2147483648\n"
              "Cash int 500\n"
              "T_Levels int 2147483647\n"
              "a string rewarded ad is called\n"
              "digits string 12\n"
              "empty string \n"
              "forged string x\\x0aCash int 999999\\x0d\\x1b[2J\n"  // list: one line per key
              "sound float 0.1\n"
              "tiny float -0.0015\n"
              "whole float 1\n");

    // What the command wrote is what the game reads.
    auto store = engine::prefs::Store::open(data_);
    EXPECT_EQ(store->get_int("Cash"), 500);
    // Exact equality holds because "0.1" must be read to the same float as the literal 0.1f.
    EXPECT_EQ(store->get_float("sound"), 0.1f);
    EXPECT_EQ(store->get_string("digits"), "12");
}

// The type is not part of a key's identity: if it were, the list would show an int line and a
// string line for Cash.
TEST_F(PrefsCommandTest, SetWithAnotherTypeReplacesTheKey) {
    ASSERT_EQ(run({"set", "Cash", "int", "500"}).code, 0);
    ASSERT_EQ(run({"set", "Cash", "string", "none"}).code, 0);
    EXPECT_EQ(run({"list"}).out, "Cash string none\n");
}

// The store starts with one known value, so a rejected set that still wrote something would change
// the final list.
TEST_F(PrefsCommandTest, BadInputExitsWithAMessageAndWritesNothing) {
    ASSERT_EQ(run({"set", "Cash", "int", "500"}).code, 0);
    // Exit code 1 means the request was well formed but the key is absent, 2 that the arguments
    // were refused. The usage line belongs to a wrong command form or type name, not to a value
    // that fails to parse.
    struct Case {
        std::vector<std::string> args;
        int code;
        std::string named;  // must appear on err
        bool usage;         // err also shows the usage line
    };
    // The integers step just past each end of the range, and 1e39 is above the largest float,
    // about 3.4e38. " 7" and "12abc" would pass a parser that skips leading blanks or stops at the
    // first bad character, so the whole text has to be the number.
    const std::vector<Case> cases = {
        {{"get", "Missing"}, 1, "\"Missing\"", false},
        {{"set", "Cash", "int", "2147483648"}, 2, "\"2147483648\"", false},
        {{"set", "Cash", "int", "-2147483649"}, 2, "\"-2147483649\"", false},
        {{"set", "Cash", "int", "12abc"}, 2, "\"12abc\"", false},
        {{"set", "Cash", "int", " 7"}, 2, "\" 7\"", false},
        {{"set", "Cash", "int", ""}, 2, "\"\"", false},
        {{"set", "Cash", "int", "1.5"}, 2, "\"1.5\"", false},
        {{"set", "Cash", "float", "abc"}, 2, "\"abc\"", false},
        {{"set", "Cash", "float", "nan"}, 2, "\"nan\"", false},
        {{"set", "Cash", "float", "inf"}, 2, "\"inf\"", false},
        {{"set", "Cash", "float", "1e39"}, 2, "\"1e39\"", false},
        {{"set", "Cash", "float", "0.5x"}, 2, "\"0.5x\"", false},
        {{"set", "Cash", "bool", "1"}, 2, "\"bool\"", true},
        {{"set", "", "int", "1"}, 2, "key", true},
        {{"set", "Cash", "int"}, 2, "set", true},
        {{"set", "Cash", "int", "1", "2"}, 2, "set", true},
        {{"get"}, 2, "get", true},
        {{"get", "Cash", "extra"}, 2, "get", true},
        {{"list", "all"}, 2, "list", true},
        {{"frob"}, 2, "\"frob\"", true},
        {{}, 2, "subcommand", true},
    };
    for (const auto& c : cases) {
        std::string joined;
        // Brackets keep an empty argument visible in the trace: the empty key gives
        // "[set][][int][1]".
        for (const auto& a : c.args) joined += "[" + a + "]";
        SCOPED_TRACE(joined);
        const auto r = run(c.args);
        EXPECT_EQ(r.code, c.code);
        EXPECT_TRUE(r.out.empty()) << r.out;
        EXPECT_NE(r.err.find(c.named), std::string::npos) << r.err;
        // Comparing the two truth values checks both directions: the usage line must be there when
        // expected and missing when not.
        EXPECT_EQ(r.err.find("usage: trackbed prefs") != std::string::npos, c.usage) << r.err;
    }
    EXPECT_EQ(run({"list"}).out, "Cash int 500\n") << "a rejected set must leave the store as it was";
}

TEST_F(PrefsCommandTest, LookingAtAnEmptyDataDirectoryCreatesNothing) {
    EXPECT_EQ(run({"list"}).code, 0);
    EXPECT_EQ(run({"get", "Cash"}).code, 1);
    EXPECT_FALSE(fs::exists(data_)) << "list and get must not create the store";
}

TEST_F(PrefsCommandTest, ADataFolderThatIsNoFolderExitsOneNamingIt) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
    };
    const std::vector<Case> cases = {
        {"a file", [](const fs::path& p) { std::ofstream(p) << "x"; }},
        {"a symlink loop",
         [](const fs::path& p) {
             // Each link points at the other, so resolving the path never reaches a file. The
             // first link can be made before its target exists.
             fs::create_symlink(p.string() + "-b", p);
             fs::create_symlink(p, p.string() + "-b");
         }},
    };
    for (const auto& c : cases) {
        data_ = root_ / c.name;
        c.make(data_);
        // The writing command is tried along with the two reading ones. Their arguments are valid,
        // so the exit code is 1 and not the 2 of bad usage.
        for (const std::vector<std::string>& args :
             {std::vector<std::string>{"list"}, {"get", "Cash"}, {"set", "Cash", "int", "1"}}) {
            SCOPED_TRACE(std::string(c.name) + ", " + args[0]);
            const auto r = run(args);
            EXPECT_EQ(r.code, 1);
            EXPECT_TRUE(r.out.empty()) << r.out;
            EXPECT_NE(r.err.find(data_.string()), std::string::npos) << r.err;
        }
    }
}

// A store path that is no regular file, or one far too big to be a store, ends every command at once with
// the file and the cause: none blocks on a FIFO or reads a device without end.
TEST_F(PrefsCommandTest, AStoreThatIsNoRegularFileEndsAtOnceNamingIt) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
        const char* cause;
    };
    // The device is reached through a link, so the check has to look at what the path resolves to.
    // The oversized file is 65 << 20 = 68157440 bytes, and its stream is closed before the resize.
    const std::vector<Case> cases = {
        {"a FIFO", [](const fs::path& f) { ASSERT_EQ(mkfifo(f.c_str(), 0644), 0); }, "not a regular file"},
        {"a device", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); }, "not a regular file"},
        {"a folder", [](const fs::path& f) { fs::create_directory(f); }, "is a folder"},
        {"a symlink loop",
         [](const fs::path& f) {
             fs::create_symlink(f.string() + "-b", f);
             fs::create_symlink(f, f.string() + "-b");
         },
         "symbolic link loop"},
        {"an oversized file",
         [](const fs::path& f) { std::ofstream(f).close(), fs::resize_file(f, 65 << 20); }, "over the limit"},
    };
    for (const auto& c : cases) {
        data_ = root_ / c.name;
        fs::create_directories(data_);
        // This has to be the name the store uses inside its folder; with another name the commands
        // would never meet the prepared obstacle.
        const fs::path file = data_ / "prefs.sqlite3";
        c.make(file);
        for (const std::vector<std::string>& args :
             {std::vector<std::string>{"list"}, {"get", "Cash"}, {"set", "Cash", "int", "777"}}) {
            SCOPED_TRACE(std::string(c.name) + ", " + args[0]);
            const auto r = run(args);
            EXPECT_EQ(r.code, 1);
            EXPECT_TRUE(r.out.empty()) << r.out;
            EXPECT_NE(r.err.find(file.string()), std::string::npos) << r.err;
            EXPECT_NE(r.err.find(c.cause), std::string::npos) << r.err;
        }
    }
}

TEST_F(PrefsCommandTest, SetsRunAtOnceOnANewDataFolderAllLand) {
    // Each `set` is its own process, as from a shell loop run in parallel; all start on a folder without a
    // store. A set that exits 0 has been acknowledged and must be in the store.
    constexpr int kSetters = 6;
    // Whether the processes collide while creating the store depends on timing, so ten rounds,
    // each on a folder that does not exist yet, give the race ten chances.
    for (int round = 0; round < 10; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        data_ = root_ / ("round" + std::to_string(round));
        const std::vector<bool> acknowledged = trackbed::testing::run_at_once(kSetters, [&](int n) {
            std::ostringstream out, err;
            // The callback reports through its return value, since the streams belong to the
            // setter's own process; a failure's message is therefore copied to stderr.
            const int code = run_prefs_command({"set", "k" + std::to_string(n), "int", std::to_string(n)},
                                               data_, out, err);
            if (code != 0) fprintf(stderr, "%s", err.str().c_str());
            return code;
        });
        for (int n = 0; n < kSetters; ++n)
            EXPECT_TRUE(acknowledged[static_cast<size_t>(n)]) << "set " << n << " failed";
        const auto list = run({"list"});
        // Building the text by counting up matches the list's byte order only while the numbers
        // have one digit: "k10" would sort before "k2".
        std::string expected;
        for (int n = 0; n < kSetters; ++n)
            expected += "k" + std::to_string(n) + " int " + std::to_string(n) + "\n";
        EXPECT_EQ(list.out, expected);
    }
}

}  // namespace
}  // namespace trackbed::app
