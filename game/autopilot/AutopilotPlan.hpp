// How the autopilot plays one mission, authored in that mission's content: stages in order, each naming
// the vehicle it drives, the waypoints it follows, the speed it holds and the sliders it moves.
#pragma once

#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "engine/reflect/field_codec.hpp"

namespace trackbed::game {

// Pushes an on-screen slider to `value` for `hold` game seconds, `at` seconds after its stage began (or
// after its vehicle reached waypoint `from_waypoint` of the stage, the last one counting once it stops
// there), then lets it go back to `rest`. Written {"slider": "/Canvas/.../Bed", "value": 1, "at": 2,
// "hold": 3} or with "from_waypoint": 3.
struct AutopilotSliderAction {
    engine::Ref<engine::GameObject> slider;  // the object holding the ui::Slider
    float value = 1.0f;
    float at = 0.0f;         // game seconds from the stage's start (or from reaching `from_waypoint`)
    float hold = 1.0f;       // game seconds
    float rest = 0.0f;       // the value it is let go to
    int from_waypoint = -1;  // index into the stage's waypoints; -1: `at` counts from the stage's start
};

// A further line the stage's vehicle drives once it has stopped at the end of the one before, `after`
// game seconds later: forwards or backwards (backing a bed up to a basket, a forklift out from under a
// crate it set down). Written {"waypoints": [[x, 0, z], ...], "reverse": true, "after": 4, "speed": 6}.
struct AutopilotLeg {
    std::vector<engine::Vec3> waypoints;
    bool reverse = false;
    float after = 0.0f;  // game seconds
    float speed = 0.0f;  // km/h; 0: the stage's speed
};

// One vehicle's part of the mission. The stage begins when its vehicle is active and switched on, and
// ends when the vehicle is handed over: switched off, deactivated, or the next stage's vehicle is active.
struct AutopilotStage {
    engine::Ref<engine::GameObject> vehicle;  // the object holding the VehicleController
    std::vector<engine::Vec3> waypoints;      // world positions; the last is where it stops and holds
    float speed = 20.0f;                      // km/h cruising
    float arrive_radius = 4.0f;               // metres: an intermediate waypoint counts as reached
    std::vector<AutopilotSliderAction> sliders;
    // Driven after `waypoints`, in order. A slider's `from_waypoint` counts on through them: the first
    // leg's first waypoint follows the last of `waypoints`.
    std::vector<AutopilotLeg> legs;

    std::size_t waypoint_count() const {
        std::size_t n = waypoints.size();
        for (const AutopilotLeg& l : legs) n += l.waypoints.size();
        return n;
    }
};

class AutopilotPlan : public engine::Component {
  public:
    std::vector<AutopilotStage> stages;
    float budget_seconds = 600.0f;  // game seconds the autopilot tries before it gives up
};

}  // namespace trackbed::game

namespace trackbed::engine::reflect {
template <>
struct FieldCodec<game::AutopilotSliderAction> {
    static void read(const nlohmann::json& j, game::AutopilotSliderAction& v, ReadContext& ctx);
    static void copy(const game::AutopilotSliderAction& s, game::AutopilotSliderAction& d, const Remap& r);
};
template <>
struct FieldCodec<game::AutopilotLeg> {
    static void read(const nlohmann::json& j, game::AutopilotLeg& v, ReadContext& ctx);
    static void copy(const game::AutopilotLeg& s, game::AutopilotLeg& d, const Remap&) { d = s; }
};
template <>
struct FieldCodec<game::AutopilotStage> {
    static void read(const nlohmann::json& j, game::AutopilotStage& v, ReadContext& ctx);
    static void copy(const game::AutopilotStage& s, game::AutopilotStage& d, const Remap& r);
};
}  // namespace trackbed::engine::reflect
