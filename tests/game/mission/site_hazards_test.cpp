// The living site: coins paid into the stored cash, the checkpoint run's hurdle and end point, workers
// that stop only for the player, props that fall once and vanish. The player's vehicle is a floating
// box body (no gravity) driven straight along +z, so only the code under test decides what happens.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/math.hpp"
#include "engine/core/transform.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/ui/text.hpp"
#include "game/mission/CoinManagerScript.hpp"
#include "game/mission/GamePlayScript.hpp"
#include "game/mission/PropsTrigger.hpp"
#include "game/mission/WorkerWalk.hpp"
#include "game/mission/pointScript.hpp"
#include "game/progress/ProgressKeys.hpp"
#include "tests/support/harness.hpp"
#include "tests/support/mission_harness.hpp"
#include "tests/support/vehicles_harness.hpp"

namespace trackbed {
namespace {

using game::pointScript;

// `extra` objects are placed ahead of the vehicle, which starts at z = 0 and drives towards +z.
std::string Site(const std::string& extra, const std::string& vehicle_tag = "Player") {
    return R"({"objects": [
      {"name": "Counter", "components": [{"type": "AudioSource", "play_on_awake": false},
                                         {"type": "CoinManagerScript", "coinText": "/CoinText",
                                          "audioSource": "/Counter", "coinSound": "clip:coin"}]},
      {"name": "CoinText", "components": [{"type": "Text", "text": ""}]},
      {"name": "LoseAudioEffect", "components": [{"type": "AudioSource", "clip": "clip:hurdle_hit",
                                                  "play_on_awake": false}]},
      {"name": "Truck", "tag": ")" +
           vehicle_tag + R"(", "position": [0, 1, 0],
       "components": [{"type": "RigidBody", "mass": 1000, "use_gravity": false},
                      {"type": "CoinScript"}, {"type": "PropsTrigger"}, {"type": "pointScript"}],
       "children": [{"name": "Body", "components": [{"type": "Collider", "size": [2, 1, 3]}]}]}
      )" + (extra.empty() ? "" : ", " + extra) +
           "]}";
}

const char* kCoin = R"({"name": "Coin", "tag": "coin", "position": [0, 1, 8],
   "components": [{"type": "Collider", "size": [1, 1, 1], "is_trigger": true}],
   "children": [{"name": "Sparkle", "active": false}, {"name": "Face", "components": [
                 {"type": "Shape", "kind": "cylinder", "size": [1, 0.1, 1], "color": "#ffd21f"}]}]})";

void Load(testing::Sim& sim, const std::string& scene, bool with_mission = false) {
    sim.use_fixture({"Site"}, {{"Site", scene}}, {}, false);
    if (with_mission) testing::RunningMission(sim);
    sim.world().load_scene_now("Site", engine::LoadMode::Additive);
    sim.frames(1);
}

// Drives the vehicle at `speed` m/s along +z for `seconds` of game time (one frame at least).
void Drive(testing::Sim& sim, float speed, double seconds, const char* path = "/Truck") {
    auto* body = sim.object(path).get_component<engine::physics::RigidBody>();
    for (double t = 0; t == 0 || t < seconds; t += sim.frame_seconds) {
        body->set_velocity({0, 0, speed});
        sim.frames(1);
    }
}

std::string CoinText(testing::Sim& sim) {
    return sim.object("/CoinText").get_component<engine::ui::Text>()->text;
}

TEST(Coins, ACoinDrivenThroughPaysOneIntoTheStoredCashOnce) {
    testing::Sim sim;
    sim.prefs().set_int(game::ProgressKeys::Cash, 120);
    Load(sim, Site(kCoin));
    EXPECT_EQ(CoinText(sim), "120");
    engine::GameObject& coin = sim.object("/Coin");

    Drive(sim, 10.0f, 0.9);  // through the coin and out the other side
    EXPECT_EQ(sim.prefs().get_int(game::ProgressKeys::Cash, 0), 121);
    EXPECT_EQ(CoinText(sim), "121");
    EXPECT_EQ(game::CoinManagerScript::cointCount, 121);
    EXPECT_TRUE(sim.object("/Coin/Sparkle").active_self()) << "the pick-up effect shows";
    EXPECT_FALSE(sim.object("/Coin/Face").active_self()) << "the coin itself is gone from view";
    EXPECT_FALSE(coin.get_component<engine::physics::Collider>()->enabled());

    Drive(sim, -10.0f, 0.9);  // back through where it was: nothing more
    EXPECT_EQ(sim.prefs().get_int(game::ProgressKeys::Cash, 0), 121);
    sim.seconds(0.5);
    EXPECT_EQ(sim.find("/Coin"), nullptr) << "removed a second after the pick-up";
}

