// A vehicle's spot on the transporter. While the vehicle tagged "car1" or "car2" stands in it, the bar
// rises by 0.004 per physics step (5 s from empty); leaving takes 0.1 off. The first vehicle counted
// stops driving, brings out the second (`SecondCar`) and is counted by the vehicle manager; the second
// completes the mission. Either way the vehicle is untagged and the spot removes itself.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"
#include "engine/physics/vehicle_controller.hpp"
#include "engine/ui/image.hpp"

namespace trackbed::game {

class VehiclePark : public engine::Component {
  public:
    engine::Ref<engine::ui::Image> filler;                       // the spot's bar
    engine::Ref<engine::GameObject> SecondCar;                   // shown once the first vehicle is counted
    engine::Ref<engine::physics::VehicleController> controller;  // switched off then

    static constexpr float kStayStep = 0.004f;

    void on_trigger_stay(engine::physics::Collider& other) override;
    void on_trigger_exit(engine::physics::Collider& other) override;

  private:
    bool complete1 = false, complete2 = false;
};

}  // namespace trackbed::game
