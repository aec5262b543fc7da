// Interface and audio helpers for tests, thin wrappers over engine/ui/ui_actions.hpp: each action goes
// through hit testing and, when it cannot be done, fails with the reason (missing, hidden, covered,
// not interactable).
//
//   EXPECT_TRUE(testing::click(sim.world(), "/Canvas/Menu/Play"));
//   EXPECT_EQ(testing::text_of(sim.world(), "/Canvas/HUD/Time"), "2 : 05");
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/silent_backend.hpp"
#include "engine/core/world.hpp"

namespace trackbed::testing {

::testing::AssertionResult click(engine::World& world, const std::string& path);
::testing::AssertionResult set_slider(engine::World& world, const std::string& path, float value);
// The text shown at the path; "" and a test failure when there is none.
std::string text_of(engine::World& world, const std::string& path);
// The fill amount of the image at the path; NaN and a test failure when there is none.
float fill_of(engine::World& world, const std::string& path);
// A component whose operations note each call ("Hit", "Pick 2", "Level 0.5", "Flag true",
// "Say hello", "Show /Canvas/Panel"), for binding tests. Registered as "UiProbe".
class UiProbe : public engine::Component {
  public:
    std::vector<std::string> calls;
    void Hit() { calls.push_back("Hit"); }
    void Pick(int n) { calls.push_back("Pick " + std::to_string(n)); }
    void Level(float v);
    void Flag(bool b) { calls.push_back(b ? "Flag true" : "Flag false"); }
    void Say(const std::string& s) { calls.push_back("Say " + s); }
    void Show(engine::GameObject* o) { calls.push_back("Show " + (o ? o->path() : std::string("null"))); }
};
void register_ui_test_types();

// The silent backend of the world's mixer (what would be heard); fails the test when another is set.
engine::audio::SilentBackend& heard(engine::World& world);

}  // namespace trackbed::testing
