// VehicleClips: a low saw-wave drone with a slight wobble, long enough that its loop seam is not heard
// as a beat.
#include "game/vehicles/VehicleClips.hpp"

#include "engine/audio/clip.hpp"

namespace trackbed::game {

void DeclareVehicleClips() {
    using engine::audio::Clip;
    using engine::audio::Note;
    using engine::audio::Waveform;

    Clip drone;
    drone.name = "engine_drone";
    drone.wave = Waveform::Saw;
    drone.volume = 0.35f;
    drone.attack = 0.02f;
    drone.release = 0.02f;
    drone.notes = {Note{62.0f, 66.0f, 0.6f}, Note{66.0f, 62.0f, 0.6f}};
    engine::audio::clips().add(drone);
}

}  // namespace trackbed::game
