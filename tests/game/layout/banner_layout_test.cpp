// Every scene laid out around the top banner: at 16:9, 4:3 and 21:9 no element a player reads or
// touches (a text, a button, toggle or slider, a drive control, a fill bar) meets the part of the
// reference area the banner covers, open dialogs and hidden panels included. The banner's size comes
// from the ad network and its place on the window from ui::covered_areas, as the window draws it.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/drive_controls.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/screen.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/toggle.hpp"
#include "tests/support/harness.hpp"

namespace trackbed::testing {
namespace {

using engine::GameObject;
using engine::ui::Rect;

bool player_facing(const GameObject& o) {
    if (const auto* t = o.get_component<engine::ui::Text>(); t && !t->text.empty()) return true;
    if (const auto* i = o.get_component<engine::ui::Image>();
        i && i->fill_method != engine::ui::FillMethod::None)
        return true;
    return o.get_component<engine::ui::Button>() || o.get_component<engine::ui::Toggle>() ||
           o.get_component<engine::ui::Slider>() || o.get_component<engine::ui::DriveButton>() ||
           o.get_component<engine::ui::SteeringWheel>();
}

void collect(GameObject& o, std::vector<GameObject*>& out) {
    out.push_back(&o);
    for (engine::Transform* child : o.transform().children()) collect(child->game_object(), out);
}

// Every canvas of the scene with what it draws, a canvas held under a plain root (the lucky wheel's) too.
void collect_canvases(GameObject& o, std::vector<GameObject*>& out) {
    if (o.get_component<engine::ui::Canvas>()) {
        collect(o, out);
        return;
    }
    for (engine::Transform* child : o.transform().children()) collect_canvases(child->game_object(), out);
}

struct Window {
    const char* name;
    float width, height;
};

class BannerLayout : public ::testing::TestWithParam<std::tuple<std::string, Window>> {};

TEST_P(BannerLayout, NothingAPlayerNeedsLiesUnderTheTopBanner) {
    const auto& [scene, window] = GetParam();
    Sim sim;
    sim.use_content();
    sim.load_scene(scene);
    sim.frames(1);
    sim.world().provide(std::make_unique<engine::ui::Screen>()).size = {window.width, window.height};
    auto& ads = sim.ads();
    ads.create_banner("layout-banner", engine::services::BannerPosition::TopCenter);
    ads.raise_loaded("layout-banner", engine::services::AdFormat::Banner);
    ads.show_banner("layout-banner");
    sim.frames(1);

    const auto covered = engine::ui::covered_areas(sim.world());
    ASSERT_FALSE(covered.empty()) << "the banner should cover part of the " << window.name << " screen";

    std::vector<GameObject*> all;
    for (GameObject* root : sim.world().roots()) collect_canvases(*root, all);
    std::ostringstream under;
    int checked = 0;
    for (GameObject* o : all) {
        if (!player_facing(*o)) continue;
        const Rect r =
            engine::ui::rect_of(*o).intersect(engine::ui::clip_of(*o)).intersect(engine::ui::kReferenceRect);
        // A veil or backdrop over the whole screen is not something that sits under the banner.
        if (r.empty() || (r.width >= engine::ui::kReferenceWidth && r.height >= engine::ui::kReferenceHeight))
            continue;
        ++checked;
        for (const auto& area : covered)
            if (!r.intersect(area.rect).empty())
                under << "\n  " << o->path() << " (" << r.x << ", " << r.y << ", " << r.width << " x "
                      << r.height << ") meets " << area.what << " (" << area.rect.x << ", " << area.rect.y
                      << ", " << area.rect.width << " x " << area.rect.height << ")";
    }
    EXPECT_GT(checked, 0);
    EXPECT_TRUE(under.str().empty()) << scene << " at " << window.name << ":" << under.str();
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, BannerLayout,
    ::testing::Combine(::testing::Values("Startup", "MainMenu", "LevelSelection", "GamePlay", "FreeMode",
                                         "LuckyWheel", "Garage", "Store"),
                       ::testing::Values(Window{"16:9", 1280, 720}, Window{"4:3", 1280, 960},
                                         Window{"21:9", 1680, 720})),
    [](const auto& param_info) {
        std::string ratio = std::get<1>(param_info.param).name;
        for (char& c : ratio)
            if (c == ':') c = 'x';
        return std::get<0>(param_info.param) + "_" + ratio;
    });

// The banner's area follows the window's shape: the network's 320 x 50 points at the window's top
// centre, a point being a 360th of the window's short side.
TEST(BannerArea, FollowsTheWindowShape) {
    Sim sim;
    auto& ads = sim.ads();
    ads.create_banner("b", engine::services::BannerPosition::TopCenter);
    ads.raise_loaded("b", engine::services::AdFormat::Banner);
    ads.show_banner("b");
    sim.frames(1);
    struct Case {
        Window window;
        Rect expected;
    };
    const Case cases[] = {
        {{"16:9", 1920, 1080}, {480, 0, 960, 150}},
        {{"21:9", 1680, 720}, {480, 0, 960, 150}},
        {{"4:3 (the banner mostly in the bar above)", 1440, 1080}, {320, 0, 1280, 20}},
    };
    for (const Case& c : cases) {
        const auto areas = engine::ui::covered_areas(sim.world(), {c.window.width, c.window.height});
        ASSERT_EQ(areas.size(), 1u) << c.window.name;
        EXPECT_NEAR(areas[0].rect.x, c.expected.x, 0.5f) << c.window.name;
        EXPECT_NEAR(areas[0].rect.y, c.expected.y, 0.5f) << c.window.name;
        EXPECT_NEAR(areas[0].rect.width, c.expected.width, 0.5f) << c.window.name;
        EXPECT_NEAR(areas[0].rect.height, c.expected.height, 0.5f) << c.window.name;
    }
    ads.hide_banner("b");
    EXPECT_TRUE(engine::ui::covered_areas(sim.world(), {1920, 1080}).empty())
        << "a hidden banner covers nothing";
}

}  // namespace
}  // namespace trackbed::testing
