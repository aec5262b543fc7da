// The children of a level button by index, in either mode: 1 the lock overlay, 3 the skip-level (unlock
// by video) button, 4 the selection highlight (mode-2 items). Other children are decoration.
#pragma once

#include <cstddef>

#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"

namespace trackbed::game::LevelItem {

inline constexpr std::size_t Lock = 1;
inline constexpr std::size_t SkipLevelButton = 3;
inline constexpr std::size_t Highlight = 4;

// The item's child at `index`, or nullptr for a missing item or child.
inline engine::GameObject* Child(const engine::Ref<engine::GameObject>& item, std::size_t index) {
    engine::GameObject* o = item.get();
    return o && index < o->child_count() ? o->child(index) : nullptr;
}

inline void ShowChild(const engine::Ref<engine::GameObject>& item, std::size_t index, bool shown) {
    if (engine::GameObject* c = Child(item, index)) c->set_active(shown);
}

}  // namespace trackbed::game::LevelItem
