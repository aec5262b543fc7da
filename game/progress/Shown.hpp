// Showing and hiding scene objects a component holds by reference. A reference the scene left empty (or
// whose object is gone) is skipped, so a screen without an optional panel still works.
#pragma once

#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"

namespace trackbed::game {

inline void SetObjectShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.get()) o->set_active(shown);
}

inline void SetObjectShown(engine::GameObject* object, bool shown) {
    if (object) object->set_active(shown);
}

}  // namespace trackbed::game
