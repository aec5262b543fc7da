// MenuClips: a cheerful square-wave loop in C major for the menus (eighth notes at 120 beats per minute)
// and a short click.
#include "game/progress/MenuClips.hpp"

#include <nlohmann/json.hpp>

#include "engine/audio/clip.hpp"

namespace trackbed::game {

void DeclareMenuClips() {
    engine::audio::clips().read(nlohmann::json::parse(R"({"clips": [
      {"name": "menu_music", "wave": "square", "volume": 0.35, "attack": 0.01, "release": 0.06,
       "notes": [[261.63, 0.25], [329.63, 0.25], [392.0, 0.25], [523.25, 0.5], [392.0, 0.25], [329.63, 0.25],
                 [349.23, 0.25], [440.0, 0.25], [523.25, 0.25], [440.0, 0.5], [349.23, 0.25], [293.66, 0.25],
                 [392.0, 0.25], [493.88, 0.25], [293.66, 0.25], [392.0, 0.5], [349.23, 0.25], [329.63, 0.25],
                 [293.66, 0.25], [261.63, 0.5], [0, 0.25], [261.63, 0.25], [329.63, 0.25], [261.63, 0.5]]},
      {"name": "click", "wave": "triangle", "volume": 0.6, "attack": 0.002, "release": 0.02,
       "notes": [[1200.0, 700.0, 0.05]]}
    ]})"),
                                "the menu clips");
}

}  // namespace trackbed::game
