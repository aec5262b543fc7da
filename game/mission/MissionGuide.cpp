/*
 * Leads the player through a mission as a list of steps, moving on when a step's end condition
 * holds and showing the current one as a text line, a marker over the target, an arrow for
 * off-screen targets and the radar's tracked object. start records how each watched object is
 * turned and enters step 0; update then passes over finished steps, shows a waiting controls card
 * and hands one target to marker, arrow and radar. Begin and Done share current and stepStart, so
 * lifting and moving are measured from the moment a step began. rest is indexed like steps, so
 * steps must not grow after start. The codecs at the end read steps from JSON and copy them with
 * their object references remapped.
 */
#include "game/mission/MissionGuide.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/world.hpp"
#include "engine/physics/primary_camera.hpp"
#include "engine/prefs/store.hpp"
#include "engine/reflect/record_codec.hpp"
#include "engine/render/shape.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/reference_layout.hpp"
#include "engine/ui/screen.hpp"
#include "engine/ui/slider.hpp"
#include "game/mission/GamePlayScript.hpp"
#include "game/mission/ObjectivePanelScript.hpp"
#include "game/mission/RadarScript.hpp"
#include "game/vehicles/ControlKeys.hpp"
#include "game/vehicles/ControlsCard.hpp"

namespace trackbed::game {

namespace {

// Distance over the ground only: y is left out, so (3, 50, 4) lies 5 from the origin and a load
// high above its target can still count as near.
float Flat(const engine::Vec3& a, const engine::Vec3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

// Degrees between two poses.
float AngleBetween(const engine::Quat& a, const engine::Quat& b) {
    // The dot product is the cosine of half the angle: 0.707 gives 45 degrees, doubled to 90. abs
    // is needed because q and -q are the same rotation, and min because rounding can push the
    // value just over 1, where acos gives NaN.
    const float d = std::min(1.0f, std::abs(glm::dot(glm::normalize(a), glm::normalize(b))));
    return glm::degrees(2.0f * std::acos(d));
}

engine::GameObject* Live(const engine::Ref<engine::GameObject>& ref) {
    engine::GameObject* o = ref.get();
    return o && o->active_in_hierarchy() ? o : nullptr;
}

}  // namespace

std::string MissionGuide::StepText(std::size_t index) const {
    return index < steps.size() ? WithKeys(steps[index].text) : std::string();
}

std::string MissionGuide::WithKeys(const std::string& in) const {
    return ControlKeys::WithPartKeys(world().prefs(), in);
}

std::string MissionGuide::StepLine() const {
    if (current >= steps.size()) return {};
    std::string line =
        std::to_string(current + 1) + "/" + std::to_string(steps.size()) + "  " + StepText(current);
    // On the way to a spot the distance left tells the player they are getting there (a far target's
    // radar dot sits still on the radar's edge).
    const GuideStep& s = steps[current];
    engine::GameObject* w = Watched(current);
    engine::GameObject* t = Live(s.target);
    if (s.until == GuideUntil::Near && w && t) {
        const float d = Flat(w->transform().position(), t->transform().position());
        // The extra metre drops the distance just before the step ends: with value 5, 6.4 m away
        // reads "(6 m)" and 5.8 m shows nothing.
        if (d > s.value + 1.0f) line += "  (" + std::to_string(static_cast<int>(std::lround(d))) + " m)";
    }
    return line;
}

engine::GameObject* MissionGuide::VehicleOf(std::size_t index) const {
    // Walks back to the latest step that names a vehicle, so a step without one inherits it. The
    // min allows an index past the end, and testing before the decrement stops the unsigned
    // counter at 0 without wrapping.
    for (std::size_t i = std::min(index + 1, steps.size()); i-- > 0;)
        if (engine::GameObject* v = steps[i].vehicle.get()) return v;
    return nullptr;
}

engine::GameObject* MissionGuide::Watched(std::size_t index) const {
    // A step that names a watch never falls back to the vehicle, even when the reference is null;
    // Gone counts that null as done. The index must be below steps.size().
    if (steps[index].watches) return steps[index].watch.get();
    return VehicleOf(index);
}

engine::GameObject* MissionGuide::CurrentTarget() const {
    if (current >= steps.size() || GamePlayScript::GameComplete) return nullptr;
    engine::GameObject* target = Live(steps[current].target);
    if (!target || !steps[current].nearest) return target;
    // The nearest switched-on child: the next heap, the next stone.
    engine::GameObject* from = VehicleOf(current);
    // Without a vehicle the parent's own position is the starting point, so a nearest child can
    // still be chosen.
    const engine::Vec3 here = from ? from->transform().position() : target->transform().position();
    engine::GameObject* best = nullptr;
    float best_d = std::numeric_limits<float>::max();
    for (engine::Transform* child : target->transform().children()) {
        engine::GameObject& c = child->game_object();
        // active_self is enough here, because Live has already established that the parent is
        // active in the hierarchy.
        if (!c.active_self()) continue;
        const float d = Flat(c.transform().position(), here);
        if (d < best_d) best_d = d, best = &c;
    }
    // Null when every child is off, which hides the marker and the arrow although the parent is
    // still on.
    return best;
}

void MissionGuide::start() {
    rest.clear();
    for (std::size_t i = 0; i < steps.size(); ++i) {
        engine::GameObject* w = Watched(i);
        // The identity rotation fills the slot of a step that watches nothing, keeping rest
        // aligned with steps. Rotations are local, so an arm carried round by its vehicle does not
        // count as turned.
        rest.push_back(w ? w->transform().local_rotation() : engine::Quat{1, 0, 0, 0});
    }
    Begin(0);
}

void MissionGuide::Begin(std::size_t index) {
    current = index;
    // current equal to steps.size() is the finished state; the other methods test for it before
    // indexing steps.
    if (index >= steps.size()) return;
    if (engine::GameObject* w = Watched(index)) stepStart = w->transform().position();
    // Only one card can wait: if several steps with cards begin in the same frame, the last one
    // replaces the others.
    if (!steps[index].card.empty()) cardDue = index;
}

void MissionGuide::ShowCard(std::size_t index) {
    ControlsCard::ShowOnce(world(), steps[index].kind, steps[index].card);
}

bool MissionGuide::Done(std::size_t index) {
    const GuideStep& s = steps[index];
    if (GamePlayScript::GameComplete && s.until == GuideUntil::Complete) return true;
    engine::GameObject* w = Watched(index);
    switch (s.until) {
        case GuideUntil::Near: {
            engine::GameObject* t = Live(s.target);
            return w && t && Flat(w->transform().position(), t->transform().position()) <= s.value;
        }
        case GuideUntil::Active:
            return w && w->active_in_hierarchy();
        case GuideUntil::Gone:
            return !w || !w->active_in_hierarchy();
        case GuideUntil::Lifted:
            // stepStart belongs to the current step alone, so Lifted and Moved refuse any other
            // index; update also asks Done about a later step.
            return w && index == current && w->transform().position().y - stepStart.y >= s.value;
        case GuideUntil::Turned:
            return w && AngleBetween(w->transform().local_rotation(), rest[index]) >= s.value;
        case GuideUntil::Level:
            // The exact opposite of Turned for the same value: with 10, a turn of 10 degrees or
            // more is turned and anything less is level.
            return w && AngleBetween(w->transform().local_rotation(), rest[index]) < s.value;
        case GuideUntil::Moved:
            return w && index == current && glm::distance(w->transform().position(), stepStart) >= s.value;
        case GuideUntil::Held: {
            const auto* slider = w ? w->get_component<engine::ui::Slider>() : nullptr;
            if (!slider) return false;
            // The sign of value picks the direction: -0.5 needs the slider at -0.5 or lower, 0.5
            // needs it at 0.5 or higher.
            return s.value < 0 ? slider->value() <= s.value : slider->value() >= s.value;
        }
        case GuideUntil::Drawn: {
            const auto* shape = w ? w->get_component<engine::render::Shape>() : nullptr;
            return shape && shape->enabled();
        }
        case GuideUntil::Bar: {
            const engine::ui::Image* bar = filler.get();
            return bar && bar->fill_amount() >= s.value;
        }
        case GuideUntil::Complete:
            return GamePlayScript::GameComplete;
    }
    return false;
}

void MissionGuide::update() {
    clock += world().time().delta_time;
    // Several steps can finish in one frame. The loop ends because each pass either raises current
    // or breaks.
    while (current < steps.size()) {
        if (Done(current)) {
            Begin(current + 1);
            continue;
        }
        if (!steps[current].teach) break;
        // A teaching step gives way once the job itself has moved past it.
        std::size_t next = current + 1;
        while (next < steps.size() && steps[next].teach) ++next;
        // If steps 0 and 1 teach and step 2 is already done, the guide goes from 0 straight to 3.
        // A next step that waits for Lifted or Moved cannot trigger this, as it is not current
        // yet.
        if (next < steps.size() && Done(next)) {
            Begin(next + 1);
            continue;
        }
        break;
    }
    // A card waits until the objective dialog is confirmed (also when it reopens for the next stage)
    // and the game runs; a step skipped at once still shows its card: its vehicle is still the one driven.
    const ObjectivePanelScript* objective = ObjectivePanelScript::instance.get();
    const bool objective_up =
        objective && objective->objectiveDial && objective->objectiveDial->active_in_hierarchy();
    if (cardDue < steps.size() && GamePlayScript::GameStart && !GamePlayScript::GameComplete &&
        !objective_up && world().time().time_scale > 0.0f) {
        ShowCard(cardDue);
        // SIZE_MAX means no card is waiting: it fails the range test above, so each request is
        // passed on once.
        cardDue = SIZE_MAX;
    }
    if (engine::ui::Text* t = stepText.get())
        t->text = GamePlayScript::GameComplete ? std::string() : StepLine();
    engine::GameObject* target = CurrentTarget();
    // Looked up once a frame: finding the view walks the scene's cameras.
    const engine::render::Camera* camera = engine::physics::primary_camera(world());
    PlaceMarker(target, camera);
    PlacePointer(target, camera);
    AimRadar(target);
}

void MissionGuide::PlaceMarker(engine::GameObject* target, const engine::render::Camera* camera) {
    engine::GameObject* m = marker.get();
    if (!m) return;
    m->set_active(target != nullptr);
    // Past this point steps[current] is valid, since CurrentTarget returns null once the steps
    // have run out.
    if (!target) return;
    // Far off, a marker of its own size shrinks to a speck: it grows with the distance from the view,
    // so that it stands about as tall on screen from 40 m on (up to six times its size), its tip kept
    // where it was over the target.
    float grow = 1.0f;
    // At 100 units the marker is 2.5 times its size; below 40 it stays at 1 and beyond 240 at 6.
    // Without a camera it keeps its own size.
    if (camera)
        grow = std::clamp(
            glm::distance(camera->game_object().transform().position(), target->transform().position()) /
                40.0f,
            1.0f, 6.0f);
    // Swings half a unit each way, about every 2.1 seconds. The swing is multiplied by grow below,
    // so that it stays visible on a distant, enlarged marker.
    const float bob = 0.5f * std::sin(clock * 3.0f);
    m->transform().set_local_scale(engine::Vec3{grow, grow, grow});
    m->transform().set_position(target->transform().position() +
                                engine::Vec3{0, steps[current].height + bob * grow, 0});
    m->transform().set_euler_angles({0, std::fmod(clock * 90.0f, 360.0f), 0});
}

void MissionGuide::PlacePointer(engine::GameObject* target, const engine::render::Camera* camera) {
    engine::GameObject* p = pointer.get();
    if (!p) return;
    if (!target || !camera) {
        p->set_active(false);
        return;
    }
    const engine::Vec2 window = engine::ui::screen_size(world());
    const auto seen = engine::physics::project_point(*camera, target->transform().position(), window);
    // in_front is tested as well because a point behind the camera can still project to a pixel
    // inside the window.
    const bool on_screen = seen.in_front && seen.pixel.x >= 0 && seen.pixel.x <= window.x &&
                           seen.pixel.y >= 0 && seen.pixel.y <= window.y;
    p->set_active(!on_screen);
    if (on_screen) return;
    // From the middle of the arrow's box towards the target, to where that line meets the box's edge.
    const auto layout = engine::ui::ReferenceLayout::fit(window.x, window.y);
    const engine::Vec2 lo{pointerArea.x, pointerArea.y}, hi{pointerArea.z, pointerArea.w};
    const engine::Vec2 centre = (lo + hi) * 0.5f;
    engine::Vec2 d = layout.to_reference(seen.pixel) - centre;
    if (glm::length(d) < 1e-3f) d = {0, 1};  // straight behind: point down, "turn round"
    const engine::Vec2 half = glm::max((hi - lo) * 0.5f, engine::Vec2{1, 1});
    // Scales d until it meets the nearer edge: half (800, 400) and d (400, 100) give min(2, 4) =
    // 2, an offset of (800, 200) on the side edge. The small floors avoid dividing by zero when d
    // is purely horizontal or vertical.
    const float k =
        std::min(half.x / std::max(std::abs(d.x), 1e-3f), half.y / std::max(std::abs(d.y), 1e-3f));
    if (auto* rt = p->get_component<engine::ui::RectTransform>()) {
        // With both anchors on the same corner, anchored_position counts from that corner, which
        // is what the computed point needs.
        rt->anchor_min = rt->anchor_max = {0, 0};
        rt->anchored_position = centre + d * k;
    }
    // The arrow icon points right; a clockwise turn on screen is a negative roll.
    p->transform().set_local_euler_angles({0, 0, -glm::degrees(std::atan2(d.y, d.x))});
}

void MissionGuide::AimRadar(engine::GameObject* target) {
    RadarScript* radar = RadarScript::instance.get();
    if (!radar || !target) return;
    // The radar is rebuilt only on a change. trackedObjects is compared too, so that the guide
    // takes the radar back if something else has set another object.
    if (target == aimed.get() && RadarScript::trackedObjects.get() == target) return;
    if (engine::GameObject* v = VehicleOf(current))
        if (engine::GameObject* centre = v->find("RadarCentre")) RadarScript::helpTransform = centre;
    // ChangeTrackedObjects runs while trackedObjects still holds the old object, and
    // creatRadarObjects after the new one is set; keep this order.
    radar->ChangeTrackedObjects();
    RadarScript::trackedObjects = target;
    radar->creatRadarObjects();
    aimed = target;
}

}  // namespace trackbed::game

namespace trackbed::engine::reflect {

void FieldCodec<game::GuideUntil>::read(const nlohmann::json& j, game::GuideUntil& v, ReadContext& ctx) {
    using U = game::GuideUntil;
    // A new GuideUntil value needs its word here and its own case in Done, which otherwise returns
    // false and leaves the step waiting.
    static const std::pair<const char*, U> names[] = {
        {"near", U::Near},     {"active", U::Active}, {"gone", U::Gone},        {"lifted", U::Lifted},
        {"turned", U::Turned}, {"level", U::Level},   {"moved", U::Moved},      {"held", U::Held},
        {"drawn", U::Drawn},   {"bar", U::Bar},       {"complete", U::Complete}};
    read_enum(j, v, ctx, "what ends the step", names);
}

void FieldCodec<game::GuideStep>::read(const nlohmann::json& j, game::GuideStep& v, ReadContext& ctx) {
    read_keys(j, ctx, "a guide step",
              {{"text", into(v.text, ctx)},
               {"target", into(v.target, ctx)},
               {"vehicle", into(v.vehicle, ctx)},
               {"watch", into(v.watch, ctx)},
               {"until", into(v.until, ctx)},
               {"value", into(v.value, ctx)},
               {"height", into(v.height, ctx)},
               {"nearest", into(v.nearest, ctx)},
               {"teach", into(v.teach, ctx)},
               {"card", into(v.card, ctx)},
               {"kind", into(v.kind, ctx)}});
    // These checks follow read_keys because they compare several fields, which must all have been
    // read first.
    if (!v.card.empty() && v.kind.empty())
        ctx.fail("a guide step with a \"card\" needs the vehicle's \"kind\"");
    if (v.text.empty()) ctx.fail("a guide step needs \"text\": what the player does now");
    if (!j.contains("until")) ctx.fail("a guide step needs \"until\": what ends it");
    // Records that the key was given, not what it refers to; Watched needs this to tell an empty
    // watch from an omitted one.
    v.watches = j.contains("watch");
}

void FieldCodec<game::GuideStep>::copy(const game::GuideStep& s, game::GuideStep& d, const Remap& r) {
    // The plain assignment comes first and brings over the source's references; the three calls
    // then replace them with remapped ones. A new reference field in GuideStep needs its own call
    // here, or copies would keep pointing at the source's object.
    d = s;
    FieldCodec<Ref<GameObject>>::copy(s.target, d.target, r);
    FieldCodec<Ref<GameObject>>::copy(s.vehicle, d.vehicle, r);
    FieldCodec<Ref<GameObject>>::copy(s.watch, d.watch, r);
}

}  // namespace trackbed::engine::reflect
