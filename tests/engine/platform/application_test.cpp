// The address opener (one argument, no shell, only allowed schemes), quality levels and reachability.
#include "engine/platform/application.hpp"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/log.hpp"

namespace trackbed::engine::platform {
namespace {

namespace fs = std::filesystem;

// A temporary folder with a stand-in opener that writes its argument count and arguments, one a line,
// to args.txt (through a rename, so a reader never sees half a file).
class OpenerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::clear();
        Log::set_echo(false);
        std::string pattern = (fs::temp_directory_path() / "trackbed-opener-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        script_ = dir_ / "opener.sh";
        out_ = dir_ / "args.txt";
        std::ofstream(script_) << "#!/bin/sh\n"
                               << "{ echo \"$#\"; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > '"
                               << out_.string() << ".tmp'\n"
                               << "mv '" << out_.string() << ".tmp' '" << out_.string() << "'\n";
        fs::permissions(script_, fs::perms::owner_all);
    }
    void TearDown() override { fs::remove_all(dir_); }

    ApplicationDef def() const {
        ApplicationDef d;
        d.opener_command = script_.string();
        return d;
    }

    // The opener is not waited for by open_url. Block until each one has exited (WNOWAIT leaves it to
    // the application to collect), however long a loaded machine takes to run a shell; then collect.
    // A hang is left to the test's own time limit.
    static bool wait_for_openers(Application& app) {
        for (const pid_t pid : app.opener_pids()) {
            siginfo_t info{};
            while (waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT) != 0)
                if (errno != EINTR) return false;
        }
        return app.reap_openers() == 0;
    }

