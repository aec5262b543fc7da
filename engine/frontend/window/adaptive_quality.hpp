// The quality level a run settles at when the player has chosen none: the window measures its own
// frames and keeps the highest level that holds the frame budget with a margin, on any renderer. Slow
// frames step it down within a few frames; it steps up only after seconds of fast frames, and waits
// longer before trying again a level that proved slow. Pure numbers, so it is tested without a window.
#pragma once

#include <optional>
#include <vector>

namespace trackbed::engine::platform {
class Application;
}

namespace trackbed::engine::frontend::window {

class AdaptiveQuality {
  public:
    struct Options {
        double budget_ms = 1000.0 / 60.0;  // a frame's work must fit in this
        // Stepping up needs frames at most this fraction of the budget: the next level costs more.
        double up_margin = 0.6;
        int settle_frames = 15;  // frames after a change (or a new scene) that are not judged: compiles
        int down_frames = 10;    // a median of this many frames over the budget steps down
        int up_frames = 180;     // this many frames, nearly all within the margin, step up
        int max_backoff = 8;     // a level that proved slow is tried again after up to 8 x up_frames
    };

    AdaptiveQuality(int level, int level_count);
    AdaptiveQuality(int level, int level_count, const Options& options);

    // One frame's work in milliseconds, drawn at level(). Returns the level for the next frame.
    int frame(double work_ms);
    // A new scene: its first frames (loading, compiling) are not judged.
    void restart();
    int level() const { return level_; }

  private:
    void change(int level);

    Options o_;
    int level_;
    int count_;
    int skip_ = 0;
    std::vector<double> recent_;  // the frames judged at this level, oldest first (at most down_frames)
    int fast_run_ = 0;            // frames in a row within the up margin (a few slow ones forgiven)
    int slow_in_run_ = 0;
    std::vector<int> backoff_;  // per level: how many up_frames to wait before trying it again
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
