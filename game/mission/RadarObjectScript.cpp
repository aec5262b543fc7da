#include "game/mission/RadarObjectScript.hpp"

#include "game/mission/RadarScript.hpp"
#include "game/mission/SceneSwitches.hpp"

namespace trackbed::game {

void RadarObjectScript::start() {
    RadarScript::helpTransform = helpTrans;
    RadarScript::newobj = newobj;
    RadarScript::trackedObjects = targetObjs;
    // Mode 2 hides the radar before it wakes, so it never publishes itself: the target still shows.
    if (auto* radar = RadarScript::instance.get()) radar->creatRadarObjects();
    SetShown(targetObjs, true);
}

}  // namespace trackbed::game
