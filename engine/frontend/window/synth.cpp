/*
 * Turns a clip's list of notes into samples, added to a buffer that the caller has cleared. The
 * constructor lays the notes out on a timeline; mix() walks it sample by sample, finds the current
 * note, glides its frequency, shapes it with an envelope and asks oscillator() for the wave.
 * Position, phase and gain carry over between calls, so consecutive buffers join without a jump.
 */
#include "engine/frontend/window/synth.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace trackbed::engine::frontend::window {
namespace {

constexpr double kGainRampSeconds = 0.008;

// Smooths the jump of a square or saw wave over one sample, which keeps high notes from aliasing.
double poly_blep(double t, double dt) {
    // t is the phase in cycles and dt the phase step per sample. With dt = 0.1, a phase of 0.95
    // gives 0.25 and 0.05 gives -0.25; away from the wrap the correction is zero.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

}  // namespace

ClipVoice::ClipVoice(const audio::Clip& clip, double start_seconds, bool loop) : clip_(clip), loop_(loop) {
    double t = 0;
    for (const audio::Note& n : clip_.notes) {
        note_starts_.push_back(t);
        t += std::max(0.0f, n.seconds);
    }
    duration_ = t;
    // Finishing here also keeps the fmod calls from dividing by a zero duration.
    if (duration_ <= 0) {
        finished_ = true;
        return;
    }
    position_ = std::max(0.0, start_seconds);
    if (loop_)
        position_ = std::fmod(position_, duration_);
    else if (position_ >= duration_)
        finished_ = true;
}

// Only requests the end: mix() ramps the gain down and then sets finished_, so a voice that is no
// longer mixed never gets there by itself.
void ClipVoice::stop() {
    stopping_ = true;
}

float ClipVoice::oscillator(float frequency, int rate) {
    // Half a cycle per sample is the highest pitch the rate can carry.
    const double dt = std::clamp(static_cast<double>(frequency) / rate, 0.0, 0.5);
    const double p = phase_;
    phase_ += dt;
    const bool wrapped = phase_ >= 1.0;
    if (wrapped) phase_ -= std::floor(phase_);
    switch (clip_.wave) {
        case audio::Waveform::Sine:
            return static_cast<float>(std::sin(2.0 * std::numbers::pi * p));
        case audio::Waveform::Square: {
            double v = p < 0.5 ? 1.0 : -1.0;
            v += poly_blep(p, dt);
            // The falling edge sits at half a cycle, so the phase is shifted by 0.5 to bring it to
            // the wrap point.
            v -= poly_blep(std::fmod(p + 0.5, 1.0), dt);
            return static_cast<float>(v * 0.7);
        }
        case audio::Waveform::Triangle:
            return static_cast<float>(4.0 * std::abs(p - 0.5) - 1.0);
        case audio::Waveform::Saw:
            return static_cast<float>((2.0 * p - 1.0 - poly_blep(p, dt)) * 0.7);
        case audio::Waveform::Noise: {
            // A new random level each cycle, smoothed: a low frequency rumbles, a high one hisses.
            if (wrapped) {
                // Xorshift needs a non-zero state, as zero would stay zero. The low 16 bits are
                // then scaled to -1..1.
                noise_state_ ^= noise_state_ << 13;
                noise_state_ ^= noise_state_ >> 17;
                noise_state_ ^= noise_state_ << 5;
                noise_hold_ = static_cast<float>(noise_state_ & 0xffff) / 32767.5f - 1.0f;
            }
            // At 48000 Hz a frequency of 1200 gives 0.1, a tenth of the remaining way per sample.
            const float k = std::clamp(frequency * 4.0f / static_cast<float>(rate), 0.02f, 1.0f);
            noise_smooth_ += (noise_hold_ - noise_smooth_) * k;
            return noise_smooth_;
        }
    }
    return 0.0f;
}

void ClipVoice::mix(float* out, int frames, int rate, float pitch, float gain) {
    if (finished_ || rate <= 0) return;
    pitch = std::max(pitch, 0.01f);
    const float target =
        stopping_ ? 0.0f : std::clamp(gain, 0.0f, 1.0f) * std::clamp(clip_.volume, 0.0f, 1.0f);
    // A negative gain marks a voice not mixed yet: it starts at its target without a ramp.
    if (gain_ < 0) gain_ = target;
    // At 48000 Hz a full swing takes 384 samples.
    const float ramp = static_cast<float>(1.0 / (kGainRampSeconds * rate));
    // Pitch scales both this step and the frequency below: 2 sounds an octave higher and ends in
    // half the time.
    const double step = static_cast<double>(pitch) / rate;
    std::size_t note = 0;
    for (int i = 0; i < frames; ++i) {
        if (gain_ < target)
            gain_ = std::min(target, gain_ + ramp);
        else if (gain_ > target)
            gain_ = std::max(target, gain_ - ramp);
        if (stopping_ && gain_ <= 0.0f) {
            finished_ = true;
            return;
        }
        if (position_ >= duration_) {
            if (!loop_) {
                finished_ = true;
                return;
            }
            position_ = std::fmod(position_, duration_);
            note = 0;
        }
        while (note + 1 < note_starts_.size() && note_starts_[note + 1] <= position_) ++note;
        while (note > 0 && note_starts_[note] > position_) --note;
        const audio::Note& n = clip_.notes[note];
        const double t = position_ - note_starts_[note];
        const double len = std::max(1e-6, static_cast<double>(n.seconds));
        const double u = std::clamp(t / len, 0.0, 1.0);
        const float hz = static_cast<float>(n.from_hz + (n.to_hz - n.from_hz) * u) * pitch;
        // The lower of the two slopes wins: with attack 0.01 and release 0.05, a 0.1 s note is at
        // half level at 0.005 s and again at 0.075 s.
        float env = 1.0f;
        if (clip_.attack > 0) env = std::min(env, static_cast<float>(t / clip_.attack));
        if (clip_.release > 0) env = std::min(env, static_cast<float>((len - t) / clip_.release));
        env = std::clamp(env, 0.0f, 1.0f);
        const float sample = hz > 0.0f ? oscillator(hz, rate) : 0.0f;
        out[i] += sample * env * gain_;
        position_ += step;
    }
}

}  // namespace trackbed::engine::frontend::window
