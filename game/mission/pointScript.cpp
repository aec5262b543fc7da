// pointScript: the end point reports a failed mission to the mission controller (none in free roam); a
// hurdle only stops the mission's clock and its task zones, without a dialog.
#include "game/mission/pointScript.hpp"

#include <string>

#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/collision.hpp"
#include "game/mission/GamePlayScript.hpp"

namespace trackbed::game {

bool pointScript::over = false;
bool pointScript::timlimit = false;
pointScript::End pointScript::lastEnd = pointScript::End::None;

namespace {
engine::Ref<engine::audio::AudioSource> source_named(engine::World& world, const char* name) {
    engine::GameObject* o = world.find(name);
    return engine::Ref<engine::audio::AudioSource>(o ? o->get_component<engine::audio::AudioSource>()
                                                     : nullptr);
}
}  // namespace

void pointScript::on_enable() {
    ad1 = source_named(world(), "checkPointSoundEffect");
    ad2 = source_named(world(), "winerSoundEffect");
    ad3 = source_named(world(), "LoseAudioEffect");
}

void pointScript::on_trigger_enter(engine::physics::Collider& other) {
    if (!other.game_object().compare_tag("Finish") || over) return;
    over = true;
    lastEnd = End::Finish;
    if (GamePlayScript* controller = GamePlayScript::instance.get()) controller->ShowGameOver("");
}

void pointScript::on_collision_enter(const engine::physics::Collision& collision) {
    if (!collision.game_object->compare_tag("hurdle") || over) return;
    over = true;
    lastEnd = End::Hurdle;
    if (auto* lose = ad3.get()) lose->play();
    GamePlayScript::GameComplete = true;
}

void pointScript::GameOverCall() {
    if (!over) return;
    if (GamePlayScript* controller = GamePlayScript::instance.get()) controller->ShowGameOver("");
    over = false;
}

}  // namespace trackbed::game
