/*
 * Gives the two static references the single definition that the header only declares.
 */
#include "game/menus/VehicleManager.hpp"

namespace trackbed::game {

engine::Ref<engine::GameObject> VehicleManager::CurrentSelected;
engine::Ref<engine::GameObject> VehicleManager::SelectedCar;

}  // namespace trackbed::game
