// What the player hears: every sound scaled by the global listener volume (at once, for sounds already
// playing too, and across scene changes), sources' own volumes and one-shot scales, sounds that run on
// real time through a paused game, and sources that fall silent with their object.
#include "engine/audio/mixer.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/audio/audio_source.hpp"
#include "engine/audio/silent_backend.hpp"
#include "tests/support/harness.hpp"

namespace {

namespace tt = trackbed::testing;
using namespace trackbed::engine;
using audio::AudioSource;

// A one-second beep and a looping hum, declared for this test process.
void declare_clips() {
    audio::Clip beep;
    beep.name = "test_beep";
    beep.notes = {{440, 440, 0.5f}, {660, 660, 0.5f}};
    audio::clips().add(beep);
    audio::Clip hum;
    hum.name = "test_hum";
    hum.notes = {{110, 110, 2.0f}};
    audio::clips().add(hum);
}

AudioSource* make_source(World& w, const char* name, const char* clip, float volume, bool loop) {
    auto* s = w.create_object(name)->add_component<AudioSource>();
    s->play_on_awake = false;
    s->clip = audio::ClipRef{clip};
    s->volume = volume;
    s->loop = loop;
    return s;
}

struct Speakers {
    tt::Sim sim;
    AudioSource* music = nullptr;
    AudioSource* effects = nullptr;
    Speakers() {
        declare_clips();
        music = make_source(sim.world(), "Music", "test_hum", 0.8f, true);
        effects = make_source(sim.world(), "Effects", "test_beep", 1.0f, false);
        sim.frames(1);
    }
    audio::Mixer& mixer() { return audio::mixer(sim.world()); }
    audio::SilentBackend& heard() { return *mixer().silent(); }
};

TEST(ListenerVolume, ScalesEverySoundAtOnceAndKeepsWithinZeroAndOne) {
    struct Case {
        float set;
        float reads;
    };
    const Case cases[] = {{1.0f, 1.0f},  {0.5f, 0.5f},  {0.0f, 0.0f},
                          {1.7f, 1.0f},  {-0.3f, 0.0f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f},
                          {0.25f, 0.25f}};
    Speakers s;
    s.music->play();
    s.effects->play_one_shot(audio::ClipRef{"test_beep"}, 0.5f);
    s.sim.frames(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        s.mixer().set_listener_volume(c.set);
        EXPECT_EQ(s.mixer().listener_volume(), c.reads);
        // Already playing: changed at once, before the next frame.
        EXPECT_FLOAT_EQ(s.heard().gain_of("test_hum"), 0.8f * c.reads);
        EXPECT_FLOAT_EQ(s.heard().gain_of("test_beep"), 0.5f * c.reads) << "the one-shot's own scale stays";
    }
    // A sound started later gets the current volume too.
    s.mixer().set_listener_volume(0.4f);
    s.music->stop();
    s.music->play();
    EXPECT_FLOAT_EQ(s.heard().gain_of("test_hum"), 0.8f * 0.4f);
    // Source volume and mute on top, mixed again at the end of the frame.
    s.music->volume = 2.0f;
    s.sim.frames(1);
    EXPECT_FLOAT_EQ(s.heard().gain_of("test_hum"), 0.4f) << "a source louder than 1 counts as 1";
    s.music->mute = true;
    s.sim.frames(1);
    EXPECT_FLOAT_EQ(s.heard().gain_of("test_hum"), 0.0f);
}

TEST(ListenerVolume, OutlivesASceneChange) {
    tt::Sim sim;
    declare_clips();
    sim.use_fixture({"A", "B"}, {{"A", R"({"objects": [{"name": "Here"}]})"},
                                 {"B", R"({"objects": [{"name": "There", "components": [
                                     {"type": "AudioSource", "clip": "clip:test_hum", "loop": true}]}]})"}});
    audio::mixer(sim.world()).set_listener_volume(0.3f);
    sim.world().load_scene("B");
    sim.frames(2);
    EXPECT_EQ(audio::mixer(sim.world()).listener_volume(), 0.3f);
    EXPECT_FLOAT_EQ(audio::mixer(sim.world()).silent()->gain_of("test_hum"), 0.3f)
        << "the new scene's sound that plays on awake is scaled too";
}

TEST(AudioSources, PlayOnRealTimeThroughAPauseAndEndByThemselves) {
    Speakers s;
    s.sim.world().time().time_scale = 0.0f;  // the game is frozen behind a dialog
    s.effects->play();
    s.sim.frames(30);  // half a second of real time
    EXPECT_TRUE(s.effects->is_playing());
    EXPECT_NEAR(s.effects->time(), 0.5, 0.02);
    s.sim.frames(32);
    EXPECT_FALSE(s.effects->is_playing()) << "a one-second clip ends after a second, paused game or not";
    EXPECT_EQ(s.heard().playing("test_beep"), 0);

    // Twice the pitch: half the time.
    s.effects->pitch = 2.0f;
    s.effects->play();
    s.sim.frames(25);
    EXPECT_TRUE(s.effects->is_playing());
    s.sim.frames(7);
    EXPECT_FALSE(s.effects->is_playing());

    // A loop keeps going.
    s.music->play();
    s.sim.frames(300);
    EXPECT_TRUE(s.music->is_playing());
    EXPECT_LT(s.music->time(), 2.0);
}

TEST(AudioSources, HidingOrDestroyingTheObjectSilencesItsSounds) {
    Speakers s;
    s.music->play();
    s.effects->play_one_shot(audio::ClipRef{"test_beep"});
    s.effects->play_one_shot(audio::ClipRef{"test_beep"});
    s.sim.frames(1);
    EXPECT_EQ(s.heard().playing("test_beep"), 2) << "one-shots overlap";
    s.effects->game_object().set_active(false);
    EXPECT_EQ(s.heard().playing("test_beep"), 0);
    s.effects->play_one_shot(audio::ClipRef{"test_beep"});
    EXPECT_EQ(s.heard().playing("test_beep"), 0) << "a hidden source plays nothing";
    s.sim.world().destroy(&s.music->game_object());
    s.sim.frames(1);
    EXPECT_EQ(s.heard().playing("test_hum"), 0);
    EXPECT_TRUE(s.mixer().voices().empty());
}

TEST(AudioSources, PauseAllHoldsEveryVoiceWhereItIs) {
    Speakers s;
    s.music->play();
    s.sim.frames(30);
    const double at = s.music->time();
    s.mixer().pause_all(true);
    s.sim.frames(60);
    EXPECT_EQ(s.music->time(), at);
    EXPECT_EQ(s.heard().playing("test_hum"), 0) << "nothing is heard while paused";
    s.mixer().pause_all(false);
    s.sim.frames(1);
    EXPECT_EQ(s.heard().playing("test_hum"), 1);
    EXPECT_GT(s.music->time(), at);
}

}  // namespace
