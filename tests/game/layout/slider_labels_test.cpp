// Every control slider of the mission and free-roam scenes keeps its caption and its keys' label in view
// whatever its value: the handle, pushed to either end of the track, stands half its height past the end
// and used to hide the caption above (or the keys below) exactly when the player looked for them.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/slider.hpp"
#include "tests/support/harness.hpp"

namespace trackbed::testing {
namespace {

void Sliders(engine::GameObject& o, std::vector<engine::ui::Slider*>& out) {
    if (auto* s = o.get_component<engine::ui::Slider>()) out.push_back(s);
    for (engine::Transform* child : o.transform().children()) Sliders(child->game_object(), out);
}

TEST(SliderLabels, TheHandleAtEitherEndHidesNeitherTheCaptionNorTheKeys) {
    for (const char* scene : {"GamePlay", "FreeMode"}) {
        Sim sim;
        sim.use_content();
        sim.load_scene(scene);
        sim.frames(2);
        std::vector<engine::ui::Slider*> sliders;
        Sliders(sim.object("/Canvas/Controls"), sliders);
        ASSERT_FALSE(sliders.empty()) << scene;
        std::ostringstream hidden;
        int labels = 0;
        for (engine::ui::Slider* slider : sliders) {
            engine::GameObject& s = slider->game_object();
            if (!slider->handle_rect) continue;
            for (float value : {slider->min_value, slider->max_value}) {
                slider->set_value_without_notify(value);
                const engine::ui::Rect handle = engine::ui::rect_of(slider->handle_rect->game_object());
                for (const char* label : {"Caption", "Keys"}) {
                    const engine::GameObject* l = s.find(label);
                    if (!l) continue;
                    ++labels;
                    if (!handle.intersect(engine::ui::rect_of(*l)).empty())
                        hidden << "\n  " << s.path() << "/" << label << " under the handle at " << value;
                }
            }
            slider->set_value_without_notify(slider->rest_value);
        }
        EXPECT_GT(labels, 0) << scene;
        EXPECT_TRUE(hidden.str().empty()) << scene << ":" << hidden.str();
    }
}

}  // namespace
}  // namespace trackbed::testing
