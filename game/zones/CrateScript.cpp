#include "game/zones/CrateScript.hpp"

#include <array>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "game/vehicles/SliderHandler.hpp"
#include "game/zones/CrateManager.hpp"
#include "game/zones/FillCounter.hpp"

namespace trackbed::game {

namespace {
constexpr std::array<const char*, 3> kCrateTags{"crate1", "crate2", "crate3"};
}

void CrateScript::on_trigger_stay(engine::physics::Collider& other) {
    // The spot removes itself at the end of the frame; a stay of another crate in the same step must
    // not count a second one.
    if (game_object().destroyed()) return;
    const std::array<bool*, 3> flags{&complete1, &complete2, &complete3};
    for (std::size_t i = 0; i < kCrateTags.size(); ++i) {
        if (!zones::Tagged(other, kCrateTags[i]) || *flags[i]) continue;
        if (zones::AddToBar(filler, kStayStep) == 1.0f) {
            *flags[i] = true;
            Fun(other.game_object());
            return;
        }
    }
}

void CrateScript::on_trigger_exit(engine::physics::Collider& other) {
    for (const char* tag : kCrateTags)
        if (zones::Tagged(other, tag)) zones::AddToBar(filler, -zones::kSpotLeaveStep);
}

void CrateScript::Fun(engine::GameObject& crate) {
    // The forks go down to set the crate on its spot, until the player moves them again.
    SliderHandler::Slider7Val = -1.0f;
    zones::TakeLoad(*this, crate, filler);
    if (CrateManager* manager = CrateManager::instance.get())
        manager->ShowText();
    else
        engine::Log::error("CrateScript " + game_object().path() + ": no CrateManager to count the crate");
}

}  // namespace trackbed::game
