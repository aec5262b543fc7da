// VehicleClips: a low saw-wave drone with a slight wobble, long enough that its loop seam is not heard
// as a beat.
#include "game/vehicles/VehicleClips.hpp"

#include <nlohmann/json.hpp>

#include "engine/audio/clip.hpp"

namespace trackbed::game {

void DeclareVehicleClips() {
    engine::audio::clips().read(nlohmann::json::parse(R"({"clips": [
      {"name": "engine_drone", "wave": "saw", "volume": 0.35, "attack": 0.02, "release": 0.02,
       "notes": [[62.0, 66.0, 0.6], [66.0, 62.0, 0.6]]}
    ]})"),
                                "the vehicle clips");
}

}  // namespace trackbed::game
