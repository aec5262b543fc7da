#include "game/menus/AddressOpener.hpp"

#include "engine/core/log.hpp"
#include "engine/platform/application.hpp"
#include "engine/platform/clipboard.hpp"
#include "game/menus/MessageCard.hpp"

namespace trackbed::game {
namespace {

// The address for the player to open elsewhere: shown, and copied on request.
void ShowAddressCard(engine::World& world, const std::string& address) {
    engine::Log::info("no program could open " + address + "; showing it instead");
    MessageCard::Show(world, "NO BROWSER COULD BE OPENED. THE ADDRESS:\n" + address,
                      {{"COPY",
                        [&world, address] {
                            auto* clipboard = world.find_service<engine::platform::Clipboard>();
                            const bool copied = clipboard && clipboard->copy(address);
                            MessageCard::Show(world, copied ? "THE ADDRESS IS ON THE CLIPBOARD"
                                                            : "THE CLIPBOARD COULD NOT BE REACHED");
                        }},
                       {"CLOSE", {}}});
}

}  // namespace

void OpenAddress(engine::World& world, const std::string& address, std::function<void()> before_card) {
    if (address.empty()) return;
    auto* app = world.find_service<engine::platform::Application>();
    if (!app) return;
    // The world outlives every report of its application, which is one of its services.
    auto failed = [&world, address, before_card] {
        if (before_card) before_card();
        ShowAddressCard(world, address);
    };
    if (!app->open_url(address, failed)) failed();
}

}  // namespace trackbed::game
