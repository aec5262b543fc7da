/*
 * Keeps the live voices and reports changes to them to a backend. start appends a voice and its
 * owner record at the same index, and erase is the one place that removes them, so the two lists
 * stay parallel. begin_frame moves positions on and drops finished voices; late then refreshes
 * gain, pitch and looping from the sources through remix and hands the list to the backend. Voices
 * whose source has gone are dropped in either pass.
 */
#include "engine/audio/mixer.hpp"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.hpp"
#include "engine/audio/silent_backend.hpp"
#include "engine/core/game_object.hpp"

namespace trackbed::engine::audio {
namespace {

// 0..1 with NaN as 0: a broken volume is silence, never a blast.
float unit(float v) {
    // Written as a negated test because any comparison with NaN is false; `v <= 0` would let NaN
    // through.
    if (!(v > 0.0f)) return 0.0f;
    return v >= 1.0f ? 1.0f : v;
}

// NaN and infinite pitches become 1, and zero or negative ones become 0.01, so a voice that is not
// paused moves forward and can reach its end.
float rate(float pitch) {
    return std::isfinite(pitch) ? std::max(pitch, 0.01f) : 1.0f;
}

// Summed frame times rarely hit a length exactly: at 0.2999995 s a 0.3 s clip counts as ended
// instead of lasting another frame.
constexpr double kEndEpsilon = 1e-6;

}  // namespace

Mixer::Mixer() : backend_(std::make_unique<SilentBackend>()) {}
Mixer::~Mixer() = default;

void Mixer::set_listener_volume(float volume) {
    listener_volume_ = unit(volume);
    remix();
}

void Mixer::pause_all(bool paused) {
    paused_ = paused;
    for (std::size_t i = 0; i < voices_.size(); ++i) {
        // The two pauses are kept apart, so lifting the global one leaves a voice paused that its
        // source had paused.
        const bool now = owners_[i].own_paused || paused_;
        if (voices_[i].paused != now) {
            voices_[i].paused = now;
            backend_->voice_paused(voices_[i].id, now);
        }
    }
}

void Mixer::set_backend(std::unique_ptr<AudioBackend> backend) {
    // Null installs the silent backend, so the other methods can use backend_ without a check.
    backend_ = backend ? std::move(backend) : std::make_unique<SilentBackend>();
    for (const Voice& v : voices_) backend_->voice_started(v);
}

SilentBackend* Mixer::silent() {
    return dynamic_cast<SilentBackend*>(backend_.get());
}

float Mixer::gain_for(const AudioSource& source, float volume_scale) const {
    if (source.mute) return 0.0f;
    // All three factors lie in 0..1, so the product does too: 0.5 * 0.5 * 0.8 gives 0.2.
    return unit(source.volume) * unit(volume_scale) * listener_volume_;
}

VoiceId Mixer::start(AudioSource& source, const Clip& clip, float volume_scale, bool loop, bool one_shot) {
    Voice v;
    v.id = next_id_++;
    v.clip = clip;
    v.source = source.game_object().path();
    v.gain = gain_for(source, volume_scale);
    v.pitch = rate(source.pitch);
    v.loop = loop;
    v.one_shot = one_shot;
    // Only the global pause is inherited; the owner's own_paused starts false, so pause_all(false)
    // releases the voice.
    v.paused = paused_;
    voices_.push_back(v);
    owners_.push_back(Owner{v.id, Ref<AudioSource>(&source), &source, volume_scale});
    backend_->voice_started(v);
    return v.id;
}

void Mixer::erase(std::size_t index) {
    // The id is copied first, because the voice no longer exists when the backend is told.
    const VoiceId id = voices_[index].id;
    voices_.erase(voices_.begin() + static_cast<std::ptrdiff_t>(index));
    owners_.erase(owners_.begin() + static_cast<std::ptrdiff_t>(index));
    backend_->voice_stopped(id);
}

void Mixer::stop(VoiceId id) {
    for (std::size_t i = 0; i < voices_.size(); ++i)
        if (voices_[i].id == id) return erase(i);
}

void Mixer::stop_all_of(const AudioSource& source) {
    // Walks backwards because erase shifts later entries down; a forward walk would skip the one
    // after each removal.
    for (std::size_t i = voices_.size(); i-- > 0;)
        if (owners_[i].key == &source) erase(i);
}

void Mixer::set_paused(VoiceId id, bool paused) {
    for (std::size_t i = 0; i < voices_.size(); ++i) {
        if (voices_[i].id != id) continue;
        owners_[i].own_paused = paused;
        const bool now = paused || paused_;
        if (voices_[i].paused != now) {
            voices_[i].paused = now;
            backend_->voice_paused(id, now);
        }
        return;
    }
}

bool Mixer::source_paused(VoiceId id) const {
    for (std::size_t i = 0; i < voices_.size(); ++i)
        if (voices_[i].id == id) return owners_[i].own_paused;
    return false;
}

bool Mixer::playing(VoiceId id) const {
    return find(id) != nullptr;
}

const Voice* Mixer::find(VoiceId id) const {
    for (const Voice& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}

// The pointers lead into voices_, so the next start or erase can invalidate them.
std::vector<const Voice*> Mixer::voices_of(const AudioSource& source) const {
    std::vector<const Voice*> out;
    for (std::size_t i = 0; i < voices_.size(); ++i)
        if (owners_[i].key == &source) out.push_back(&voices_[i]);
    return out;
}

void Mixer::remix() {
    for (std::size_t i = voices_.size(); i-- > 0;) {
        const AudioSource* s = owners_[i].source.get();
        if (!s) {
            erase(i);  // its object is gone
            continue;
        }
        Voice& v = voices_[i];
        v.pitch = rate(s->pitch);
        // A one-shot keeps the loop flag it was started with; other voices follow their source.
        if (!v.one_shot) v.loop = s->loop;
        const float g = gain_for(*s, owners_[i].volume_scale);
        if (g != v.gain) {
            v.gain = g;
            backend_->voice_gain_changed(v.id, g);
        }
    }
}

void Mixer::begin_frame(World& world) {
    // Sounds run in real time: a paused game (time scale 0) still hears its pause sound end.
    const double dt = world.time_state().unscaled_delta_time;
    for (std::size_t i = 0; i < voices_.size();) {
        Voice& v = voices_[i];
        if (!owners_[i].source) {
            erase(i);
            continue;
        }
        if (!v.paused) {
            // Position counts clip seconds, not real ones: at pitch 2 a 0.016 s frame advances it
            // by 0.032.
            v.position += dt * v.pitch;
            const double length = v.clip.duration();
            if (v.loop && length > 0) {
                // Keeps the overshoot, so 1.05 in a 1.0 s loop continues at 0.05. A looping clip
                // of zero length takes the other branch and ends.
                v.position = std::fmod(v.position, length);
            } else if (v.position + kEndEpsilon >= length) {
                // The next voice moves into slot i, so the index must not advance here.
                erase(i);
                continue;
            }
        }
        ++i;
    }
}

void Mixer::late(World&) {
    remix();
    backend_->update(voices_);
}

Mixer& mixer(World& world) {
    if (auto* m = world.find_service<Mixer>()) return *m;
    return world.provide(std::make_unique<Mixer>());
}

}  // namespace trackbed::engine::audio
