// Process-wide state: every registered static goes back to its start value, so a fresh run can begin in
// the same process; registering a name again replaces its reset rather than running both.
#include "engine/core/process_state.hpp"

#include <gtest/gtest.h>

#include <string>

namespace trackbed::engine {
namespace {

struct MissionFlags {
    static inline bool GameStart = false;
    static inline bool GameComplete = false;
    static inline float currentTime = 0;
};
struct Sliders {
    static inline float Slider1Val = 0;
};

TEST(ProcessState, ResetRestoresEveryRegisteredStatic) {
    register_process_state("MissionFlags", [] {
        MissionFlags::GameStart = false;
        MissionFlags::GameComplete = false;
        MissionFlags::currentTime = 0;
    });
    register_process_state("Sliders", [] { Sliders::Slider1Val = 0; });
    MissionFlags::GameStart = true;
    MissionFlags::GameComplete = true;
    MissionFlags::currentTime = 42.5f;
    Sliders::Slider1Val = 0.75f;
    reset_process_state();
    EXPECT_FALSE(MissionFlags::GameStart);
    EXPECT_FALSE(MissionFlags::GameComplete);
    EXPECT_EQ(MissionFlags::currentTime, 0);
    EXPECT_EQ(Sliders::Slider1Val, 0);
}

TEST(ProcessState, RegisteringANameAgainReplacesItsReset) {
    int first_runs = 0, second_runs = 0;
    register_process_state("Twice", [&] { ++first_runs; });
    register_process_state("Twice", [&] { ++second_runs; });
    reset_process_state();
    reset_process_state();
    EXPECT_EQ(first_runs, 0);
    EXPECT_EQ(second_runs, 2);
    register_process_state("Twice", [] {});  // leave nothing that points at this test's locals
}

}  // namespace
}  // namespace trackbed::engine
