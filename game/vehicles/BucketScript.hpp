// A piece of sand on the site: when the digger's bucket (a collider tagged "bucket") enters it, the piece
// turns into a puff of sand 0.3 m above where it lay, counts one delivery for the mission and is removed.
#pragma once

#include "engine/core/component.hpp"
#include "engine/reflect/field_codec.hpp"

namespace trackbed::game {

class BucketScript : public engine::Component {
  public:
    engine::reflect::TemplateRef sandParticles;  // the sand effect; no template: no effect

    static constexpr float kRaise = 0.3f;  // metres above the piece

    void on_trigger_enter(engine::physics::Collider& other) override;

    // The piece's part shared with the free-mode piece: true when `other` is the bucket touching `piece`
    // for the first time, after the puff has been made; the caller then counts it (or not) and removes it.
    static bool Scoop(engine::Component& piece, engine::physics::Collider& other,
                      const engine::reflect::TemplateRef& sandParticles);
};

}  // namespace trackbed::game
