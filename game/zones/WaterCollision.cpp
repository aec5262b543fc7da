#include "game/zones/WaterCollision.hpp"

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "game/zones/FillCounter.hpp"
#include "game/zones/WaterFiller.hpp"

namespace trackbed::game {

namespace {
engine::render::Shape* second_material(engine::GameObject* o) {
    if (!o) return nullptr;
    auto shapes = o->get_components<engine::render::Shape>();
    return shapes.size() >= 2 ? shapes[1] : nullptr;
}
}  // namespace

void WaterCollision::start() {
    child2 = game_object().child_count() >= 2 ? game_object().child(1) : nullptr;
    sandMaterial = second_material(child2.get());
    if (auto* m = sandMaterial.get()) {
        colorAlpha = m->color;
        colorAlpha.a = 0.0f;
        m->color = colorAlpha;
    }
}

void WaterCollision::on_trigger_enter(engine::physics::Collider& other) {
    if (!zones::Tagged(other, kTag)) return;
    if (auto* counter = WaterFiller::Instance.get()) counter->FillingSand();
}

void WaterCollision::on_trigger_stay(engine::physics::Collider& other) {
    if (!zones::Tagged(other, kTag)) return;
    if (static_cast<double>(colorAlpha.a) < kWetAlpha) {
        // The log keeps every line for the run: one per drop per step, as long as water lies here, would
        // grow without end, so the line is written only for the steps that still wet the surface.
        engine::Log::info("checking");
        SetMaterialAphla(kAlphaStep);
    }
}

void WaterCollision::SetMaterialAphla(float alpha) {
    colorAlpha.a += alpha;
    if (auto* m = sandMaterial.get()) m->color = colorAlpha;
}

}  // namespace trackbed::game
