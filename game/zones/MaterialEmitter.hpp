// Material that a working part delivers to the task zones: sand from a tipped bed, water from a sprayer,
// concrete from a chute, slabs from the crane's hand. While the part is worked (a control slider held
// past its threshold, or a part tilted past its angle), copies of the piece template leave the spout at
// a steady rate, with the vehicle's own velocity plus a push along the spout's forward axis. Pieces
// retire themselves (MaterialPiece), and at most `max_alive` are out at once, so a long mission costs no
// more per frame than a short one.
#pragma once

#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "engine/reflect/field_codec.hpp"
#include "engine/ui/slider.hpp"

namespace trackbed::game {

class MaterialEmitter : public engine::Component {
  public:
    engine::reflect::TemplateRef piece;     // what is emitted ("@piece_sand")
    engine::Ref<engine::GameObject> spout;  // where pieces appear; its forward is the push direction
    engine::Vec3 offset{0, 0, 0};           // metres in the spout's frame (below a crane's tray)
    // Worked by a slider: emits while the slider's value is at least `threshold` (or, for a negative
    // threshold, at most it).
    engine::Ref<engine::ui::Slider> control;
    float threshold = 0.5f;
    // Or worked by a part: emits while the part is turned at least `min_angle` degrees away from its
    // parent's up axis (a bed tipped, a hand tilted).
    engine::Ref<engine::GameObject> part;
    float min_angle = 20.0f;
    float rate = 2.0f;    // pieces per game second while worked
    float speed = 1.0f;   // m/s along the spout's forward axis, on top of the vehicle's velocity
    float spread = 0.6f;  // metres: pieces leave across this width of the spout's x axis
    int max_alive = 40;   // pieces out at once; more wait
    engine::Ref<engine::GameObject> panel;  // the vehicle's control panel, shown when it starts

    void start() override;
    void update() override;

    // Worked now (the slider held or the part tilted as set up).
    bool Working() const;
    // Pieces emitted so far.
    int Emitted() const { return emitted_; }

  private:
    void Emit();
    float owed_ = 0.0f;  // pieces due but not yet emitted
    int emitted_ = 0;
    std::vector<engine::Ref<engine::GameObject>> alive_;
};

}  // namespace trackbed::game