TEST(Coins, ABodyWithoutCoinScriptCollectsNothing) {
    testing::Sim sim;
    sim.prefs().set_int(game::ProgressKeys::Cash, 7);
    Load(sim, Site(std::string(kCoin) + R"(, {"name": "Barrow", "position": [3, 1, 0],
       "components": [{"type": "RigidBody", "use_gravity": false}],
       "children": [{"name": "Body", "components": [{"type": "Collider", "size": [1, 1, 1]}]}]})"));
    sim.object("/Coin").transform().set_position({3, 1, 8});  // on the barrow's line, not the truck's
    Drive(sim, 10.0f, 1.2, "/Barrow");
    EXPECT_EQ(sim.prefs().get_int(game::ProgressKeys::Cash, 0), 7);
    EXPECT_TRUE(sim.object("/Coin/Face").active_self());
}

TEST(Coins, TheMissionsTruckCollectsASiteCoinOntoTheHudsCash) {
    testing::MissionSim sim;
    sim.prefs().set_int(game::ProgressKeys::Cash, 40);
    sim.start_mission(1, 1);
    EXPECT_EQ(sim.text(testing::gameplay::kCash), "40");
    // The truck is set down just short of the first haul-road coin and rolls into it.
    engine::GameObject* coin = sim.find("/Env/site_coins/Coin0");
    ASSERT_NE(coin, nullptr);
    engine::GameObject& truck = sim.object("/Missions/Mission01/TruckStage/Truck");
    truck.transform().set_position(coin->transform().position() + engine::Vec3(0, 0.2f, -6));
    truck.transform().set_euler_angles({0, 0, 0});
    auto* body = truck.get_component<engine::physics::RigidBody>();
    for (int i = 0; i < 90 && sim.prefs().get_int(game::ProgressKeys::Cash, 0) == 40; ++i) {
        body->set_velocity({0, body->velocity().y, 6});
        sim.frames(1);
    }
    EXPECT_EQ(sim.prefs().get_int(game::ProgressKeys::Cash, 0), 41);
    EXPECT_EQ(sim.text(testing::gameplay::kCash), "41") << "counted on the HUD's cash";
    EXPECT_FALSE(sim.shown("/Env/site_coins/CoinCounter/Panel"))
        << "the counter's own panel stays off in a mission";
}

// A hurdle across the lane at z = 8 and the finish arch just past it.
const char* kRun = R"({"name": "Hurdle", "tag": "hurdle", "position": [0, 1, 8],
   "components": [{"type": "Collider", "size": [6, 1, 0.4]}]},
  {"name": "Arch", "tag": "Finish", "position": [0, 1, 14],
   "components": [{"type": "Collider", "size": [6, 4, 1], "is_trigger": true}]})";

TEST(CheckpointRun, AHurdleStopsTheMissionClockWithoutADialogAndALaterFinishDoesNothing) {
    testing::Sim sim;
    Load(sim, Site(kRun), true);
    game::GamePlayScript& mission = *game::GamePlayScript::instance.get();
    Drive(sim, 8.0f, 1.2);
    ASSERT_TRUE(pointScript::over) << "the hurdle was hit";
    EXPECT_TRUE(game::GamePlayScript::GameComplete);
    const float left = game::GamePlayScript::currentTime;

    // Through (or past) the arch and on: the run has already ended.
    sim.object("/Truck").transform().set_position({0, 1, 14});
    sim.seconds(5);
    EXPECT_FLOAT_EQ(game::GamePlayScript::currentTime, left) << "the countdown stays stopped";
    EXPECT_FALSE(sim.logged("Show Game Over refused: the mission has already failed"));
    EXPECT_FALSE(mission.is_invoking()) << "no result dialog is on its way";

    // Once the run is cleared, the end point fails the mission.
    sim.world().call(*sim.object("/Truck").get_component<pointScript>(), "GameOverCall");
    EXPECT_FALSE(pointScript::over);
}

TEST(CheckpointRun, TheEndPointFailsTheMissionOnceAndOKClickEndsTheRun) {
    testing::Sim sim;
    Load(sim, Site(kRun), true);
    game::GamePlayScript& mission = *game::GamePlayScript::instance.get();
    sim.object("/Hurdle").set_active(false);
    Drive(sim, 8.0f, 2.0);
    EXPECT_TRUE(pointScript::over);
    EXPECT_EQ(pointScript::lastEnd, pointScript::End::Finish);
    EXPECT_TRUE(mission.is_invoking("ShowAdGameOver")) << "the failed banner and its dialog follow";

    // OK_Click ends a run before it starts: neither end point nor hurdle counts afterwards.
    testing::Sim again;
    Load(again, Site(kRun), true);
    game::GamePlayScript::instance.get()->OK_Click();
    Drive(again, 8.0f, 2.0);
    EXPECT_FALSE(game::GamePlayScript::instance.get()->is_invoking("ShowAdGameOver"));
}

