// The quality level a run settles at when the player has chosen none: the window measures its own
// frames and keeps the highest level that holds the frame budget with a margin, on any renderer. Slow
// frames step it down within a few frames; it steps up only after seconds of frames fast enough for
// the next level (as far as its cost is known: measured when it was drawn, else guessed), and waits
// longer before trying again a level that proved slow. Each scene settles on its own, so that a light
// scene (a menu's vehicle preview) does not raise the level a mission is drawn at. Pure numbers, so it
// is tested without a window.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace trackbed::engine::platform {
class Application;
}

namespace trackbed::engine::frontend::window {

class AdaptiveQuality {
  public:
    struct Options {
        double budget_ms = 1000.0 / 60.0;  // a frame's work must fit in this
        // Stepping up needs frames that, scaled by what the next level costs more, come within this
        // fraction of the budget.
        double up_margin = 0.9;
        // What the next level is taken to cost more until it has been drawn: a guess on the bright side,
        // since a wrong one costs one try of a few slow frames, after which its cost is known.
        double unknown_step = 1.5;
        // The same guess per level (what level i + 1 costs as a multiple of level i's frame), where the
        // levels' costs differ from step to step; levels past its end take `unknown_step`.
        std::vector<double> step_guesses;
        int settle_frames = 15;        // frames after a change of level that are not judged: compiles
        int scene_settle_frames = 60;  // the same for a new scene: loading, compiles, first buffers
        int down_frames = 10;          // a median of this many frames over the budget steps down
        int up_frames = 180;           // this many frames, nearly all fast enough, step up
        int max_backoff = 8;           // a level that proved slow is tried again after up to 8 x up_frames
    };

    AdaptiveQuality(int level, int level_count);
    AdaptiveQuality(int level, int level_count, const Options& options);

    // One frame's work in milliseconds, drawn at level(). Returns the level for the next frame.
    int frame(double work_ms);
    // A new scene: its first frames are not judged.
    void restart();
    int level() const { return level_; }

  private:
    void change(int level, int skip);
    double step_cost(int level) const;   // what level + 1 costs as a multiple of level's frame
    double step_guess(int level) const;  // the same before level + 1 was drawn

    Options o_;
    int level_;
    int count_;
    int skip_ = 0;
    std::vector<double> recent_;  // the frames judged at this level, oldest first (at most down_frames)
    std::vector<double> known_;   // per level: its median frame when it was last drawn (0: never)
    int frames_here_ = 0;         // frames judged since the level was taken
    int fast_run_ = 0;            // frames since the run began that were fast enough for the next level
    int slow_in_run_ = 0;         // and those that were not (one in twenty is forgiven)
    std::vector<int> backoff_;    // per level: how many up_frames to wait before trying it again
};

// One AdaptiveQuality per scene, by name: a scene met for the first time starts at `start_level` (the
// level the run started at), one met again at the level it settled at.
class SceneQualities {
  public:
    SceneQualities(int start_level, int level_count, const AdaptiveQuality::Options& options = {});
    // The scene now drawn; returns the level to draw it at.
    int enter(const std::string& scene);
    AdaptiveQuality& current() { return *current_; }

  private:
    int start_level_;
    int count_;
    AdaptiveQuality::Options options_;
    std::map<std::string, AdaptiveQuality> scenes_;
    AdaptiveQuality* current_;
};

// What a frame in a web page cost, to judge its level by. The browser draws after the frame has handed
// over its commands, so the frame's own work leaves the drawing out: a frame that made the display's
// next refresh (`interval_ms`, from the start of the last frame to this one's, within one and a half
// budgets) is judged by its work, and one that missed it by the whole interval.
double page_frame_cost(double work_ms, double interval_ms, double budget_ms = 1000.0 / 60.0);

// One frame of `work_ms` drawn at the application's level: fed to `adaptive`, whose pick the application
// takes while the player has chosen no level (a stored or new choice always wins: then nothing is fed).
// Returns the level taken when it changed.
std::optional<int> adapt_quality(AdaptiveQuality& adaptive, platform::Application& app, double work_ms);

}  // namespace trackbed::engine::frontend::window
