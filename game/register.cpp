/*
 * Fills the type registry in one pass: the engine's own types, then the layer names, then the
 * components of each game area. provide_services and the content loaders in game/session.cpp call
 * it before they load anything, so it runs repeatedly in one process.
 */
#include "game/register.hpp"

#include "engine/core/layers.hpp"
#include "engine/register_engine.hpp"
#include "game/ads/register.hpp"
#include "game/autopilot/register.hpp"
#include "game/freemode/register.hpp"
#include "game/menus/register.hpp"
#include "game/menus/register_garage.hpp"
#include "game/mission/register.hpp"
#include "game/mission/register_radar.hpp"
#include "game/progress/register.hpp"
#include "game/vehicles/register.hpp"
#include "game/zones/register.hpp"

namespace trackbed::game {

void register_game_types() {
    engine::register_engine_types();
    // The two layer numbers must differ, or both names would mean the same layer.
    engine::register_layer("Radar", 8);
    engine::register_layer("Invisible", 9);
    progress::register_types();
    menus::register_types();
    menus::register_garage_types();
    ads::register_types();
    autopilot::register_types();
    mission::register_types();
    mission::register_radar_types();
    vehicles::register_types();
    freemode::register_types();
    zones::register_types();
}

}  // namespace trackbed::game