    std::vector<std::string> received() const {
        std::ifstream in(out_);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    fs::path dir_, script_, out_;
};

TEST_F(OpenerTest, AddressArrivesUnchangedAsOneArgument) {
    const fs::path trap = dir_ / "shell-ran";
    const std::vector<std::string> addresses = {
        "https://example.com/a b c?q=1;echo hi; rm -rf " + trap.string(),
        "https://example.com/$(touch " + trap.string() + ")`touch " + trap.string() + "`",
        "https://example.com/'single' \"double\" & | > " + trap.string() + " < *",
        "market://details?id=com.example.trackbed",
        "HTTPS://Example.com/Upper-Case-Scheme",
    };
    for (const auto& address : addresses) {
        SCOPED_TRACE(address);
        fs::remove(out_);
        Application app(def());
        ASSERT_TRUE(app.open_url(address));
        ASSERT_TRUE(wait_for_openers(app)) << "the opener did not finish";
        EXPECT_EQ(received(), (std::vector<std::string>{"1", address}));
        EXPECT_FALSE(fs::exists(trap)) << "something interpreted the address as shell text";
    }
    EXPECT_FALSE(Log::contains_fragment("cannot open"));
}

TEST_F(OpenerTest, RefusedAddressesNeverRunTheOpener) {
    struct Case {
        std::string address;
        std::string logged;  // what the error must show of the address
    };
    const std::vector<Case> cases = {
        {"javascript:alert(1)", "\"javascript:alert(1)\""},
        {"file:///etc/passwd", "\"file:///etc/passwd\""},
        {"http://example.com/plain", "\"http://example.com/plain\""},  // only https and market by default
        {"example.com/no-scheme", "\"example.com/no-scheme\""},
        {"", "\"\""},
        {"-https://example.com", "\"-https://example.com\""},
        {"https://example.com/\nmarket://details?id=x", "\"https://example.com/\\x0amarket://details?id=x\""},
        {std::string("https://example.com/a\0b", 23), "\"https://example.com/a\\x00b\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.logged);
        Log::clear();
        Application app(def());
        EXPECT_FALSE(app.open_url(c.address));
        EXPECT_TRUE(app.opener_pids().empty());
        ASSERT_EQ(Log::lines().size(), 1u);
        EXPECT_EQ(Log::lines()[0].level, LogLevel::Error);
        EXPECT_NE(Log::lines()[0].text.find("cannot open " + c.logged), std::string::npos)
            << Log::lines()[0].text;
    }
    EXPECT_FALSE(fs::exists(out_)) << "the opener ran for a refused address";
}

TEST_F(OpenerTest, SchemesComeFromTheDefinition) {
    ApplicationDef d = def();
    d.allowed_url_schemes = {"market"};
    Application app(d);
    EXPECT_FALSE(app.open_url("https://example.com/"));
    EXPECT_TRUE(Log::contains_fragment("scheme \"https\" is not allowed (allowed: market)"));
    EXPECT_TRUE(app.open_url("market://details?id=com.example.trackbed"));
    ASSERT_TRUE(wait_for_openers(app));
    EXPECT_EQ(received(), (std::vector<std::string>{"1", "market://details?id=com.example.trackbed"}));
}

TEST_F(OpenerTest, MissingOpenerIsAnErrorNotASuccess) {
    ApplicationDef d = def();
    d.opener_command = (dir_ / "no-such-opener").string();
    Application app(d);
    EXPECT_FALSE(app.open_url("https://example.com/"));
    EXPECT_TRUE(app.opener_pids().empty());
    EXPECT_TRUE(Log::contains_fragment("cannot open \"https://example.com/\": the opener"));
    EXPECT_TRUE(Log::contains_fragment("could not be run"));
}

TEST_F(OpenerTest, FinishedOpenersAreCollected) {
    Application app(def());
    // Each opener's id is taken as it starts: the second open_url may already have collected the first
    // (it does so for any that has finished), so how many run at once depends on the machine's load.
    std::vector<pid_t> pids;
    for (const char* address : {"https://example.com/1", "https://example.com/2"}) {
        ASSERT_TRUE(app.open_url(address));
        ASSERT_FALSE(app.opener_pids().empty());
        pids.push_back(app.opener_pids().back());
    }
    ASSERT_NE(pids[0], pids[1]);
    ASSERT_TRUE(wait_for_openers(app));
    for (pid_t pid : pids) {
        // Collected already: no zombie is left for this process to wait for.
        EXPECT_EQ(waitpid(pid, nullptr, WNOHANG), -1);
        EXPECT_EQ(errno, ECHILD);
    }
}

TEST(ApplicationQuality, LevelsAreClampedWithAnError) {
    struct Case {
        int asked, applied;
        bool error;
    };
    const std::vector<Case> cases = {
        {0, 0, false}, {2, 2, false}, {4, 4, false},      {5, 5, false},
        {-1, 0, true}, {6, 5, true},  {INT_MAX, 5, true}, {INT_MIN, 0, true},
    };
    Log::set_echo(false);
    for (const auto& c : cases) {
        Log::clear();
        Application app;  // six levels by default
        ASSERT_EQ(app.quality_level_names().size(), 6u);
        app.set_quality_level(c.asked);
        EXPECT_EQ(app.quality_level(), c.applied) << "asked " << c.asked;
        EXPECT_EQ(Log::lines().size(), c.error ? 1u : 0u) << "asked " << c.asked;
        if (c.error) {
            EXPECT_TRUE(Log::contains_fragment("quality level " + std::to_string(c.asked)));
        }
    }
}

// A front-end's pick for its machine applies only until something sets a level, and is clamped.
TEST(ApplicationQuality, ASuggestedLevelNeverReplacesOneThatWasSet) {
    Application app;  // six levels, starting at 3
    EXPECT_FALSE(app.quality_level_chosen());
    EXPECT_TRUE(app.suggest_quality_level(9));
    EXPECT_EQ(app.quality_level(), 5) << "clamped";
    EXPECT_TRUE(app.suggest_quality_level(0)) << "a suggestion is not a choice";
    EXPECT_EQ(app.quality_level(), 0);
    app.set_quality_level(3);
    EXPECT_TRUE(app.quality_level_chosen());
    EXPECT_FALSE(app.suggest_quality_level(1));
    EXPECT_EQ(app.quality_level(), 3);
}

TEST(ApplicationQuality, StartsAtTheDefaultLevel) {
    ApplicationDef d;
    d.quality_levels = {"a", "b", "c", "d", "e"};
    d.default_quality_level = 2;
    EXPECT_EQ(Application(d).quality_level(), 2);
    d.default_quality_level = 9;
    EXPECT_EQ(Application(d).quality_level(), 4);
}

TEST(ApplicationReachability, OverridesTakePrecedenceInOrder) {
    ApplicationDef d;
    d.reachability_override = Reachability::ViaCarrier;
    Application app(d);
    EXPECT_EQ(app.reachability(), Reachability::ViaCarrier);
    app.set_reachability_override(Reachability::NotReachable);
    EXPECT_EQ(app.reachability(), Reachability::NotReachable);
    app.set_reachability_override(std::nullopt);
    EXPECT_EQ(app.reachability(), Reachability::ViaCarrier);

    // No override anywhere: a run that reads the interfaces gets what they say; any other counts as
    // online, so that the machine's network never changes a headless outcome.
    EXPECT_EQ(Application().reachability(), Reachability::ViaLocalArea);
    ApplicationDef reading;
    reading.read_system_network = true;
    EXPECT_EQ(Application(reading).reachability(), system_reachability());
    reading.reachability_override = Reachability::NotReachable;
    EXPECT_EQ(Application(reading).reachability(), Reachability::NotReachable) << "the setting wins";
}

}  // namespace
}  // namespace trackbed::engine::platform
