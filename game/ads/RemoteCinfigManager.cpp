// RemoteCinfigManager: the one holder of the ad switches, built on first use.
#include "game/ads/RemoteCinfigManager.hpp"

#include <memory>

namespace trackbed::game {
namespace {
std::unique_ptr<RemoteCinfigManager>& instance() {
    static std::unique_ptr<RemoteCinfigManager> holder;
    return holder;
}
}  // namespace

RemoteCinfigManager& RemoteCinfigManager::Instance() {
    if (!instance()) instance() = std::make_unique<RemoteCinfigManager>();
    return *instance();
}

void RemoteCinfigManager::Reset() { instance().reset(); }

}  // namespace trackbed::game
