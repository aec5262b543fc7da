// The backend of headless runs: plays nothing, remembers what would be heard. Tests read it.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_backend.hpp"

namespace trackbed::engine::audio {

class SilentBackend : public AudioBackend {
  public:
    void voice_started(const Voice& voice) override;
    void voice_stopped(VoiceId id) override;
    void voice_paused(VoiceId id, bool paused) override;
    void voice_gain_changed(VoiceId id, float gain) override;
    void update(const std::vector<Voice>& voices) override;

    // Voices started and not yet stopped, in start order (paused ones included).
    const std::vector<Voice>& voices() const { return voices_; }
    // How many unpaused voices of that clip are playing.
    int playing(std::string_view clip) const;
    // The gain of the latest-started unpaused voice of that clip, or -1 when none plays.
    float gain_of(std::string_view clip) const;
    // How many voices of that clip have ever started.
    int started(std::string_view clip) const;
    int frames() const { return frames_; }

  private:
    Voice* find(VoiceId id);
    std::vector<Voice> voices_;
    std::map<std::string, int, std::less<>> started_;
    int frames_ = 0;
};

}  // namespace trackbed::engine::audio
