// Copies each on-screen control slider's value into one of ten process-wide values that the vehicles
// read every frame (1, 2 the dump truck's bed and gate; 3-6 the crane's arms, hand and turntable; 7 the
// forks and the transporter's gate; 8, 9 the digger's boom and bucket; 10 nothing). The values outlive
// scene changes: a slider left pushed keeps its part moving in the next scene until it moves again.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/ui/slider.hpp"

namespace trackbed::game {

class SliderHandler : public engine::Component {
  public:
    engine::Ref<engine::ui::Slider> slider1, slider2, slider3, slider4, slider5, slider6, slider7, slider8,
        slider9, slider10;

    // The latest value of each slider; 0 when the game starts, never reset by a scene load.
    static float Slider1Val, Slider2Val, Slider3Val, Slider4Val, Slider5Val, Slider6Val, Slider7Val,
        Slider8Val, Slider9Val, Slider10Val;

    // Each copies its own slider's current value into the matching static; called by the slider's
    // value-changed event. A slider the scene left unset leaves its value as it was.
    void Slider1Value();
    void Slider2Value();
    void Slider3Value();
    void Slider4Value();
    void Slider5Value();
    void Slider6Value();
    void Slider7Value();
    void Slider8Value();
    void Slider9Value();
    void Slider10Value();

    // Back to the start values (every value 0): a fresh run in the same process.
    static void ResetValues();
};

}  // namespace trackbed::game
