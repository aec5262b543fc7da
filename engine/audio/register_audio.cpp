/*
 * Makes the audio components known to the reflection registry, with the fields and operations that
 * can be reached by name.
 */
#include "engine/audio/register_audio.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/reflect/registry.hpp"

namespace trackbed::engine::audio {

void register_types() {
    auto& r = reflect::Registry::instance();
    r.add<AudioSource>("AudioSource")
        .field("clip", &AudioSource::clip)
        .field("volume", &AudioSource::volume)
        .field("pitch", &AudioSource::pitch)
        .field("loop", &AudioSource::loop)
        .field("play_on_awake", &AudioSource::play_on_awake)
        .field("mute", &AudioSource::mute)
        .op("play", &AudioSource::play)
        .op("stop", &AudioSource::stop)
        .op("pause", &AudioSource::pause)
        .op("unpause", &AudioSource::unpause);
    r.add<AudioListener>("AudioListener");
}

}  // namespace trackbed::engine::audio
