// CoinScript: the coin's collider and shapes go off within the call that counts it, so a second contact
// in the same physics step (two wheels, two triggers) cannot count it again.
#include "game/mission/CoinScript.hpp"

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/shape.hpp"
#include "game/mission/CoinManagerScript.hpp"

namespace trackbed::game {

namespace {
engine::GameObject* first_child(engine::GameObject& o) {
    return o.child_count() ? o.child(0) : nullptr;
}

// The coin leaves play: no collider, nothing drawn but its pick-up effect.
void take_out_of_play(engine::GameObject& coin) {
    for (auto* collider : coin.get_components<engine::physics::Collider>()) collider->set_enabled(false);
    for (auto* shape : coin.get_components<engine::render::Shape>()) shape->set_enabled(false);
    for (std::size_t i = 1; i < coin.child_count(); ++i) coin.child(i)->set_active(false);
}
}  // namespace

void CoinScript::on_trigger_enter(engine::physics::Collider& other) {
    engine::GameObject& coin = other.game_object();
    if (!coin.compare_tag("coin")) return;
    if (!other.enabled() || coin.destroyed()) return;  // already collected in this step
    if (engine::GameObject* effect = first_child(coin)) effect->set_active(true);
    if (CoinManagerScript* counter = CoinManagerScript::instance.get()) {
        counter->AddCoins(1);
    } else {
        engine::Log::error("CoinScript: coin '" + coin.path() +
                           "' collected in a scene without a CoinManagerScript");
    }
    take_out_of_play(coin);
    start_routine(CollectRoutine(engine::Ref<engine::GameObject>(&coin)));
}

engine::Routine CoinScript::CollectRoutine(engine::Ref<engine::GameObject> coin) {
    if (engine::GameObject* c = coin.get()) {
        if (engine::GameObject* effect = first_child(*c)) effect->set_active(true);
    }
    co_await engine::wait_seconds(1.0);
    if (engine::GameObject* c = coin.get()) world().destroy(c);
}

}  // namespace trackbed::game
