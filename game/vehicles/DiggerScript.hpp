// The career digger: the boom (its pitch in the world, slider 8) and the bucket (local x, slider 9), and
// a parking task that only parks the digger on its spot; the mission goes on.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"
#include "engine/ui/image.hpp"

namespace trackbed::game {

class DiggerScript : public engine::Component {
  public:
    engine::Ref<engine::GameObject> truckBackSide;  // the boom: world pitch within -50..20
    engine::Ref<engine::GameObject> TruckGate;      // the bucket: local x within min..max
    engine::Ref<engine::ui::Image> filler;          // the parking bar
    float min = -60.0f;                             // bucket range, degrees after unwrapping
    float max = 40.0f;
    engine::Ref<engine::GameObject> sandParticles;  // kept for the scene; not used here
    static engine::Ref<DiggerScript> instance;      // the last started digger

    static constexpr float kRate = 50.0f;  // degrees per game second, boom and bucket

    void start() override;
    // The parking bar, then the boom's two tests, then the bucket's.
    void update() override;
    // Inside a "park" zone: marks it; with the bar at exactly 1 parks the digger there (and nothing more).
    void on_trigger_stay(engine::physics::Collider& other) override;
    void on_trigger_exit(engine::physics::Collider& other) override;

    // The boom's two tests (world pitch within -50..boom_highest), then the bucket's (local x within
    // min..max); any slider value other than exactly 0 moves its part at full speed. Shared with the
    // free-mode digger, whose boom stops at 0 instead of 20.
    static void DriveJoints(const engine::Ref<engine::GameObject>& boom,
                            const engine::Ref<engine::GameObject>& bucket, float boom_highest, float min,
                            float max, float dt);

  private:
    bool ispark = false;
};

}  // namespace trackbed::game
