// What a running clock must never hide: with the game running (time scale above 0) no dialog, card or
// toast is drawn over the timer, the task bar or the cash, at 16:9, 4:3 and 21:9. A row that opens
// something over them must stop the game instead (the pause dialog, the key list). Add a row to kRows
// for every dialog, card or toast that can show while a mission or free roam runs.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/draw_list.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/screen.hpp"
#include "engine/ui/text.hpp"
#include "game/menus/MessageCard.hpp"
#include "tests/game/menus/menu_sim.hpp"
#include "tests/support/harness.hpp"
#include "tests/support/mission_harness.hpp"

namespace trackbed::testing {
namespace {

using engine::GameObject;
using engine::ui::Rect;

// What the player keeps an eye on, per scene.
std::vector<std::string> Watched(const std::string& scene) {
    if (scene == "GamePlay")
        return {"/Canvas/HUD/TimerPanel", "/Canvas/HUD/TaskBar", "/Canvas/HUD/CashPanel"};
    return {"/Canvas/HUD/TimerPanel", "/Canvas/HUD/CashPanel"};
}

void Shown(Sim& sim, const std::string& path) {
    sim.object(path).set_active(true);
}

void SetText(Sim& sim, const std::string& path, const std::string& text) {
    if (auto* t = sim.object(path).get_component<engine::ui::Text>()) t->text = text;
}

enum class Expect {
    Clear,   // shows while the game runs and leaves the watched elements in view
    Pauses,  // covers what it likes, but the game stands still while it shows
};

struct Row {
    const char* scene;  // "GamePlay" (mission 1 running) or "FreeMode" (driving)
    const char* what;
    std::function<void(Sim&)> open;
    Expect expect = Expect::Clear;
};

const Row kRows[] = {
    {"FreeMode", "the vehicle offer (TAKE THE WHEEL)", [](Sim& s) { Shown(s, "/DialogCanvas/Offer"); }},
    {"FreeMode", "the no-cash notice", [](Sim& s) { Shown(s, "/DialogCanvas/NoCash"); }},
    {"FreeMode", "the no-video notice", [](Sim& s) { Shown(s, "/DialogCanvas/NoVideo"); }},
    {"FreeMode", "the checkpoint run's toast (HURDLE HIT)",
     [](Sim& s) {
         Shown(s, "/CheckpointRun/RunCanvas/Banner");
         SetText(s, "/CheckpointRun/RunCanvas/Banner/Text", "HURDLE HIT! DRIVE BACK TO THE START GATE");
     }},
    {"FreeMode", "a message card",
     [](Sim& s) {
         game::MessageCard::Show(s.world(), "A message", {{"YES", {}}, {"NO", {}}});
     }},
    {"FreeMode", "the key list (F1)", [](Sim& s) { s.tap(engine::platform::Key::F1); }, Expect::Pauses},
    {"FreeMode", "the pause dialog", [](Sim& s) { s.tap(engine::platform::Key::Escape); }, Expect::Pauses},
    {"GamePlay", "the no-cash notice", [](Sim& s) { Shown(s, gameplay::kNoCash); }},
    {"GamePlay", "the no-video notice", [](Sim& s) { Shown(s, "/DialogCanvas/NoVideo"); }},
    {"GamePlay", "the mission's message line",
     [](Sim& s) { SetText(s, gameplay::kMessage, "PARK THE TRUCK ON THE YELLOW MARK"); }},
    {"GamePlay", "the last minute's offer of more time", [](Sim& s) { Shown(s, gameplay::kTimeUp); }},
    {"GamePlay", "a message card",
     [](Sim& s) {
         game::MessageCard::Show(s.world(), "A message", {{"YES", {}}, {"NO", {}}});
     }},
    {"GamePlay", "a vehicle's controls card (the guide's, over the paused game)",
     [](Sim& s) {
         game::MessageCard::Show(s.world(), "DUMP TRUCK: W / S drive and brake, A / D steer",
                                 {{"GOT IT", {}}}, true);
     },
     Expect::Pauses},
    {"GamePlay", "the guide's arrow (the step's target behind the truck)",
     [](Sim& s) {
         const auto& truck = s.object("/Missions/Mission01/TruckStage/Truck").transform();
         s.object("/Missions/Mission01/TruckStage/TruckSpot")
             .transform()
             .set_position(truck.position() - 40.0f * truck.forward());
     }},
    {"GamePlay", "the key list (F1)", [](Sim& s) { s.tap(engine::platform::Key::F1); }, Expect::Pauses},
    {"GamePlay", "the pause dialog", [](Sim& s) { s.tap(engine::platform::Key::Escape); }, Expect::Pauses},
};

struct Window {
    const char* name;
    float width, height;
};
const Window kWindows[] = {{"16x9", 1280, 720}, {"4x3", 1024, 768}, {"21x9", 2560, 1080}};

bool Within(const GameObject& o, const GameObject& ancestor) {
    for (const engine::Transform* t = &o.transform(); t; t = t->parent())
        if (&t->game_object() == &ancestor) return true;
    return false;
}

// Draws something a player would see over what lies below: a text, or an image that is not a light
// veil over the whole screen (a veil lighter than half leaves what is under it readable).
bool Hides(const GameObject& o, const Rect& drawn) {
    if (const auto* t = o.get_component<engine::ui::Text>(); t && !t->text.empty()) return true;
    const auto* i = o.get_component<engine::ui::Image>();
    if (!i || !i->enabled() || i->color.a <= 0.0f) return false;
    const bool whole_screen =
        drawn.width >= engine::ui::kReferenceWidth && drawn.height >= engine::ui::kReferenceHeight;
    return !(whole_screen && i->color.a <= 0.5f);
}

std::unique_ptr<Sim> Running(const std::string& scene) {
    if (scene == "GamePlay") {
        auto sim = std::make_unique<MissionSim>();
        sim->start_mission(1, 1);
        sim->seconds(1);
        return sim;
    }
    // A player who has met every vehicle: no controls card stands over free roam's HUD.
    auto sim = std::make_unique<MenuSim>();
    sim->load_scene(scene);
    sim->seconds(1);
    return sim;
}

class HudClear : public ::testing::TestWithParam<std::tuple<std::size_t, Window>> {};

TEST_P(HudClear, NothingHidesTheTimerTaskBarOrCashWhileTheClockRuns) {
    const Row& row = kRows[std::get<0>(GetParam())];
    const Window window = std::get<1>(GetParam());
    SCOPED_TRACE(std::string(row.scene) + ": " + row.what + " at " + window.name);
    auto sim = Running(row.scene);
    sim->world().provide(std::make_unique<engine::ui::Screen>()).size = {window.width, window.height};
    ASSERT_GT(sim->world().time().time_scale, 0.0f) << "the game should be running before the row opens";
    row.open(*sim);
    sim->frames(2);

    if (row.expect == Expect::Pauses) {
        EXPECT_EQ(sim->world().time().time_scale, 0.0f) << "it covers the HUD, so the game must stand still";
        return;
    }
    EXPECT_GT(sim->world().time().time_scale, 0.0f);
    const auto items = engine::ui::draw_list(sim->world());
    std::ostringstream hidden;
    for (const std::string& path : Watched(row.scene)) {
        const GameObject& watched = sim->object(path);
        ASSERT_TRUE(watched.active_in_hierarchy()) << path << " should show while the game runs";
        std::size_t at = items.size();
        for (std::size_t k = 0; k < items.size(); ++k)
            if (items[k].object == &watched) at = k;
        ASSERT_LT(at, items.size()) << path << " is not drawn";
        const Rect area = items[at].rect;
        for (std::size_t k = at + 1; k < items.size(); ++k) {
            const GameObject& o = *items[k].object;
            if (Within(o, watched)) continue;
            const Rect r = items[k].rect.intersect(items[k].clip);
            if (r.intersect(area).empty() || !Hides(o, r)) continue;
            hidden << "\n  " << o.path() << " (" << r.x << ", " << r.y << ", " << r.width << " x " << r.height
                   << ") over " << path;
        }
    }
    EXPECT_TRUE(hidden.str().empty()) << hidden.str();
}

INSTANTIATE_TEST_SUITE_P(Rows, HudClear,
                         ::testing::Combine(::testing::Range<std::size_t>(0, std::size(kRows)),
                                            ::testing::ValuesIn(kWindows)),
                         [](const auto& param_info) {
                             const Row& row = kRows[std::get<0>(param_info.param)];
                             std::string name = std::string(row.scene) + "_" + row.what;
                             std::string out;
                             for (char c : name)
                                 if (std::isalnum(static_cast<unsigned char>(c)))
                                     out += c;
                                 else if (!out.empty() && out.back() != '_')
                                     out += '_';
                             return out + "_" + std::get<1>(param_info.param).name;
                         });

}  // namespace
}  // namespace trackbed::testing
