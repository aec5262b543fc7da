// A piece of sand in free roam: the digger's bucket turns it into a puff of sand as in the missions, and
// nothing is counted.
#pragma once

#include "engine/core/component.hpp"
#include "engine/reflect/field_codec.hpp"

namespace trackbed::game {

class BucketScriptFreeMode : public engine::Component {
  public:
    engine::reflect::TemplateRef sandParticles;  // the sand effect; no template: no effect

    void on_trigger_enter(engine::physics::Collider& other) override;
};

}  // namespace trackbed::game
