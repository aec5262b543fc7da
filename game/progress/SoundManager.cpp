// SoundManager: one-shot effects on the scene's own audio source.
#include "game/progress/SoundManager.hpp"

#include <string_view>

#include "engine/core/world.hpp"

namespace trackbed::game {

// Resolves to null until the first awake or a successful lookup in Instance.
engine::Ref<SoundManager> SoundManager::instance;
engine::Ref<SoundManager> SoundManager::_instance;

SoundManager* SoundManager::Instance() {
    // The reference can still lead to an object already marked destroyed, so the mark is checked
    // too. Otherwise the world is searched, and the result, even null, replaces the cache.
    SoundManager* cached = _instance.get();
    if (cached && !cached->game_object().destroyed()) return cached;
    engine::World* w = engine::World::current();
    _instance = w ? w->find_object_of_type<SoundManager>(true) : nullptr;
    return _instance.get();
}

void SoundManager::awake() {
    _instance = this;
}

void SoundManager::start() {
    audioSource_ = get_component<engine::audio::AudioSource>();
}

void SoundManager::on_destroy() {
    // A manager that woke later has already taken over the cache, so only the current holder may
    // clear it.
    if (_instance.get() == this) _instance.reset();
}

void SoundManager::PlaySfx(const engine::audio::ClipRef& adclip) {
    if (auto* source = audioSource_.get()) source->play_one_shot(adclip);
}

void SoundManager::PlaySfxNamed(const std::string& adclip) {
    std::string_view name = adclip;
    // "clip:complete" loses its first five characters and becomes "complete".
    if (name.starts_with("clip:")) name.remove_prefix(5);
    PlaySfx(engine::audio::ClipRef{std::string(name)});
}

}  // namespace trackbed::game