// The run's own banner on the real template: the start gate starts a run and clears the last one's end.
TEST(CheckpointRun, TheRunsBannerShowsAHurdleHitAndAFinishedRunAfterARestart) {
    testing::Sim sim;
    sim.use_content();
    sim.world().instantiate_template("checkpoint_run");
    engine::GameObject* car = sim.world().create_object("Car");
    car->set_tag("Player");
    auto* body = car->add_component<engine::physics::RigidBody>();
    body->use_gravity = false;
    car->add_component<engine::physics::Collider>()->size = {2, 1, 3};
    car->add_component<game::pointScript>();
    auto banner = [&] {
        return sim.object("/CheckpointRun/RunCanvas/Banner/Text").get_component<engine::ui::Text>()->text;
    };
    // The lane runs east from the start gate at (-250, -40); the first hurdle stands on its north half.
    auto drive_east = [&](float z, double seconds) {
        car->transform().set_position({-258, 1, z});
        car->transform().set_euler_angles({0, 90, 0});
        sim.frames(1);
        for (double t = 0; t < seconds; t += sim.frame_seconds) {
            body->set_velocity({12, 0, 0});
            sim.frames(1);
        }
    };
    drive_east(-37, 1.0);
    EXPECT_TRUE(sim.object("/CheckpointRun/RunCanvas/Banner").active_self());
    EXPECT_EQ(banner(), "GO! THROUGH THE ARCH, CLEAR OF THE HURDLES");
    drive_east(-37, 3.0);
    EXPECT_EQ(banner(), "HURDLE HIT! DRIVE BACK TO THE START GATE");

    for (const char* h : {"Hurdle0", "Hurdle1", "Hurdle2", "Hurdle3"})
        sim.object(std::string("/CheckpointRun/") + h).set_active(false);
    drive_east(-40, 10.0);  // 120 m: through the arch at 105 m
    EXPECT_EQ(banner().rfind("RUN COMPLETE IN ", 0), 0u) << banner();
    EXPECT_EQ(pointScript::lastEnd, pointScript::End::Finish);
}

// A worker walking across the lane at z, from x = -6 to x = 6.
std::string Worker(const std::string& name, float z, float pause_seconds = 0) {
    return R"({"name": ")" + name + R"(", "position": [-6, 1, )" + std::to_string(z) + R"(],
      "components": [{"type": "Collider", "size": [0.8, 1.8, 0.8]}, {"type": "CharacterScript"},
                     {"type": "WorkerWalk", "Points": [[-6, 1, )" +
           std::to_string(z) + R"(], [6, 1, )" + std::to_string(z) + R"(]], "Speed": 1.2, "PauseSeconds": )" +
           std::to_string(pause_seconds) + R"(, "Limbs": [")" + "/" + name + R"(/Leg", ")" + "/" + name +
           R"(/Arm"]}],
      "children": [{"name": "Leg"}, {"name": "Arm"}]})";
}

TEST(Workers, APlayerHitStopsTheWorkerForGoodOtherBumpsLetItWalkOn) {
    struct Case {
        const char* vehicle_tag;
        bool stops;
    };
    for (const Case c : {Case{"Player", true}, Case{"Untagged", false}}) {
        testing::Sim sim;
        Load(sim, Site(Worker("Worker", 5.0f), c.vehicle_tag));
        sim.seconds(5);  // the worker is at about x = 0, in the lane
        ASSERT_NEAR(sim.object("/Worker").transform().position().x, 0.0f, 0.6f) << c.vehicle_tag;
        Drive(sim, 6.0f, 2.0);
        engine::GameObject& worker = sim.object("/Worker");
        auto* walk = worker.get_component<game::WorkerWalk>();
        EXPECT_EQ(!walk->enabled(), c.stops) << c.vehicle_tag;
        EXPECT_EQ(!worker.get_component<engine::physics::Collider>()->enabled(), c.stops) << c.vehicle_tag;
        const float x = worker.transform().position().x;
        sim.seconds(2);
        const float moved = worker.transform().position().x - x;
        if (c.stops) {
            EXPECT_FLOAT_EQ(moved, 0.0f) << "a stopped worker stands where it was hit";
            EXPECT_NEAR(sim.object("/Worker/Leg").transform().local_euler_angles().x, 0.0f, 1e-3f);
        } else {
            EXPECT_GT(moved, 2.0f) << "the worker resumes its walk after the bump";
        }
    }
}

