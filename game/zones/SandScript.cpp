#include "game/zones/SandScript.hpp"

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/tween/tween.hpp"
#include "game/mission/GamePlayScript.hpp"
#include "game/mission/SceneSwitches.hpp"
#include "game/zones/FillCounter.hpp"

namespace trackbed::game {

namespace {
bool ShapeOn(const engine::Ref<engine::render::Shape>& s) {
    return s && s->enabled();
}
}  // namespace

void SandScript::on_trigger_enter(engine::physics::Collider& other) {
    auto& tweens = engine::tween::tweens(world());
    // The three tests read the flags as they are at each step, in this order.
    if (zones::Tagged(other, "sand")) {
        if (engine::render::Shape* load = sandrendrer.get()) {
            load->set_enabled(true);
            tweens.scale(load->game_object(), {kLoadScale, kLoadScale, kLoadScale}, 2.0f);
        }
    }
    if (zones::Tagged(other, "truckbody") && !halfFill) {
        Tip(3.0f, halfPileScale, zones::BarValue(filler), true);
    }
    if (zones::Tagged(other, "truckbody") && halfFill && !completeFill && ShapeOn(sandrendrer)) {
        // The second tipping rises from the half mark by a whole bar: it is full halfway through.
        Tip(10.0f, fullPileScale, 0.5f, false);
    }
}

void SandScript::Tip(float load_seconds, const engine::Vec3& pile, float bar_from, bool hide_after) {
    auto& tweens = engine::tween::tweens(world());
    SetShown(sandParticles, true);
    if (engine::render::Shape* load = sandrendrer.get()) {
        if (hide_after)
            tweens.scale(load->game_object(), {0, 0, 0}, load_seconds, engine::tween::kDefaultEase, this,
                         "HideSand");
        else
            tweens.scale(load->game_object(), {0, 0, 0}, load_seconds);
    }
    if (engine::GameObject* p = SandObject.get()) tweens.scale(*p, pile, 3.0f);
    const float to = hide_after ? zones::BarValue(filler) + 0.5f : zones::BarValue(filler) + 1.0f;
    tweens.value(*this, bar_from, to, 2.0f, "fillar", engine::tween::Ease::Linear);
}

void SandScript::HideSand() {
    if (engine::render::Shape* load = sandrendrer.get()) load->set_enabled(false);
}

void SandScript::fillar(float val) {
    engine::ui::Image* bar = filler.get();
    if (!bar) return;
    bar->set_fill_amount(val);
    // Exact comparisons: the tween hands its exact end value to its last call, so a first tipping from
    // an empty bar ends on 0.5 itself.
    if (bar->fill_amount() == 0.5f && !halfFill) {
        engine::Log::info("Half Filled Here");
        halfFill = true;
        SetShown(sandParticles, false);
        if (auto* controller = GamePlayScript::instance.get()) controller->ShowText("Fill Again...");
    }
    if (bar->fill_amount() == 1.0f && !completeFill) {
        engine::Log::info("Complete  Filled Here");
        completeFill = true;
        zones::CompleteMission("SandScript");
    }
}

}  // namespace trackbed::game
