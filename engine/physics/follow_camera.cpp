// FollowCamera: the same smoothing as the vehicle camera, for any object.
#include "engine/physics/follow_camera.hpp"

#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"

namespace trackbed::engine::physics {

// Eases the camera's object towards a point offset from its target, then turns it to look at the
// target. Changing the target or calling snap clears placed_, so the next late_update with a live
// target jumps straight there.
void FollowCamera::set_target(GameObject* object) {
    target = Ref<GameObject>(object);
    placed_ = false;
}

void FollowCamera::snap() {
    placed_ = false;
}

void FollowCamera::late_update() {
    GameObject* o = target.get();
    if (!o) return;
    const Transform& t = o->transform();
    Vec3 offset_world = offset;
    if (follow_rotation) {
        const Vec3 f = t.forward();
        // Only yaw is used, so pitch and roll do not swing the camera: forward (1,0,0) gives 90
        // degrees and turns offset (0,3,-7) into (-7,3,0).
        offset_world = glm::angleAxis(std::atan2(f.x, f.z), kUp) * offset;
    }
    const Vec3 desired = t.position() + offset_world;
    const float dt = world().time_state().delta_time;
    Transform& me = transform();
    // The exponential keeps smoothing independent of frame rate: damping 5 with dt 0.02 covers
    // about 9.5% of the gap.
    const float k = damping > 0 ? 1.0f - std::exp(-damping * dt) : 1.0f;
    me.set_position(placed_ ? glm::mix(me.position(), desired, k) : desired);
    placed_ = true;
    const Vec3 look = t.position() + look_offset;
    // Skipped when camera and look point coincide, as there is no direction to face.
    if (glm::length(look - me.position()) > 1e-4f) me.look_at(look);
}

}  // namespace trackbed::engine::physics
