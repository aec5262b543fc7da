// Interface and audio helpers for tests, thin wrappers over engine/ui/ui_actions.hpp: each action goes
// through hit testing and, when it cannot be done, fails with the reason (missing, hidden, covered,
// not interactable).
//
//   EXPECT_TRUE(testing::click(sim.world(), "/Canvas/Menu/Play"));
//   EXPECT_EQ(testing::text_of(sim.world(), "/Canvas/HUD/Time"), "2 : 05");
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/audio/silent_backend.hpp"
#include "engine/core/world.hpp"

namespace trackbed::testing {

::testing::AssertionResult click(engine::World& world, const std::string& path);
::testing::AssertionResult set_slider(engine::World& world, const std::string& path, float value);
// The text shown at the path; "" and a test failure when there is none.
std::string text_of(engine::World& world, const std::string& path);
// The fill amount of the image at the path; NaN and a test failure when there is none.
float fill_of(engine::World& world, const std::string& path);
// The silent backend of the world's mixer (what would be heard); fails the test when another is set.
engine::audio::SilentBackend& heard(engine::World& world);

}  // namespace trackbed::testing
