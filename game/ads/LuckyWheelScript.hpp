// The lucky wheel, loaded on top of the current scene: one spin per launch of the game. The prize chips
// ride round a ring and slow to a stop under the pointer (an ease-out over SpinSeconds of real time, so
// the wheel turns over a frozen scene too), ticking as each chip passes; the chip under the pointer pays
// its cash into the stored "Cash" at once. Close removes the wheel and leaves the scene under it as it was.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/audio_source.hpp"
#include "engine/audio/clip.hpp"
#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"
#include "engine/ui/text.hpp"

namespace trackbed::game {

class LuckyWheelScript : public engine::Component {
  public:
    static bool spunThisRun;  // a launch has one spin

    engine::Ref<engine::GameObject> Root;                // removed by Close (the wheel scene's root object)
    std::vector<engine::Ref<engine::GameObject>> Chips;  // clockwise from the pointer at rest
    std::vector<int> Prizes;                             // cash per chip
    float Radius = 210.0f;                               // reference units from the ring's centre to a chip
    float SpinSeconds = 4.5f;                            // real seconds of a spin
    int Turns = 4;                                       // whole turns before the last partial one
    engine::Ref<engine::GameObject> SpinButton;
    engine::Ref<engine::GameObject> CloseButton;
    engine::Ref<engine::ui::Text> ResultText;
    engine::Ref<engine::ui::Text> CashText;
    engine::Ref<engine::audio::AudioSource> Sound;
    engine::audio::ClipRef tickClip;
    engine::audio::ClipRef winClip;

    void start() override;
    void update() override;

    void Spin();
    void Close();

    bool Spinning() const { return spinning_; }
    // Degrees the ring has turned clockwise; chip i sits at Angle() + i * 360 / chips from the top.
    float Angle() const { return angle_; }
    // The chip a finished spin stopped on; -1 before.
    int Won() const { return won_; }

  private:
    void Place();
    void Finish();
    int ChipUnderPointer() const;

    bool spinning_ = false;
    float elapsed_ = 0.0f;
    float from_ = 0.0f;
    float travel_ = 0.0f;  // degrees of this spin
    float angle_ = 0.0f;
    int won_ = -1;
    int last_tick_ = 0;
};

}  // namespace trackbed::game
