// MissionClips: a rising fanfare for a completed mission, a falling line for a failed one, a soft blip for
// the pause button.
#include "game/mission/MissionClips.hpp"

#include <nlohmann/json.hpp>

#include "engine/audio/clip.hpp"

namespace trackbed::game {

void DeclareMissionClips() {
    engine::audio::clips().read(nlohmann::json::parse(R"({"clips": [
      {"name": "mission_complete", "wave": "square", "volume": 0.5, "attack": 0.01, "release": 0.05,
       "notes": [[523.25, 0.12], [659.25, 0.12], [783.99, 0.12], [1046.5, 0.45]]},
      {"name": "mission_failed", "wave": "triangle", "volume": 0.6, "attack": 0.01, "release": 0.08,
       "notes": [[392.0, 0.25], [311.13, 0.25], [261.63, 235.467, 0.6]]},
      {"name": "pause", "wave": "sine", "volume": 0.5, "attack": 0.003, "release": 0.03,
       "notes": [[880.0, 660.0, 0.08]]}
    ]})"),
                                "the mission clips");
}

}  // namespace trackbed::game
