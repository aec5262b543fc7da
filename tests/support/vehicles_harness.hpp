// Helpers for the vehicle and radar tests: a running mission controller made in code (so that fixtures
// stay small), key presses through the input service, and angle reads in the signed form the vehicles
// use.
#pragma once

#include <string>

#include "engine/core/game_object.hpp"
#include "engine/platform/input.hpp"
#include "tests/support/harness.hpp"

namespace trackbed::game {
class GamePlayScript;
}

namespace trackbed::testing {

// A mission controller on a new root object "GamePlay" with 600 s for every mission, started (one
// frame) and its countdown running (time scale 1). Its vehicle panels are children "TruckControls",
// "CraneControls", "LifterControls" and "DiggerControls", all shown.
game::GamePlayScript& RunningMission(Sim& sim);

// Queues a key event; it takes effect in the next frame.
void PressKey(Sim& sim, engine::platform::Key key);
void ReleaseKey(Sim& sim, engine::platform::Key key);

// Degrees in (-180, 180]: the form the vehicles clamp in.
float Signed(float degrees);
// Local and world Euler angles of an object, each signed.
engine::Vec3 LocalAngles(const engine::GameObject& o);
engine::Vec3 WorldAngles(const engine::GameObject& o);

}  // namespace trackbed::testing
