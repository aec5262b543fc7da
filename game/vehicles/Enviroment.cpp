/*
 * Makes one copy of the surroundings template at start, if one is set.
 */
#include "game/vehicles/Enviroment.hpp"

#include "engine/core/world.hpp"

namespace trackbed::game {

void Enviroment::start() {
    if (Enviromentprefabs) world().instantiate_template(Enviromentprefabs.name);
}

}  // namespace trackbed::game
