// Lets the keyboard move the working parts: the sliders of the control panels showing under `controls`,
// in order, are parts 1..4 (as the gamepad's Work axes take them), moved by the part's two keys from
// ControlKeys. A key going down pushes its slider to the end of its range, as a full drag would; letting
// go of the last of the part's keys returns a spring-back slider to rest. Held keys change nothing, so a
// pointer on the slider keeps working while no key is used. The slider's own change event carries the
// value on (SliderHandler), so a key, a drag, a replay and the autopilot all move a part the same way.
// Each slider gets a "Keys" label under it naming its two keys.
#pragma once

#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"

namespace trackbed::engine::ui {
class Slider;
}

namespace trackbed::game {

class SliderKeys : public engine::Component {
  public:
    engine::Ref<engine::GameObject> controls;  // the parent of the vehicles' control panels

    void start() override;
    void update() override;

    // The part 0..3 whose keys move `slider` now (it shows under the scene's SliderKeys controls), or -1.
    static int PartOf(engine::World& world, const engine::ui::Slider& slider);

    // Writes each slider's "Keys" label from the stored key map (when the controls start, or after a
    // remap).
    void RefreshLabels();

    // The draggable sliders under `controls` in order, at most one per part (the F1 list names them).
    std::vector<engine::ui::Slider*> Showing() const;
};

}  // namespace trackbed::game
