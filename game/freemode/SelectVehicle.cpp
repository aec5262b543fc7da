#include "game/freemode/SelectVehicle.hpp"

#include "engine/physics/collider.hpp"
#include "engine/physics/rigid_body.hpp"
#include "game/freemode/FreeModeScript.hpp"
#include "game/progress/Shown.hpp"

namespace trackbed::game {
namespace {

// The tag of the body that entered: the object of its rigid body when the collider moves with one.
bool IsPlayer(engine::physics::Collider& other) {
    const engine::physics::RigidBody* body = other.attached_rigidbody();
    const engine::GameObject& o = body ? body->game_object() : other.game_object();
    return o.compare_tag("Player");
}

}  // namespace

void SelectVehicle::on_trigger_enter(engine::physics::Collider& other) {
    if (!IsPlayer(other)) return;
    SetObjectShown(Dialouge, true);
    // A vehicle offered for nothing reads FREE: "-0" looked like a charge.
    if (auto* t = PriceText.get()) t->text = Price > 0 ? "-" + std::to_string(Price) : "FREE";
    if (auto* t = VehicleNameText.get()) t->text = VehicleName;
    FreeModeScript::VehiclePrice = Price;
    FreeModeScript::Vehicle = Vehicle;
    FreeModeScript::V_Controls = VehicleControls;
}

void SelectVehicle::on_trigger_exit(engine::physics::Collider& other) {
    if (IsPlayer(other)) SetObjectShown(Dialouge, false);
}

}  // namespace trackbed::game
