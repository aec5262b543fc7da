// What to do next, at every moment of a mission: the current step in words on the HUD ("2/3 Carry it to
// the yellow spot"), a marker floating over the step's target in the world, an arrow at the screen's
// edge while the target is off screen, and the radar's target. Each step names what ends it, read from
// what the vehicles and task zones already show (a spot reached, a crate lifted, a bed tipped, a spot
// counted and gone); nothing moves on by time alone.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "engine/reflect/field_codec.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"

namespace trackbed::engine::render {
class Camera;
}

namespace trackbed::game {

// What ends a step, about its `watch` object (the step's vehicle when none is named):
//   near      within `value` metres (on the ground plane) of the step's target
//   active    switched on (the next stage, the next spot)
//   gone      switched off or removed (a counted spot removes itself)
//   lifted    risen `value` metres since the step began (a crate on the forks)
//   turned    turned `value` degrees or more from its pose when the mission began (a bed tipped)
//   level     back within `value` degrees of that pose (the bed lowered again)
//   moved     `value` metres from where it stood when the step began
//   held      its slider at `value` or beyond (a negative value: at or below)
//   drawn     its shape shown (a load in the crane's tray)
//   bar       the task bar at `value` or fuller
//   complete  the mission complete
enum class GuideUntil { Near, Active, Gone, Lifted, Turned, Level, Moved, Held, Drawn, Bar, Complete };

// Written {"text": "Pick up a crate", "target": "/Missions/Mission08/Crate1", "until": "lifted",
// "watch": "...", "value": 0.3}. "{1+}" and "{1-}" in the text stand for the keys that push the
// vehicle's first part up and down (up to "{4-}"), as the player has them set.
struct GuideStep {
    std::string text;
    engine::Ref<engine::GameObject> target;   // what the marker, the arrow and the radar point at
    engine::Ref<engine::GameObject> vehicle;  // the vehicle driven in this step (else the step before's)
    engine::Ref<engine::GameObject> watch;    // what `until` looks at (else the vehicle)
    bool watches = false;                     // `watch` was named (a removed one then reads as gone)
    GuideUntil until = GuideUntil::Complete;
    float value = 0.0f;
    float height = 5.0f;   // metres of the marker above the target
    bool nearest = false;  // point at the nearest switched-on child of `target` (the next sand heap)
    // A teaching step (press F1, try the bed): it gives way as soon as the step after it is done too,
    // so a player who skips ahead is never held back by it.
    bool teach = false;
    // The controls card of the vehicle this step first drives: its parts and keys, shown the first
    // time a player meets that kind of vehicle ("crane"), over the paused game.
    std::string card;
    std::string kind;
};

class MissionGuide : public engine::Component {
  public:
    std::vector<GuideStep> steps;
    engine::Ref<engine::ui::Text> stepText;   // the HUD's step line
    engine::Ref<engine::GameObject> marker;   // floats over the target
    engine::Ref<engine::GameObject> pointer;  // the HUD arrow towards an off-screen target
    engine::Ref<engine::ui::Image> filler;    // the task bar, for steps that end at a fill
    // Where the arrow may stand (reference units: left, top, right, bottom), clear of the HUD's panels
    // and controls; it keeps to this box's edge in the target's direction from the box's middle.
    engine::Vec4 pointerArea{110, 110, 1810, 970};

    void start() override;
    void update() override;

    // Where the guide is (tests and tools): the index of the current step (steps.size() once all are
    // done), its HUD line and the object now pointed at (nullptr when none).
    std::size_t CurrentStep() const { return current; }
    std::string StepLine() const;
    engine::GameObject* CurrentTarget() const;
    // The step's text with the part keys filled in.
    std::string StepText(std::size_t index) const;
    // `text` with "{1+}".."{4-}" replaced by the keys of those parts.
    std::string WithKeys(const std::string& text) const;

  private:
    bool Done(std::size_t index);
    void Begin(std::size_t index);
    engine::GameObject* VehicleOf(std::size_t index) const;
    engine::GameObject* Watched(std::size_t index) const;
    // `camera`: the view the player sees the site from (null: none).
    void PlaceMarker(engine::GameObject* target, const engine::render::Camera* camera);
    void PlacePointer(engine::GameObject* target, const engine::render::Camera* camera);
    void AimRadar(engine::GameObject* target);
    void ShowCard(std::size_t index);

    std::size_t current = 0;
    std::vector<engine::Quat> rest;         // each step's watched object's pose when the mission began
    engine::Vec3 stepStart{0, 0, 0};        // the watched object's position when the current step began
    engine::Ref<engine::GameObject> aimed;  // the radar's target as this guide last set it
    float clock = 0.0f;                     // game seconds, for the marker's bob
    std::size_t cardDue = SIZE_MAX;         // a step whose card waits for the objective to be confirmed
};

}  // namespace trackbed::game

namespace trackbed::engine::reflect {
template <>
struct FieldCodec<game::GuideUntil> {
    static void read(const nlohmann::json& j, game::GuideUntil& v, ReadContext& ctx);
    static void copy(const game::GuideUntil& s, game::GuideUntil& d, const Remap&) { d = s; }
};
template <>
struct FieldCodec<game::GuideStep> {
    static void read(const nlohmann::json& j, game::GuideStep& v, ReadContext& ctx);
    static void copy(const game::GuideStep& s, game::GuideStep& d, const Remap& r);
};
}  // namespace trackbed::engine::reflect
