// The mission radar: follows the radar centre point on the player's vehicle, shows the vehicle's
// heading with `Arrow`, and for the current target keeps two markers: one at the target (on the layer
// "Radar" while the target is within `switchDistance`) and one on the circle of that radius in the
// target's direction (on "Radar" once the target is farther). The other marker of the pair sits on
// "Invisible", which the radar camera does not draw.
#pragma once

#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"
#include "engine/physics/vehicle_controller.hpp"
#include "engine/reflect/field_codec.hpp"

namespace trackbed::game {

class RadarScript : public engine::Component {
  public:
    static engine::Ref<engine::GameObject> trackedObjects;  // the current target
    engine::reflect::TemplateRef radarPrefab;               // the marker, for both kinds
    float switchDistance = 40.0f;                           // radius of the radar circle, metres
    engine::Ref<engine::GameObject> Arrow;                  // the heading indicator
    static engine::Ref<engine::GameObject> helpTransform;   // the radar centre; its parent gives the heading
    static engine::Ref<engine::GameObject> newobj;          // recorded from the target's script; unread
    static engine::Ref<RadarScript> instance;               // set when the object is created

    void awake() override;
    // Follows the centre, turns the arrow, and swaps each marker pair between the two layers.
    void update() override;

    // Starts fresh lists with one marker and one border marker at the target (earlier markers are left
    // where they are).
    void creatRadarObjects();
    // Removes the current target's markers; the target itself stays recorded until the next one.
    void ChangeTrackedObjects();

    // The markers now in the lists (tests and tools).
    const std::vector<engine::Ref<engine::GameObject>>& Markers() const { return radarObjecs; }
    const std::vector<engine::Ref<engine::GameObject>>& BorderMarkers() const { return borderObjects; }

  private:
    std::vector<engine::Ref<engine::GameObject>> radarObjecs;
    std::vector<engine::Ref<engine::GameObject>> borderObjects;
    engine::Ref<engine::physics::VehicleController> currentVehicle;  // kept for the scene; unused
};

}  // namespace trackbed::game
