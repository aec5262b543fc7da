/*
 * The sounds are declared first, then each component type is added to the reflection registry with
 * the fields and operations that can be reached by name. Types whose results live in static
 * members also register a callback that puts those members back to their starting values. Nothing
 * here creates a component or plays a sound.
 */
#include "game/mission/register_site.hpp"

#include <nlohmann/json.hpp>

#include "engine/audio/clip.hpp"
#include "engine/core/process_state.hpp"
#include "engine/reflect/registry.hpp"
#include "game/mission/CharacterScript.hpp"
#include "game/mission/CheckpointRun.hpp"
#include "game/mission/ChildScript.hpp"
#include "game/mission/CoinManagerScript.hpp"
#include "game/mission/CoinScript.hpp"
#include "game/mission/ParentScript.hpp"
#include "game/mission/PropsTrigger.hpp"
#include "game/mission/SpinScript.hpp"
#include "game/mission/WorkerWalk.hpp"
#include "game/mission/pointScript.hpp"

namespace trackbed::game::mission {

namespace {
// A bright two-note ping for a coin, a short rising line for the start gate, a fanfare for the finish
// arch and a buzz for a hurdle.
void DeclareSiteClips() {
    // A two-number note is a pitch in hertz and a length in seconds: "coin" plays 987.77 Hz for
    // 0.07 s and 1318.51 Hz for 0.18 s, 0.25 s in all. The raw string ends at the first
    // parenthesis followed by a quote, so the JSON must not contain that pair.
    engine::audio::clips().read(nlohmann::json::parse(R"({"clips": [
      {"name": "coin", "wave": "square", "volume": 0.4, "attack": 0.002, "release": 0.04,
       "notes": [[987.77, 0.07], [1318.51, 0.18]]},
      {"name": "checkpoint", "wave": "triangle", "volume": 0.6, "attack": 0.005, "release": 0.05,
       "notes": [[523.25, 0.1], [783.99, 0.16]]},
      {"name": "winner", "wave": "square", "volume": 0.5, "attack": 0.01, "release": 0.05,
       "notes": [[659.25, 0.12], [783.99, 0.12], [1046.5, 0.12], [1318.51, 0.4]]},
      {"name": "hurdle_hit", "wave": "saw", "volume": 0.5, "attack": 0.005, "release": 0.08,
       "notes": [[220.0, 110.0, 0.45]]}
    ]})"),
                                "the site clips");
}
}  // namespace

void register_site_types() {
    // The parse throws on malformed JSON and nothing here catches it, so a typing error in the
    // clips ends this function before a single type is registered.
    DeclareSiteClips();
    auto& registry = engine::reflect::Registry::instance();
    registry.add<CoinManagerScript>("CoinManagerScript")
        .field("coinText", &CoinManagerScript::coinText)
        .field("audioSource", &CoinManagerScript::audioSource)
        .field("coinSound", &CoinManagerScript::coinSound);
    // The count is static, so it would carry over into the next run if it were not set back to 0
    // together with the instance pointer.
    engine::register_process_state("CoinManagerScript", [] {
        CoinManagerScript::instance = nullptr;
        CoinManagerScript::cointCount = 0;
    });
    registry.add<CoinScript>("CoinScript");

    registry.add<pointScript>("pointScript")
        .field("StuntFailedDialouge", &pointScript::StuntFailedDialouge)
        .field("videoBar", &pointScript::videoBar)
        .field("VideoBTN", &pointScript::VideoBTN)
        .op("GameOverCall", &pointScript::GameOverCall);
    // The three values are reset as a group, so that a cleared `over` does not stand beside an end
    // recorded earlier.
    engine::register_process_state("pointScript", [] {
        pointScript::over = false;
        pointScript::timlimit = false;
        pointScript::lastEnd = pointScript::End::None;
    });
    registry.add<CheckpointRun>("CheckpointRun")
        .field("StartGate", &CheckpointRun::StartGate)
        .field("StartRadius", &CheckpointRun::StartRadius)
        .field("Banner", &CheckpointRun::Banner)
        .field("StatusText", &CheckpointRun::StatusText)
        .field("StartSound", &CheckpointRun::StartSound)
        .field("WinSound", &CheckpointRun::WinSound)
        .field("ResultSeconds", &CheckpointRun::ResultSeconds);

    registry.add<CharacterScript>("CharacterScript");
    registry.add<WorkerWalk>("WorkerWalk")
        .field("Points", &WorkerWalk::Points)
        .field("Speed", &WorkerWalk::Speed)
        .field("PauseSeconds", &WorkerWalk::PauseSeconds)
        .field("StepDegrees", &WorkerWalk::StepDegrees)
        .field("Limbs", &WorkerWalk::Limbs);
    registry.add<ParentScript>("ParentScript");
    registry.add<ChildScript>("ChildScript").field("parentScript", &ChildScript::parentScript);
    registry.add<PropsTrigger>("PropsTrigger");
    registry.add<SpinScript>("SpinScript").field("DegreesPerSecond", &SpinScript::DegreesPerSecond);
}

}  // namespace trackbed::game::mission
