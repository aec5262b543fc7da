/*
 * Turns calls on a sound source into voices of the world's Mixer. The source keeps no record of
 * what it started: pausing, stopping and the queries look its voices up in the mixer each time,
 * and the one_shot flag tells the clip's voice from the overlapping sounds. Without a Mixer
 * service, those calls do nothing or report silence.
 */
#include "engine/audio/audio_source.hpp"

#include "engine/audio/mixer.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"

namespace trackbed::engine::audio {
namespace {

// The first voice that is not a one-shot is the clip's, because play() stops the old one before
// starting another. Null when the clip has no voice.
const Voice* clip_voice(const Mixer& m, const AudioSource& s) {
    for (const Voice* v : m.voices_of(s))
        if (!v->one_shot) return v;
    return nullptr;
}

}  // namespace

void AudioSource::play() {
    if (!active_and_enabled()) return;
    const Clip* c = clip.get();
    if (!c) return;
    Mixer& m = mixer(world());
    // Without this stop the clip would overlap itself, and pause() would reach only one of the two
    // voices. One-shots play on.
    if (const Voice* v = clip_voice(m, *this)) m.stop(v->id);
    m.start(*this, *c, 1.0f, loop, false);
}

void AudioSource::stop() {
    if (Mixer* m = world().find_service<Mixer>()) m->stop_all_of(*this);
}

void AudioSource::pause() {
    if (Mixer* m = world().find_service<Mixer>())
        if (const Voice* v = clip_voice(*m, *this)) m->set_paused(v->id, true);
}

void AudioSource::unpause() {
    if (Mixer* m = world().find_service<Mixer>())
        if (const Voice* v = clip_voice(*m, *this)) m->set_paused(v->id, false);
}

void AudioSource::play_one_shot(const ClipRef& one_shot, float volume_scale) {
    if (!active_and_enabled()) return;
    const Clip* c = one_shot.get();
    if (!c) return;
    // The last argument marks the voice as a one-shot, which keeps it out of clip_voice() and so
    // out of reach of pause() and time().
    mixer(world()).start(*this, *c, volume_scale, false, true);
}

// One unpaused voice is enough, so with the clip paused and a one-shot sounding, both this and
// is_paused() return true.
bool AudioSource::is_playing() const {
    const Mixer* m = world().find_service<Mixer>();
    if (!m) return false;
    for (const Voice* v : m->voices_of(*this))
        if (!m->source_paused(v->id)) return true;
    return false;
}

bool AudioSource::is_paused() const {
    const Mixer* m = world().find_service<Mixer>();
    const Voice* v = m ? clip_voice(*m, *this) : nullptr;
    return v && m->source_paused(v->id);
}

double AudioSource::time() const {
    const Mixer* m = world().find_service<Mixer>();
    const Voice* v = m ? clip_voice(*m, *this) : nullptr;
    return v ? v->position : 0.0;
}

void AudioSource::on_enable() {
    if (play_on_awake && clip) play();
}

void AudioSource::on_disable() {
    stop();
}

void AudioSource::on_destroy() {
    stop();
}

}  // namespace trackbed::engine::audio
