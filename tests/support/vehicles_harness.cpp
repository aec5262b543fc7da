/*
 * Sets up a running mission without the scene file, and gives vehicle tests key events and signed
 * angles. RunningMission() wires the controller's fields, then starts it; the angle readers pass
 * each Euler component through Signed().
 */
#include "tests/support/vehicles_harness.hpp"

#include "engine/core/world.hpp"
#include "game/mission/GamePlayScript.hpp"

namespace trackbed::testing {

game::GamePlayScript& RunningMission(Sim& sim) {
    engine::World& w = sim.world();
    engine::GameObject* root = w.create_object("GamePlay");
    auto* controller = root->add_component<game::GamePlayScript>();
    // Filled before the first frame, because start() reads the mission there.
    controller->LevelTime.assign(27, 600.0f);
    for (const char* panel : {"TruckControls", "CraneControls", "LifterControls", "DiggerControls"}) {
        engine::GameObject* p = w.create_object(panel, root);
        if (std::string(panel) == "TruckControls") controller->TruckControls = p;
        if (std::string(panel) == "CraneControls") controller->CraneControls = p;
        if (std::string(panel) == "LifterControls") controller->LifterControls = p;
        if (std::string(panel) == "DiggerControls") controller->DiggerControls = p;
    }
    sim.frames(1);  // start(): reads the mission and freezes the scene
    // Called after start() has frozen the scene, so that the mission is running when the
    // controller is returned.
    controller->GameStartFun();
    return *controller;
}

void PressKey(Sim& sim, engine::platform::Key key) {
    sim.world().service<engine::platform::Input>().press(key);
}
void ReleaseKey(Sim& sim, engine::platform::Key key) {
    sim.world().service<engine::platform::Input>().release(key);
}

float Signed(float degrees) {
    float d = engine::wrap_degrees(degrees);
    // Only values above 180 move down a turn: 270 becomes -90, while 180 itself stays 180.
    return d > 180.0f ? d - 360.0f : d;
}

engine::Vec3 LocalAngles(const engine::GameObject& o) {
    const engine::Vec3 e = o.transform().local_euler_angles();
    return {Signed(e.x), Signed(e.y), Signed(e.z)};
}

engine::Vec3 WorldAngles(const engine::GameObject& o) {
    const engine::Vec3 e = o.transform().euler_angles();
    return {Signed(e.x), Signed(e.y), Signed(e.z)};
}

}  // namespace trackbed::testing
