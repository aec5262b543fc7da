/*
 * Shows a vehicle kind's controls once per player, with a stored 1 as the memory of it; an empty
 * kind shows nothing and stores nothing.
 */
#include "game/vehicles/ControlsCard.hpp"

#include "engine/core/world.hpp"
#include "engine/prefs/store.hpp"
#include "game/menus/MessageCard.hpp"
#include "game/progress/ProgressKeys.hpp"
#include "game/vehicles/ControlKeys.hpp"

namespace trackbed::game::ControlsCard {
namespace {
std::string StoreKey(const std::string& kind) {
    return std::string(ProgressKeys::ControlsCardPrefix) + kind;
}
}  // namespace

bool Seen(engine::World& world, const std::string& kind) {
    return world.prefs().get_int(StoreKey(kind), 0) == 1;
}

void MarkSeen(engine::World& world, const std::string& kind) {
    world.prefs().set_int(StoreKey(kind), 1);
}

bool ShowOnce(engine::World& world, const std::string& kind, const std::string& text) {
    if (kind.empty() || Seen(world, kind)) return false;
    // Stored before the card opens, so another call for the same kind while it is still up returns
    // false.
    MarkSeen(world, kind);
    MessageCard::Show(world, ControlKeys::WithPartKeys(world.prefs(), text), {{"GOT IT", {}}}, true);
    return true;
}

}  // namespace trackbed::game::ControlsCard
