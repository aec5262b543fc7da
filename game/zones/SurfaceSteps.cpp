/*
 * Moves heights by one step per call and tests each limit before the step instead of clamping
 * after it, so a height can end slightly past its limit.
 */
#include "game/zones/SurfaceSteps.hpp"

namespace trackbed::game::zones {

namespace {
void add_height(engine::Transform& t, float dy) {
    engine::Vec3 p = t.local_position();
    p.y += dy;
    t.set_local_position(p);
}
}  // namespace

void RaiseLayer(engine::Transform& layer, float dt) {
    if (layer.local_position().y < kLayerTop) add_height(layer, dt);
}

void PressSand(engine::Transform& sand, engine::Transform& surface, float dt) {
    // With dt 0.02, sand at -0.67 goes to -0.69; the next call returns here, and the surface stops
    // rising as well.
    if (!(sand.local_position().y > kSandBottom)) return;
    add_height(sand, -dt);
    if (surface.local_position().y < kSurfaceTop) add_height(surface, kSurfaceRate * dt);
}

}  // namespace trackbed::game::zones
