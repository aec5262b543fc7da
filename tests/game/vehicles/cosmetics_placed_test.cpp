// The cosmetic components where the vehicles and the site carry them: the digger's track belts and the
// road roller's drive chains scroll with speed, the concrete machine's chute belt runs all the time, a
// vehicle raises dust over free roam's sand pit and stops at its edge, and the site's surroundings beyond
// the fence are made by its Enviroment component.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/platform/input.hpp"
#include "engine/render/shape.hpp"
#include "game/freemode/GamePlayScriptFreeMode.hpp"
#include "game/progress/ProgressKeys.hpp"
#include "tests/game/menus/menu_sim.hpp"

namespace trackbed::testing {
namespace {

float Scroll(engine::GameObject& part) {
    const auto* shape = part.get_component<engine::render::Shape>();
    return shape ? shape->texture_offset.x : -999.0f;
}

engine::GameObject& Driven(MenuSim& sim, int selected) {
    sim.prefs().set_int(game::ProgressKeys::SelectedVehicle, selected);
    sim.load_scene("FreeMode");
    sim.frames(2);
    engine::GameObject* v = game::GamePlayScriptFreeMode::instance->CreatedVehicle();
    if (!v) throw std::runtime_error("no vehicle created");
    return *v;
}

TEST(VehicleCosmetics, TracksAndChainsStandStillAtRestAndScrollWhileDriving) {
    struct Case {
        int selected;
        const char* part;
    };
    for (const Case c : {Case{3, "TrackL"}, Case{3, "TrackR"}, Case{5, "ChainL"}}) {
        SCOPED_TRACE(c.part);
        MenuSim sim;
        engine::GameObject& vehicle = Driven(sim, c.selected);
        engine::GameObject& part = sim.object(vehicle.path() + "/" + c.part);
        sim.seconds(1);
        EXPECT_LT(std::abs(Scroll(part)), 0.02f) << "standing still (settling on its wheels)";
        auto& input = sim.world().service<engine::platform::Input>();
        input.press(engine::platform::Key::W);
        sim.seconds(3);
        input.release(engine::platform::Key::W);
        EXPECT_GT(std::abs(Scroll(part)), 0.1f) << "driving";
    }
}

TEST(VehicleCosmetics, TheConcreteMachinesBeltRunsAtItsRate) {
    MenuSim sim;
    sim.load_scene("FreeMode");
    engine::GameObject* mixer = sim.world().instantiate_template("vehicle_concrete_machine");
    sim.seconds(2);
    const float t = static_cast<float>(sim.world().time().time);
    EXPECT_NEAR(Scroll(sim.object(mixer->path() + "/Chute/Belt")), t * 0.5f, 0.02f);
}

TEST(VehicleCosmetics, DustRisesOverTheSandPitAndStopsAtItsEdge) {
    MenuSim sim;
    engine::GameObject& truck = Driven(sim, 0);
    engine::GameObject& dust = sim.object(truck.path() + "/Dust");
    EXPECT_FALSE(dust.active_self());
    sim.put_down(truck, 245, 0.3f, 52);  // the sand pit's middle
    EXPECT_TRUE(dust.active_self());
    sim.put_down(truck, 245 + 30.75f, 0.3f, 52);  // its east edge, on the way out
    EXPECT_FALSE(dust.active_self());
}

// The surroundings beyond the fence are made by the site's Enviroment component when the site starts.
TEST(SiteSurroundings, ComeFromTheSitesEnviromentInFreeRoamAndMissions) {
    for (const char* scene : {"FreeMode", "GamePlay"}) {
        SCOPED_TRACE(scene);
        MenuSim sim;
        sim.load_scene(scene);
        EXPECT_EQ(sim.find("/SiteSurroundings"), nullptr) << "made when the site starts";
        sim.frames(2);
        ASSERT_NE(sim.find("/SiteSurroundings"), nullptr);
        EXPECT_NE(sim.find("/SiteSurroundings/Clump0"), nullptr);
    }
}

}  // namespace
}  // namespace trackbed::testing
