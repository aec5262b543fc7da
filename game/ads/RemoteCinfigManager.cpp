// RemoteCinfigManager: the one holder of the ad switches, built on first use.
#include "game/ads/RemoteCinfigManager.hpp"

#include <memory>

#include "engine/core/world.hpp"
#include "engine/platform/settings.hpp"

namespace trackbed::game {
namespace {
// The function-local static is built on the first call, so the holder is ready even when another
// file's static initialiser asks for it.
std::unique_ptr<RemoteCinfigManager>& instance() {
    static std::unique_ptr<RemoteCinfigManager> holder;
    return holder;
}
}  // namespace

RemoteCinfigManager& RemoteCinfigManager::Instance() {
    if (!instance()) {
        instance() = std::make_unique<RemoteCinfigManager>();
        // The addresses are read only here. If no world is current or it has no Settings, both
        // stay empty until Reset and a new first call.
        if (engine::World* world = engine::World::current())
            if (const auto* s = world->find_service<engine::platform::Settings>()) {
                instance()->cpLandScapeLink = s->cross_promotion_rectangle_address();
                instance()->cpNativeLink = s->cross_promotion_native_address();
            }
    }
    return *instance();
}

// This destroys the object, so a reference kept from Instance() dangles afterwards.
void RemoteCinfigManager::Reset() {
    instance().reset();
}

}  // namespace trackbed::game
