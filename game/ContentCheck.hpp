// The game's own rules for its content, checked when the content loads (after every file has been read
// through the schemas): each task zone can reach the counter or manager it reports to, and each of the
// 20 station levels (mode 1) that the level map lets a player choose has content to play: a vehicle to
// drive and an autopilot plan. A level that breaks them is refused at load, naming the file and the
// object, never found as a dead mission with its clock running.
#pragma once

#include <string>

#include "engine/core/world.hpp"

namespace trackbed::game {

inline constexpr int kStationLevels = 20;  // mode 1: mission children 0..19 of the missions' root

// Throws engine::reflect::ContentError ("FILE: /path: ..."). `scene` is built and not awake.
void CheckContent(const engine::World& scene, const std::string& file);

}  // namespace trackbed::game
