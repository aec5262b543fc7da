// Dresses a scene with its surroundings: one copy of the surroundings template when it starts, placed
// where the template says.
#pragma once

#include "engine/core/component.hpp"
#include "engine/reflect/field_codec.hpp"

namespace trackbed::game {

class Enviroment : public engine::Component {
  public:
    engine::reflect::TemplateRef Enviromentprefabs;  // "@site_surroundings"; none: nothing is made

    void start() override;
};

}  // namespace trackbed::game