TEST(Workers, AWorkerTurnsBackAtTheEndOfItsRoute) {
    testing::Sim sim;
    Load(sim, Site(Worker("Worker", 40.0f)));
    sim.seconds(10);  // 12 m at 1.2 m/s: at the far end, turning back
    EXPECT_NEAR(sim.object("/Worker").transform().position().x, 6.0f, 0.1f);
    sim.seconds(5);
    EXPECT_NEAR(sim.object("/Worker").transform().position().x, 0.0f, 0.6f);
}

// Resting at the end of its route the worker stands with its limbs at rest every frame, also when
// something else turned one meanwhile; walking on, it swings them again.
TEST(Workers, AWorkerRestingAtTheEndStandsWithItsLimbsAtRest) {
    testing::Sim sim;
    Load(sim, Site(Worker("Worker", 40.0f, 3.0f)));
    engine::Transform& leg = sim.object("/Worker/Leg").transform();
    engine::Transform& arm = sim.object("/Worker/Arm").transform();
    sim.seconds(10.5);  // 12 m at 1.2 m/s: resting at the far end
    ASSERT_NEAR(sim.object("/Worker").transform().position().x, 6.0f, 0.1f);
    const engine::Quat rest = engine::quat_from_euler({0, 0, 0});
    EXPECT_NEAR(glm::dot(leg.local_rotation(), rest), 1.0f, 1e-6f);
    EXPECT_NEAR(glm::dot(arm.local_rotation(), rest), 1.0f, 1e-6f);
    leg.set_local_euler_angles({20, 0, 0});
    arm.set_local_euler_angles({-15, 0, 0});
    sim.frames(1);
    EXPECT_NEAR(leg.local_euler_angles().x, 0.0f, 1e-4f) << "a turned leg is put back at rest";
    EXPECT_NEAR(glm::dot(arm.local_rotation(), rest), 1.0f, 1e-6f) << "and a turned arm";
    sim.seconds(3.0);  // walking back
    EXPECT_GT(std::abs(glm::dot(leg.local_rotation(), rest)), 0.0f);
    EXPECT_LT(std::abs(glm::dot(leg.local_rotation(), rest)), 0.9999f) << "walking, it swings its legs";
}

const char* kCone = R"({"name": "Cone", "tag": "Props", "position": [0, 0.5, 8],
   "components": [{"type": "Collider", "size": [0.6, 0.8, 0.6]},
                  {"type": "Collider", "size": [1.4, 1.2, 1.4], "is_trigger": true}]},
  {"name": "Ground", "position": [0, -0.5, 0], "components": [{"type": "Collider", "size": [200, 1, 200]}]})";

TEST(Props, AConeFallsOnceAndVanishesFiveSecondsLater) {
    testing::Sim sim;
    Load(sim, Site(kCone));
    engine::GameObject* cone = sim.find("/Cone");
    double touched = 0;  // game seconds since the truck first reached the cone
    for (int frame = 0; frame < 120 && !cone->get_component<engine::physics::RigidBody>(); ++frame)
        Drive(sim, 6.0f, 0.0);
    ASSERT_NE(cone->get_component<engine::physics::RigidBody>(), nullptr)
        << "the truck never reached the cone";
    Drive(sim, 6.0f, 0.6);   // on through it
    Drive(sim, -6.0f, 1.6);  // and back over where it fell
    touched += 2.2;
    EXPECT_EQ(cone->get_components<engine::physics::RigidBody>().size(), 1u)
        << "one body, however many contacts";
    EXPECT_EQ(sim.object("/Truck").get_component<game::PropsTrigger>()->falling(), 1u);
    EXPECT_GT(glm::distance(cone->transform().position(), engine::Vec3(0, 0.5f, 8)), 0.5f) << "knocked away";
    sim.seconds(4.8 - touched);
    ASSERT_NE(sim.find("/Cone"), nullptr) << "still there 4.8 s after the touch";
    sim.seconds(0.3);
    EXPECT_EQ(sim.find("/Cone"), nullptr);
}

TEST(Props, APropOfAnotherTagIsUntouched) {
    testing::Sim sim;
    std::string scene = Site(kCone);
    scene.replace(scene.find("\"Props\""), 7, "\"Crate\"");
    Load(sim, scene);
    Drive(sim, 6.0f, 1.6);
    EXPECT_EQ(sim.object("/Cone").get_component<engine::physics::RigidBody>(), nullptr);
}

TEST(ChildCollision, APartsCollisionIsLoggedByItsParent) {
    testing::Sim sim;
    Load(sim, Site(R"({"name": "Rig", "components": [{"type": "ParentScript"}]},
      {"name": "Post", "position": [0, 1, 6], "components": [{"type": "Collider", "size": [1, 1, 1]},
                                                              {"type": "ChildScript", "parentScript": "/Rig"}]})"));
    Drive(sim, 6.0f, 1.2);
    EXPECT_TRUE(sim.logged("child collided"));
}

}  // namespace
}  // namespace trackbed
