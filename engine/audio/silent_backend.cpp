/*
 * Keeps its own copies of the voices, changed by the start, stop, pause and gain calls, so queries
 * by clip name can tell what would be heard. The per-frame update refreshes positions only. Start
 * counts are held apart from the voices and remain after those stop.
 */
#include "engine/audio/silent_backend.hpp"

#include <algorithm>

namespace trackbed::engine::audio {

Voice* SilentBackend::find(VoiceId id) {
    for (Voice& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}

void SilentBackend::voice_started(const Voice& voice) {
    voices_.push_back(voice);
    // A missing name starts from 0. Voices handed over when the mixer changes backend arrive
    // through this call too and are counted.
    ++started_[voice.clip.name];
}

void SilentBackend::voice_stopped(VoiceId id) {
    std::erase_if(voices_, [id](const Voice& v) { return v.id == id; });
}

void SilentBackend::voice_paused(VoiceId id, bool paused) {
    if (Voice* v = find(id)) v->paused = paused;
}

void SilentBackend::voice_gain_changed(VoiceId id, float gain) {
    if (Voice* v = find(id)) v->gain = gain;
}

void SilentBackend::update(const std::vector<Voice>& voices) {
    ++frames_;
    // Positions come with the frame; what plays is what the start and stop calls said.
    for (const Voice& v : voices)
        if (Voice* mine = find(v.id)) mine->position = v.position;
}

int SilentBackend::playing(std::string_view clip) const {
    return static_cast<int>(std::count_if(
        voices_.begin(), voices_.end(), [clip](const Voice& v) { return !v.paused && v.clip.name == clip; }));
}

float SilentBackend::gain_of(std::string_view clip) const {
    // Voices are stored in start order, so the search runs from the back: with gains 0.2 then 0.7
    // the answer is 0.7. A muted voice gives 0, which stays distinct from -1.
    for (auto it = voices_.rbegin(); it != voices_.rend(); ++it)
        if (!it->paused && it->clip.name == clip) return it->gain;
    return -1.0f;
}

int SilentBackend::started(std::string_view clip) const {
    // Uses find rather than operator[], so asking about a clip that never started adds no entry.
    auto it = started_.find(clip);
    return it == started_.end() ? 0 : it->second;
}

}  // namespace trackbed::engine::audio
