// Fill bars: the fill amount stays within 0..1 however it is set, with exact ends, because mission
// completions compare a full bar with 1 exactly.
#include "engine/ui/image.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/support/harness.hpp"
#include "tests/support/ui_harness.hpp"

namespace trackbed::engine::ui {
namespace {

// Pins down the fill amount an Image reports, along both routes by which it can be set:
// set_fill_amount in code and the fill_amount field of a scene file. The first two tests build
// objects and read the amount back. The last one only validates scene text and looks at the
// ContentError it raises, so it needs no object at all.
TEST(ImageFill, KeepsTheAmountWithinZeroAndOneWithExactEnds) {
    constexpr float inf = std::numeric_limits<float>::infinity();
    const struct {
        float set, want;
    } cases[] = {
        {0.25f, 0.25f},
        {0.0f, 0.0f},
        {-0.0f, 0.0f},
        {1.0f, 1.0f},
        {1.0000001f, 1.0f},
        {1.5f, 1.0f},
        {-0.01f, 0.0f},
        {-1e9f, 0.0f},
        {inf, 1.0f},
        {-inf, 0.0f},
        {std::nanf(""), 0.0f},
        {0.99999994f, 0.99999994f},  // just below 1 is not rounded up: the bar is not yet full
    };
    testing::Sim sim;
    Image* image = sim.world().create_object("Bar")->add_component<Image>();
    for (const auto& c : cases) {
        image->set_fill_amount(c.set);
        // The comparison is exact on purpose; a tolerance would accept 0.99999994 where 1 is
        // wanted, and the last row exists to tell those two apart.
        EXPECT_EQ(image->fill_amount(), c.want) << "set " << c.set;
        // EXPECT_EQ treats -0 and 0 as equal, so the -0.0f row would pass above even if the value
        // were stored unchanged. Only the sign bit shows the difference.
        EXPECT_FALSE(std::signbit(image->fill_amount())) << "set " << c.set << " reads -0";
    }
}

TEST(ImageFill, AnAmountFromASceneFileIsKeptWithinRangeToo) {
    testing::Sim sim;
    // Over and Under use different fill methods, so the clamp cannot depend on one of them: 3
    // reads back as 1 and -2 as 0.
    sim.use_fixture({"S"}, {{"S", R"({"objects": [
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "Over", "components": [{"type": "Image", "fill_method": "horizontal", "fill_amount": 3}]},
            {"name": "Under", "components": [{"type": "Image", "fill_method": "radial", "fill_amount": -2}]},
            {"name": "Half", "components": [{"type": "Image", "sprite": "sprite:bar", "fill_amount": 0.5}]}]}]})"}});
    EXPECT_EQ(testing::fill_of(sim.world(), "/Canvas/Over"), 1.0f);
    EXPECT_EQ(testing::fill_of(sim.world(), "/Canvas/Under"), 0.0f);
    EXPECT_EQ(testing::fill_of(sim.world(), "/Canvas/Half"), 0.5f);
    // The "sprite:" prefix marks the kind of reference and is not part of the name that the
    // component keeps.
    EXPECT_EQ(sim.object("/Canvas/Half").get_component<Image>()->sprite.name, "bar");
}

TEST(ImageFill, BadSpriteAndFillValuesInContentAreErrorsNamingThePointer) {
    const struct {
        const char* component;
        const char* message;
    } cases[] = {
        {R"({"type": "Image", "sprite": "lock"})", "/objects/0/components/0/sprite: expected a sprite name"},
        {R"({"type": "Image", "sprite": "sprite:"})",
         "/objects/0/components/0/sprite: expected a sprite name"},
        {R"({"type": "Image", "fill_method": "spiral"})",
         "/objects/0/components/0/fill_method: expected a fill method"},
        {R"({"type": "Image", "fill_amount": "full"})",
         "/objects/0/components/0/fill_amount: expected a number"},
    };
    testing::Sim sim;
    for (const auto& c : cases) {
        // Each component is spliced in as the only one of the only object, which is why every
        // expected pointer starts with /objects/0/components/0.
        const std::string scene =
            std::string(R"({"objects": [{"name": "Bar", "components": [)") + c.component + "]}]}";
        auto content = scene_io::Content::from_strings({"S"}, {{"S", scene}});
        try {
            content->validate();
            // Reached only when validate returns normally. It records the failure without leaving
            // the loop, so the remaining rows still run.
            ADD_FAILURE() << "accepted " << c.component;
        } catch (const reflect::ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("scenes/S.json"), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace trackbed::engine::ui
