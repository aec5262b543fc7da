// Two references the garage has always carried for the current and the chosen car; nothing sets or
// reads them.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"

namespace trackbed::game {

class VehicleManager : public engine::Component {
  public:
    static engine::Ref<engine::GameObject> CurrentSelected;
    static engine::Ref<engine::GameObject> SelectedCar;
};

}  // namespace trackbed::game
