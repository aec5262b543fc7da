// Switching scene objects that a component holds by reference. A reference the scene left empty (or whose
// object is gone) is skipped: a dialog or panel a scene does without is simply not shown.
#pragma once

#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"

namespace trackbed::game {

inline void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.get()) o->set_active(shown);
}

}  // namespace trackbed::game
