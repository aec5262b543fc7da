#include "game/vehicles/BucketScript.hpp"

#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "game/mission/GamePlayScript.hpp"

namespace trackbed::game {

void BucketScript::on_trigger_enter(engine::physics::Collider& other) {
    if (!Scoop(*this, other, sandParticles)) return;
    if (auto* controller = GamePlayScript::instance.get()) controller->SandFun();
    world().destroy(&game_object());
}

bool BucketScript::Scoop(engine::Component& piece, engine::physics::Collider& other,
                         const engine::reflect::TemplateRef& sandParticles) {
    if (!other.game_object().compare_tag("bucket")) return false;
    // Two bucket volumes can touch the piece in the same physics step; the piece is only removed at the
    // end of the frame, so the first contact must be the only one that counts.
    if (piece.game_object().destroyed()) return false;
    const engine::Vec3 at = piece.transform().position();
    if (sandParticles) {
        engine::GameObject* puff = piece.world().instantiate_template(sandParticles.name);
        puff->transform().set_position(at);
        puff->transform().set_rotation(piece.transform().rotation());
        puff->transform().set_position(at + engine::Vec3{0.0f, kRaise, 0.0f});
    }
    return true;
}

}  // namespace trackbed::game
