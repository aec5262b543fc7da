/*
 * The parking steps hold no state of their own: the bar's fill and the caller's `inside` flag
 * carry everything from one call to the next. StepBar moves the fill by that flag, FullInZone sets
 * the flag and reports a full bar, Settle then parks the vehicle, and Leave clears the flag.
 */
#include "game/vehicles/ParkingBar.hpp"

#include "engine/physics/collider.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/physics/vehicle_controller.hpp"

namespace trackbed::game::parking {

void StepBar(const engine::Ref<engine::ui::Image>& bar, bool inside, float dt) {
    if (auto* b = bar.get()) b->set_fill_amount(b->fill_amount() + (inside ? kRate : -kRate) * dt);
}

bool IsFull(const engine::Ref<engine::ui::Image>& bar) {
    const auto* b = bar.get();
    // The exact comparison works because the bar clamps: at 0.999 a 0.02 s step adds 0.002 and
    // lands on 1, not 1.001.
    return b && b->fill_amount() == 1.0f;
}

void Empty(const engine::Ref<engine::ui::Image>& bar) {
    if (auto* b = bar.get()) b->set_fill_amount(0.0f);
}

bool IsParkZone(const engine::physics::Collider& zone) {
    return zone.game_object().compare_tag(kTag);
}

void MoveOnto(engine::GameObject& vehicle, const engine::physics::Collider& zone) {
    const engine::Transform& spot = zone.game_object().transform();
    vehicle.transform().set_position(spot.position());
    vehicle.transform().set_rotation(spot.rotation());
}

void Freeze(engine::GameObject& vehicle) {
    if (auto* body = vehicle.get_component<engine::physics::RigidBody>()) body->set_kinematic(true);
}

void SwitchOff(engine::physics::Collider& zone) {
    zone.game_object().set_active(false);
}

bool FullInZone(const engine::physics::Collider& zone, bool& inside,
                const engine::Ref<engine::ui::Image>& bar) {
    // False means either a foreign trigger, with `inside` untouched, or a bar still filling, with
    // `inside` set.
    if (!IsParkZone(zone)) return false;
    inside = true;
    return IsFull(bar);
}

void Settle(engine::GameObject& vehicle, engine::physics::Collider& zone) {
    MoveOnto(vehicle, zone);
    Freeze(vehicle);
    SwitchOff(zone);
}

void Leave(const engine::physics::Collider& zone, bool& inside) {
    if (IsParkZone(zone)) inside = false;
}

void StopDriving(engine::GameObject& vehicle) {
    if (auto* controller = vehicle.get_component<engine::physics::VehicleController>())
        controller->set_switched_on(false);
}

}  // namespace trackbed::game::parking
