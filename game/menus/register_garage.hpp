// Registers the garage (vehicle selection, property bars, the turning stand) and the reward store.
#pragma once

namespace trackbed::game::menus {
void register_garage_types();
}
