#include "engine/frontend/window/sdl_audio.hpp"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <set>

namespace trackbed::engine::frontend::window {
namespace {

// Holds SDL's lock on the device while the main thread changes the voice table.
class DeviceLock {
  public:
    explicit DeviceLock(SDL_AudioDeviceID d) : d_(d) { SDL_LockAudioDevice(d_); }
    ~DeviceLock() { SDL_UnlockAudioDevice(d_); }
    DeviceLock(const DeviceLock&) = delete;
    DeviceLock& operator=(const DeviceLock&) = delete;

  private:
    SDL_AudioDeviceID d_;
};

// The sound libraries under SDL print their own diagnostics while they look for a device (ALSA prints
// four lines when there is none); the reason reaches the player as one line through SDL_GetError, so
// their stderr is held back while the device is opened.
class QuietStderr {
  public:
    QuietStderr() : saved_(::dup(STDERR_FILENO)) {
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ >= 0 && null >= 0) ::dup2(null, STDERR_FILENO);
        if (null >= 0) ::close(null);
    }
    ~QuietStderr() {
        if (saved_ < 0) return;
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

  private:
    int saved_;
};

}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::open(std::string* why) {
    QuietStderr quiet;
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0 && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (why) *why = std::string("no audio: ") + SDL_GetError();
        return nullptr;
    }
    SDL_AudioSpec want{}, have{};
    want.freq = 48000;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;  // about 21 ms: short enough for clicks to feel immediate
    want.callback = &SdlAudioBackend::callback;
    std::unique_ptr<SdlAudioBackend> self(new SdlAudioBackend(0, 0, 0));
    want.userdata = self.get();
    const SDL_AudioDeviceID dev = SDL_OpenAudioDevice(
        nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (dev == 0) {
        if (why) *why = std::string("no audio device: ") + SDL_GetError();
        return nullptr;
    }
    self->device_ = dev;
    self->rate_ = have.freq;
    self->channels_ = std::max<int>(1, have.channels);
    SDL_PauseAudioDevice(dev, 0);
    return self;
}

SdlAudioBackend::SdlAudioBackend(unsigned device, int rate, int channels)
    : device_(device), rate_(rate), channels_(channels) {}

SdlAudioBackend::~SdlAudioBackend() {
    if (device_) SDL_CloseAudioDevice(device_);
}

void SdlAudioBackend::add(const audio::Voice& v) {
    voices_.insert_or_assign(v.id, Playing{ClipVoice(v.clip, v.position, v.loop), v.gain, v.pitch, v.paused});
}

void SdlAudioBackend::voice_started(const audio::Voice& voice) {
    DeviceLock lock(device_);
    add(voice);
}

void SdlAudioBackend::voice_stopped(audio::VoiceId id) {
    DeviceLock lock(device_);
    if (auto it = voices_.find(id); it != voices_.end()) it->second.synth.stop();
}

void SdlAudioBackend::voice_paused(audio::VoiceId id, bool paused) {
    DeviceLock lock(device_);
    if (auto it = voices_.find(id); it != voices_.end()) it->second.paused = paused;
}

void SdlAudioBackend::voice_gain_changed(audio::VoiceId id, float gain) {
    DeviceLock lock(device_);
    if (auto it = voices_.find(id); it != voices_.end()) it->second.gain = gain;
}

void SdlAudioBackend::update(const std::vector<audio::Voice>& voices) {
    DeviceLock lock(device_);
    std::set<audio::VoiceId> live;
    for (const audio::Voice& v : voices) {
        live.insert(v.id);
        auto it = voices_.find(v.id);
        if (it == voices_.end()) {
            add(v);
            continue;
        }
        it->second.gain = v.gain;
        it->second.pitch = v.pitch;  // an engine hum follows the vehicle through its source's pitch
        it->second.paused = v.paused;
    }
    // Voices the mixer no longer lists have ended: fade them out rather than cut them.
    for (auto& [id, p] : voices_)
        if (!live.count(id)) p.synth.stop();
}

void SdlAudioBackend::callback(void* self, unsigned char* stream, int bytes) {
    auto* b = static_cast<SdlAudioBackend*>(self);
    const int frames = bytes / static_cast<int>(sizeof(float)) / b->channels_;
    b->fill(reinterpret_cast<float*>(stream), frames);
}

void SdlAudioBackend::fill(float* out, int frames) {
    scratch_.assign(static_cast<std::size_t>(frames), 0.0f);
    for (auto it = voices_.begin(); it != voices_.end();) {
        Playing& p = it->second;
        if (!p.paused) p.synth.mix(scratch_.data(), frames, rate_, p.pitch, p.gain);
        if (p.synth.finished() || (p.paused && p.synth.stopping()))
            it = voices_.erase(it);
        else
            ++it;
    }
    for (int i = 0; i < frames; ++i) {
        // A soft limit keeps several loud voices from clipping harshly.
        const float s = std::tanh(scratch_[static_cast<std::size_t>(i)] * 0.8f);
        for (int c = 0; c < channels_; ++c) out[i * channels_ + c] = s;
    }
}

}  // namespace trackbed::engine::frontend::window
