#include "game/register.hpp"

#include "engine/core/layers.hpp"
#include "engine/register_engine.hpp"
#include "game/ads/register.hpp"
#include "game/mission/register.hpp"

namespace trackbed::game {

void register_game_types() {
    engine::register_engine_types();
    engine::register_layer("Radar", 8);
    engine::register_layer("Invisible", 9);
    ads::register_types();
    mission::register_types();
}

}  // namespace trackbed::game
