#include "game/menus/AddressOpener.hpp"

#include "engine/core/log.hpp"
#include "engine/platform/application.hpp"

namespace trackbed::game {
namespace {

void ShowAddressCard(engine::World& world, const std::string& address,
                     const std::function<void()>& before_card) {
    if (before_card) before_card();
    (void)world;
    engine::Log::info("no program could open " + address);
}

}  // namespace

void OpenAddress(engine::World& world, const std::string& address, std::function<void()> before_card) {
    if (address.empty()) return;
    auto* app = world.find_service<engine::platform::Application>();
    if (!app) return;
    // The world outlives every opener's report: the application, which reports, is one of its services.
    auto failed = [&world, address, before_card] { ShowAddressCard(world, address, before_card); };
    if (!app->open_url(address, failed)) failed();
}

}  // namespace trackbed::game
