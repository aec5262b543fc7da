/*
 * Keeps the radar on its centre point and swaps a pair of markers between two layers according to
 * distance. The target's script fills the static references first and then calls
 * creatRadarObjects, which places both markers. From then on update reads the same references
 * every frame and leaves out the part whose reference is empty. The markers sit in two parallel
 * lists, so index i in one belongs with index i in the other.
 */
#include "game/mission/RadarScript.hpp"

#include <cmath>

#include "engine/core/layers.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"

namespace trackbed::game {

engine::Ref<engine::GameObject> RadarScript::trackedObjects;
engine::Ref<engine::GameObject> RadarScript::helpTransform;
engine::Ref<engine::GameObject> RadarScript::newobj;
engine::Ref<RadarScript> RadarScript::instance;

namespace {
// An unknown layer name falls back to the default layer, so the caller can use the result without
// a check.
int Layer(const char* name) {
    const auto layer = engine::layer_from_name(name);
    return layer ? *layer : engine::kLayerDefault;
}
}  // namespace

void RadarScript::awake() {
    instance = this;
}

void RadarScript::creatRadarObjects() {
    // Only the references are dropped here. To take the old markers out of the world,
    // ChangeTrackedObjects has to run before this call, because afterwards the lists no longer
    // reach them.
    radarObjecs.clear();
    borderObjects.clear();
    engine::GameObject* target = trackedObjects.get();
    if (!target) return;
    if (!radarPrefab) {
        engine::Log::error("RadarScript: " + game_object().path() + " has no radarPrefab; no markers for " +
                           target->name());
        return;
    }
    const engine::Vec3 p = target->transform().position();
    const engine::Quat q = target->transform().rotation();
    // The target's quaternion components y and z serve as the markers' y and z angles (within +-1
    // degree, so the markers lie flat on the radar whatever the target's heading).
    const engine::Quat marker_rotation = engine::quat_from_euler({90.0f, q.y, q.z});
    // Both markers start at the target itself; update moves the border one once the target is out
    // of range.
    auto place = [&] {
        engine::GameObject* m = world().instantiate_template(radarPrefab.name);
        m->transform().set_position(p);
        m->transform().set_rotation(marker_rotation);
        return engine::Ref<engine::GameObject>(m);
    };
    radarObjecs.push_back(place());
    borderObjects.push_back(place());
}

void RadarScript::ChangeTrackedObjects() {
    for (const auto& m : radarObjecs)
        if (m) world().destroy(m.get());
    for (const auto& b : borderObjects)
        if (b) world().destroy(b.get());
    radarObjecs.clear();
    borderObjects.clear();
}

void RadarScript::update() {
    engine::GameObject* centre = helpTransform.get();
    if (!centre) return;  // no target has named the radar centre yet
    engine::Transform& help = centre->transform();
    transform().set_position(help.position());

    if (engine::GameObject* arrow = Arrow.get(); arrow && help.parent()) {
        // Only the turn about the vertical axis: the vehicle's pitch and roll are dropped.
        engine::Quat heading = help.parent()->rotation();
        heading.x = 0.0f;
        heading.z = 0.0f;
        const float length = std::sqrt(heading.w * heading.w + heading.y * heading.y);
        // Dropping x and z shortens the quaternion, so it is scaled back to unit length: w 0.6 and
        // y 0.6 give length 0.849 and become 0.707 each, a quarter turn. Near zero there is no
        // heading to recover and the arrow keeps its last rotation.
        if (length > 1e-6f)
            arrow->transform().set_rotation(engine::Quat{heading.w / length, 0.0f, heading.y / length, 0.0f});
    }

    if (!trackedObjects) return;
    const int shown = Layer("Radar");
    const int hidden = Layer("Invisible");
    for (std::size_t i = 0; i < radarObjecs.size(); ++i) {
        engine::GameObject* marker = radarObjecs[i].get();
        engine::GameObject* border = i < borderObjects.size() ? borderObjects[i].get() : nullptr;
        if (!marker || !border) continue;
        const float d = glm::distance(marker->transform().position(), help.position());
        if (d > switchDistance) {
            // The centre is turned first because its forward then serves as the direction to the
            // marker. With the target 100 m away and a switchDistance of 40, the border marker
            // lands 40 m out on that line. The arrow is unaffected, since it reads the parent's
            // rotation.
            help.look_at(marker->transform().position());
            border->transform().set_position(transform().position() + switchDistance * help.forward());
            border->set_layer(shown);
            marker->set_layer(hidden);
        } else {
            border->set_layer(hidden);
            marker->set_layer(shown);
        }
    }
}

}  // namespace trackbed::game
