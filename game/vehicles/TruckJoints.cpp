/*
 * Turns a slider position into joint motion by giving joints::Drive a threshold, a signed rate for
 * each direction, limits and a callback that turns the part.
 */
#include "game/vehicles/TruckJoints.hpp"

#include "game/vehicles/JointMath.hpp"

namespace trackbed::game::truck {

void DriveBed(const engine::Ref<engine::GameObject>& bed, float slider, float dt) {
    engine::GameObject* b = bed.get();
    if (!b) return;
    // The rates have the opposite signs to the gate's, because raising the bed lowers its pitch:
    // at slider +1 and dt 0.02 the step is -50 * 0.02 = -1 degree.
    joints::Drive(slider, {kThreshold, -kRate, -kThreshold, kRate, kBedLowest, kBedHighest}, dt,
                  [&](float d, float lo, float hi) { joints::PitchWorld(b->transform(), d, lo, hi); });
}

void DriveGate(const engine::Ref<engine::GameObject>& gate, float slider, float min, float max, float dt) {
    engine::GameObject* g = gate.get();
    if (!g) return;
    joints::Drive(slider, {kThreshold, kRate, -kThreshold, -kRate, min, max}, dt,
                  [&](float d, float lo, float hi) { joints::TurnLocalX(g->transform(), d, lo, hi); });
}

}  // namespace trackbed::game::truck
