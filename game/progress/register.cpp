// Schemas and process-wide state of the start-up, music, sound-effect and settings components.
#include "game/progress/register.hpp"

#include "engine/core/process_state.hpp"
#include "engine/reflect/registry.hpp"
#include "game/progress/EscapeKey.hpp"
#include "game/progress/KeyBindingScript.hpp"
#include "game/progress/MenuClips.hpp"
#include "game/progress/MusicSettingsScript.hpp"
#include "game/progress/SceneSwitch_Tovo.hpp"
#include "game/progress/ScreenHistory.hpp"
#include "game/progress/SettingScript.hpp"
#include "game/progress/SoundManager.hpp"
#include "game/progress/Starter.hpp"
#include "game/progress/TestDrive.hpp"
#include "game/progress/musicScript.hpp"

namespace trackbed::game::progress {

// Scene files and timed calls reach components by the strings given here, so a changed string
// breaks its users even though the code still builds. Both singleton classes name this function as
// a friend, which lets the reset lambdas below reach their private statics.
void register_types() {
    auto& registry = engine::reflect::Registry::instance();
    DeclareMenuClips();

    // The operation names match the strings Starter::start passes to invoke, so the two must
    // change together. LoadScene stays listed because start schedules it, although its body is
    // empty.
    registry.add<Starter>("Starter")
        .field("sceneName", &Starter::sceneName)
        .op("LoadScene", &Starter::LoadScene)
        .op("ShowMainMenuBanner", &Starter::ShowMainMenuBanner)
        .op("ShowAppOpenAdd", &Starter::ShowAppOpenAdd);

    registry.add<SceneSwitch_Tovo>("SceneSwitch_Tovo")
        .field("time", &SceneSwitch_Tovo::time)
        .field("scene", &SceneSwitch_Tovo::scene)
        .op("Switch", &SceneSwitch_Tovo::Switch);

    registry.add<EscapeKey>("EscapeKey")
        .field("when", &EscapeKey::when)
        .field("always", &EscapeKey::always)
        .field("priority", &EscapeKey::priority)
        .field("on_escape", &EscapeKey::on_escape);
    engine::register_process_state("EscapeKey", [] { EscapeKey::ResetProcessState(); });
    // The test drive lives in file-level variables that outlast a scene, so a fresh run in the
    // same process would otherwise begin with the previous run's vehicle.
    engine::register_process_state("TestDrive", [] {
        TestDrive::End();
        // Called only to empty the finished vehicle; the returned value is dropped. End alone
        // would leave it for the next garage to offer.
        TestDrive::TakeFinished();
    });
    engine::register_process_state("ScreenHistory", [] { ScreenHistory::Reset(); });

    registry.add<KeyBindingScript>("KeyBindingScript")
        .field("keyLabels", &KeyBindingScript::keyLabels)
        .field("prompt", &KeyBindingScript::prompt)
        .op("Listen", &KeyBindingScript::Listen);

    registry.add<musicScript>("musicScript");
    // Without the reset, a reference that still resolved would make the next run's first music
    // object destroy itself in awake as a copy.
    engine::register_process_state("musicScript", [] { musicScript::instance.reset(); });

    // The operation called PlaySfx is bound to PlaySfxNamed, because a button or timed call can
    // pass a clip's name but not a ClipRef.
    registry.add<SoundManager>("SoundManager")
        .field("failedClip", &SoundManager::failedClip)
        .field("pausedClip", &SoundManager::pausedClip)
        .field("completeClip", &SoundManager::completeClip)
        .op("PlaySfx", &SoundManager::PlaySfxNamed);
    engine::register_process_state("SoundManager", [] {
        SoundManager::instance.reset();
        SoundManager::_instance.reset();
    });

    registry.add<MusicSettingsScript>("MusicSettingsScript")
        .field("musicOn", &MusicSettingsScript::musicOn)
        .field("musicOFF", &MusicSettingsScript::musicOFF)
        .op("MusicClicked_ON", &MusicSettingsScript::MusicClicked_ON)
        .op("MusicClicked_OFF", &MusicSettingsScript::MusicClicked_OFF);

    registry.add<SettingScript>("SettingScript")
        .field("CheckMarks", &SettingScript::CheckMarks)
        .field("volumeSlider", &SettingScript::volumeSlider)
        .op("SetGameQuality", &SettingScript::SetGameQuality)
        .op("HideAllChcks", &SettingScript::HideAllChcks)
        .op("SetSound", &SettingScript::SetSound);
}

}  // namespace trackbed::game::progress
