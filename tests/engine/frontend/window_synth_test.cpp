// The window's synthesiser: pitch and speed of the notes, rests, loops, the end of a clip, stops and
// volume changes without clicks, and the brightness of noise.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/frontend/window/synth.hpp"

namespace trackbed::engine::frontend::window {
namespace {

// Renders short one-waveform clips through ClipVoice::mix and judges the sound by two
// measurements: upward zero crossings over a range of samples stand for frequency, and the largest
// absolute sample stands for loudness or silence. Times become sample indexes through this rate,
// so 20 ms is 960 samples. A voice keeps its place and its level from one render to the next, so
// within a test the order of render and stop calls is part of what is checked.
constexpr int kRate = 48000;

// A note is given as start frequency, end frequency and seconds, with 0, 0 for a rest. Attack and
// release are zero so that level and silence can be checked right up to a note's edges.
audio::Clip clip(audio::Waveform wave, std::vector<audio::Note> notes) {
    audio::Clip c;
    c.name = "test";
    c.wave = wave;
    c.notes = std::move(notes);
    c.attack = 0.0f;
    c.release = 0.0f;
    return c;
}

// Each call carries on where the voice's last one stopped. The buffer starts at zero, so samples
// the voice leaves alone read as silence.
std::vector<float> render(ClipVoice& v, double seconds, float pitch = 1, float gain = 1) {
    std::vector<float> out(static_cast<std::size_t>(seconds * kRate), 0.0f);
    v.mix(out.data(), static_cast<int>(out.size()), kRate, pitch, gain);
    return out;
}

// Counts one per cycle. The index starts at 1 at least because each sample is compared with the
// one before it; a run of zeros adds nothing.
int rising_crossings(const std::vector<float>& s, std::size_t from = 0, std::size_t to = SIZE_MAX) {
    int n = 0;
    for (std::size_t i = std::max<std::size_t>(from, 1); i < std::min(to, s.size()); ++i)
        if (s[i - 1] < 0 && s[i] >= 0) ++n;
    return n;
}

// An empty range, or one past the end of the buffer, gives 0, so a silence check means something
// only if its range lies inside the render.
float peak(const std::vector<float>& s, std::size_t from, std::size_t to) {
    float p = 0;
    for (std::size_t i = from; i < std::min(to, s.size()); ++i) p = std::max(p, std::abs(s[i]));
    return p;
}

TEST(Synth, PitchScalesFrequencyAndSpeed) {
    struct Case {
        audio::Waveform wave;
        float pitch;
    };
    for (const Case c : {Case{audio::Waveform::Sine, 1}, Case{audio::Waveform::Square, 1},
                         Case{audio::Waveform::Triangle, 2}, Case{audio::Waveform::Saw, 0.5f}}) {
        SCOPED_TRACE("wave " + std::to_string(static_cast<int>(c.wave)) + " pitch " +
                     std::to_string(c.pitch));
        ClipVoice v(clip(c.wave, {{440, 440, 1.0f}}), 0, false);
        // Four seconds outlast the longest case, 2 s at pitch 0.5, which leaves a silent tail to
        // check.
        const std::vector<float> s = render(v, 4.0, c.pitch);
        // A one-second note lasts 1 / pitch seconds and cycles 440 x pitch times a second.
        const auto end = static_cast<std::size_t>(kRate / c.pitch);
        // The count is 440 at every pitch: 880 Hz for 0.5 s at pitch 2, 220 Hz for 2 s at pitch
        // 0.5.
        EXPECT_NEAR(rising_crossings(s, 0, end), 440, 3);
        EXPECT_EQ(peak(s, end + 10, s.size()), 0.0f);
        EXPECT_TRUE(v.finished());
    }
}

TEST(Synth, NotesPlayInOrderAndRestsAreSilent) {
    ClipVoice v(clip(audio::Waveform::Sine, {{200, 200, 0.5f}, {0, 0, 0.5f}, {800, 800, 0.5f}}), 0, false);
    const std::vector<float> s = render(v, 1.5);
    const std::size_t half = kRate / 2;
    EXPECT_NEAR(rising_crossings(s, 0, half), 100, 2);
    EXPECT_EQ(peak(s, half + 1, 2 * half - 1), 0.0f);
    EXPECT_NEAR(rising_crossings(s, 2 * half, 3 * half), 400, 2);
}

TEST(Synth, SlidesSweepFromOnePitchToTheOther) {
    ClipVoice v(clip(audio::Waveform::Sine, {{100, 300, 1.0f}}), 0, false);
    const std::vector<float> s = render(v, 1.0);
    const std::size_t q = kRate / 4;
    // A straight sweep averages 125 Hz in its first quarter and 275 Hz in its last, about 31
    // crossings against 69.
    EXPECT_LT(rising_crossings(s, 0, q), rising_crossings(s, 3 * q, 4 * q));
    EXPECT_NEAR(rising_crossings(s), 200, 3);  // the average of the sweep
}

TEST(Synth, LoopsKeepPlayingAndStartWhereAsked) {
    ClipVoice loop(clip(audio::Waveform::Sine, {{500, 500, 0.1f}}), 0.25, true);
    EXPECT_NEAR(loop.position(), 0.05, 1e-6);  // a start past the end wraps
    const std::vector<float> s = render(loop, 1.0);
    EXPECT_FALSE(loop.finished());
    // Each 0.1 s pass holds 50 whole cycles, so the seams of the loop neither add nor drop a
    // crossing.
    EXPECT_NEAR(rising_crossings(s), 500, 3);

    ClipVoice late(clip(audio::Waveform::Sine, {{500, 500, 0.1f}}), 0.25, false);
    EXPECT_TRUE(late.finished());  // a one-shot asked to start after its end has nothing to play
}

TEST(Synth, StopAndVolumeChangesRampInsteadOfClicking) {
    // Ten looping seconds cannot run out in the 0.3 s rendered here, so only stop() can finish the
    // voice.
    ClipVoice v(clip(audio::Waveform::Square, {{220, 220, 10.0f}}), 0, true);
    std::vector<float> a = render(v, 0.1, 1, 1.0f);
    EXPECT_GT(peak(a, 0, a.size()), 0.5f);
    // Halving the volume: the first samples after the change are still near the old level.
    std::vector<float> b = render(v, 0.1, 1, 0.5f);
    EXPECT_GT(peak(b, 0, 48), 0.5f);
    EXPECT_LT(peak(b, kRate / 50, b.size()), 0.5f * 0.7f + 1e-3f);
    v.stop();
    std::vector<float> c = render(v, 0.1, 1, 0.5f);
    EXPECT_TRUE(v.finished());
    EXPECT_GT(peak(c, 0, 24), 0.1f);                 // fades...
    EXPECT_EQ(peak(c, kRate / 50, c.size()), 0.0f);  // ...and is gone within 20 ms
}

TEST(Synth, NoiseFrequencySetsBrightness) {
    ClipVoice low(clip(audio::Waveform::Noise, {{80, 80, 1.0f}}), 0, false);
    ClipVoice high(clip(audio::Waveform::Noise, {{4000, 4000, 1.0f}}), 0, false);
    const std::vector<float> l = render(low, 1.0), h = render(high, 1.0);
    // Shows that the low noise sounds at all; silence has no crossings and would pass the
    // comparison below.
    EXPECT_GT(peak(l, 0, l.size()), 0.05f);
    EXPECT_LT(rising_crossings(l) * 5, rising_crossings(h));
}

TEST(Synth, ClipVolumeAndGainScaleTheOutput) {
    audio::Clip quiet = clip(audio::Waveform::Sine, {{440, 440, 1.0f}});
    quiet.volume = 0.25f;
    ClipVoice v(quiet, 0, false);
    const std::vector<float> s = render(v, 0.5, 1, 0.5f);
    EXPECT_NEAR(peak(s, 0, s.size()), 0.125f, 0.002f);
    // A new voice is needed, since the first would ramp down from its old level and not be silent
    // from the first sample.
    ClipVoice silent(quiet, 0, false);
    EXPECT_EQ(peak(render(silent, 0.5, 1, 0.0f), 0, kRate / 2), 0.0f);
}

}  // namespace
}  // namespace trackbed::engine::frontend::window
