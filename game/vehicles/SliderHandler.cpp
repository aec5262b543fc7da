/*
 * Passes slider positions to the vehicles through static storage: a slider's event calls its
 * method here, which copies the value through Copy, and vehicle scripts such as TuckScript read
 * the static in their own update.
 */
#include "game/vehicles/SliderHandler.hpp"

namespace trackbed::game {

// One set serves every handler in the process, so the latest copy wins whichever instance made it.
float SliderHandler::Slider1Val = 0.0f;
float SliderHandler::Slider2Val = 0.0f;
float SliderHandler::Slider3Val = 0.0f;
float SliderHandler::Slider4Val = 0.0f;
float SliderHandler::Slider5Val = 0.0f;
float SliderHandler::Slider6Val = 0.0f;
float SliderHandler::Slider7Val = 0.0f;
float SliderHandler::Slider8Val = 0.0f;
float SliderHandler::Slider9Val = 0.0f;
float SliderHandler::Slider10Val = 0.0f;

namespace {
void Copy(const engine::Ref<engine::ui::Slider>& slider, float& value) {
    if (const auto* s = slider.get()) value = s->value();
}
}  // namespace

void SliderHandler::Slider1Value() {
    Copy(slider1, Slider1Val);
}
void SliderHandler::Slider2Value() {
    Copy(slider2, Slider2Val);
}
void SliderHandler::Slider3Value() {
    Copy(slider3, Slider3Val);
}
void SliderHandler::Slider4Value() {
    Copy(slider4, Slider4Val);
}
void SliderHandler::Slider5Value() {
    Copy(slider5, Slider5Val);
}
void SliderHandler::Slider6Value() {
    Copy(slider6, Slider6Val);
}
void SliderHandler::Slider7Value() {
    Copy(slider7, Slider7Val);
}
void SliderHandler::Slider8Value() {
    Copy(slider8, Slider8Val);
}
void SliderHandler::Slider9Value() {
    Copy(slider9, Slider9Val);
}
void SliderHandler::Slider10Value() {
    Copy(slider10, Slider10Val);
}

// Only the stored values go back to 0. The sliders are not touched, so one that is still pushed
// counts again at its next copy.
void SliderHandler::ResetValues() {
    Slider1Val = Slider2Val = Slider3Val = Slider4Val = Slider5Val = 0.0f;
    Slider6Val = Slider7Val = Slider8Val = Slider9Val = Slider10Val = 0.0f;
}

}  // namespace trackbed::game
