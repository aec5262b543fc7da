// A stand-in for the desktop's address opener: an "xdg-open" first on PATH that writes down the one
// argument it was given, so a test can check which address a button opened without opening anything.
// PATH is restored when the object goes.
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/world.hpp"
#include "engine/platform/application.hpp"
#include "tests/support/harness.hpp"

namespace trackbed::testing {

class StandInOpener {
  public:
    // `exit_code`: how the opener ends (3: it found no program to show the address with).
    explicit StandInOpener(int exit_code = 0) : out_(bin_.path() / "opened.txt") {
        const auto script = bin_.path() / "xdg-open";
        std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" << out_.string() << "'\nexit "
                              << exit_code << "\n";
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        old_path_ = std::getenv("PATH") ? std::getenv("PATH") : "";
        setenv("PATH", (bin_.path().string() + ":" + old_path_).c_str(), 1);
    }
    ~StandInOpener() { setenv("PATH", old_path_.c_str(), 1); }
    StandInOpener(const StandInOpener&) = delete;
    StandInOpener& operator=(const StandInOpener&) = delete;

    // Waits for the world's openers to finish; the address the last one was given ("" for none).
    std::string opened(engine::World& world) const {
        auto& app = world.service<engine::platform::Application>();
        for (pid_t pid : std::vector<pid_t>(app.opener_pids())) waitpid(pid, nullptr, 0);
        std::ifstream in(out_);
        std::string address;
        std::getline(in, address);
        return address;
    }

  private:
    TempDir bin_;
    std::filesystem::path out_;
    std::string old_path_;
};

}  // namespace trackbed::testing
