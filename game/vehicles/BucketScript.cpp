#include "game/vehicles/BucketScript.hpp"

#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "game/mission/GamePlayScript.hpp"

namespace trackbed::game {

void BucketScript::on_trigger_enter(engine::physics::Collider& other) {
    if (!other.game_object().compare_tag("bucket")) return;
    // Two bucket volumes can touch the piece in the same physics step; the piece is only removed at the
    // end of the frame, so the first contact must be the only one that counts.
    if (game_object().destroyed()) return;
    const engine::Vec3 at = transform().position();
    if (sandParticles) {
        engine::GameObject* puff = world().instantiate_template(sandParticles.name);
        puff->transform().set_position(at);
        puff->transform().set_rotation(transform().rotation());
        puff->transform().set_position(at + engine::Vec3{0.0f, kRaise, 0.0f});
    }
    if (auto* controller = GamePlayScript::instance.get()) controller->SandFun();
    world().destroy(&game_object());
}

}  // namespace trackbed::game
