// One emitted piece of material (a lump of sand or concrete, a drop of water, a slab). It is put to
// sleep once it has come to rest, so it costs the physics nothing while it lies there, and it is
// retired after `lifetime` game seconds: by then the zone it fell in has counted it and shaped its
// surface, and the surface shows the material from then on.
#pragma once

#include "engine/core/component.hpp"

namespace trackbed::game {

class MaterialPiece : public engine::Component {
  public:
    float lifetime = 4.0f;      // game seconds from its creation to its removal
    float rest_speed = 0.15f;   // m/s: slower than this counts as resting
    float rest_seconds = 0.4f;  // resting this long puts it to sleep

    void update() override;

  private:
    float age_ = 0.0f;
    float resting_ = 0.0f;
    bool asleep_ = false;
};

}  // namespace trackbed::game
