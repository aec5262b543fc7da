/*
 * Each component is entered in the reflection registry under a string name, with the listed fields
 * and operations reachable by name as well. RadarScript also keeps static members, so it hands the
 * engine a callback that clears them; the other three types register no such callback.
 */
#include "game/mission/register_radar.hpp"

#include "engine/core/process_state.hpp"
#include "engine/reflect/registry.hpp"
#include "game/mission/MissionGuide.hpp"
#include "game/mission/RadarLens.hpp"
#include "game/mission/RadarObjectScript.hpp"
#include "game/mission/RadarScript.hpp"

namespace trackbed::game::mission {

void register_radar_types() {
    auto& registry = engine::reflect::Registry::instance();
    registry.add<RadarScript>("RadarScript")
        .field("radarPrefab", &RadarScript::radarPrefab)
        .field("switchDistance", &RadarScript::switchDistance)
        .field("Arrow", &RadarScript::Arrow)
        .op("creatRadarObjects", &RadarScript::creatRadarObjects)
        .op("ChangeTrackedObjects", &RadarScript::ChangeTrackedObjects);
    // These statics belong to the class and outlive any one radar, so without the reset they would
    // keep referring to objects of an earlier run. A new static in RadarScript needs a line here.
    engine::register_process_state("RadarScript", [] {
        RadarScript::trackedObjects = nullptr;
        RadarScript::helpTransform = nullptr;
        RadarScript::newobj = nullptr;
        RadarScript::instance = nullptr;
    });

    registry.add<RadarObjectScript>("RadarObjectScript")
        .field("helpTrans", &RadarObjectScript::helpTrans)
        .field("newobj", &RadarObjectScript::newobj)
        .field("targetObjs", &RadarObjectScript::targetObjs);

    registry.add<RadarLens>("RadarLens");

    registry.add<MissionGuide>("MissionGuide")
        .field("steps", &MissionGuide::steps)
        .field("stepText", &MissionGuide::stepText)
        .field("marker", &MissionGuide::marker)
        .field("pointer", &MissionGuide::pointer)
        .field("filler", &MissionGuide::filler)
        .field("pointerArea", &MissionGuide::pointerArea);
}

}  // namespace trackbed::game::mission
