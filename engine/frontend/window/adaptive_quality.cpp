/*
 * Chooses the quality level from measured frame times. Each judged frame enters a short window
 * whose median can step the level down, and otherwise counts for or against a run that steps it
 * up. What was learned per level, its cost and its waiting time, outlives level changes, while the
 * window and the run do not. SceneQualities holds one such judge per scene, and adapt_quality
 * passes its pick to the application.
 */
#include "engine/frontend/window/adaptive_quality.hpp"

#include <algorithm>

#include "engine/platform/application.hpp"

namespace trackbed::engine::frontend::window {

AdaptiveQuality::AdaptiveQuality(int level, int level_count)
    : AdaptiveQuality(level, level_count, Options{}) {}

// The count is raised to at least 1 before the per-level vectors are sized from it, which relies
// on the members' declaration order. The floors below keep the window non-empty and no step
// cheaper than the level beneath it.
AdaptiveQuality::AdaptiveQuality(int level, int level_count, const Options& options)
    : o_(options),
      level_(0),
      count_(std::max(level_count, 1)),
      known_(static_cast<std::size_t>(count_), 0.0),
      backoff_(static_cast<std::size_t>(count_), 1) {
    o_.down_frames = std::max(o_.down_frames, 1);
    o_.up_frames = std::max(o_.up_frames, 1);
    o_.max_backoff = std::max(o_.max_backoff, 1);
    o_.unknown_step = std::max(o_.unknown_step, 1.0);
    for (double& g : o_.step_guesses) g = std::max(g, 1.0);
    change(std::clamp(level, 0, count_ - 1), o_.scene_settle_frames);
}

void AdaptiveQuality::change(int level, int skip) {
    level_ = level;
    recent_.clear();
    frames_here_ = 0;
    fast_run_ = 0;
    slow_in_run_ = 0;
    skip_ = skip;
}

void AdaptiveQuality::restart() {
    change(level_, o_.scene_settle_frames);
}

double AdaptiveQuality::step_guess(int level) const {
    const auto i = static_cast<std::size_t>(level);
    return i < o_.step_guesses.size() ? o_.step_guesses[i] : o_.unknown_step;
}

// Needs level + 1 to exist; frame() returns at the top level before calling it. Medians of 8 ms
// here and 12 ms above give 12 / 8 = 1.5.
double AdaptiveQuality::step_cost(int level) const {
    const double here = known_[static_cast<std::size_t>(level)];
    const double next = known_[static_cast<std::size_t>(level + 1)];
    // What was measured may have been another load's: once the wait for the level is over, it is tried
    // as if new.
    const bool waited = frames_here_ >= o_.up_frames * backoff_[static_cast<std::size_t>(level + 1)];
    if (here <= 0 || next <= 0 || waited) return step_guess(level);
    return std::max(next / here, 1.0);  // a higher level never costs less, whatever the load did
}

int AdaptiveQuality::frame(double work_ms) {
    if (skip_ > 0) {
        --skip_;
        return level_;
    }
    ++frames_here_;
    recent_.push_back(work_ms);
    if (static_cast<int>(recent_.size()) > o_.down_frames) recent_.erase(recent_.begin());
    if (static_cast<int>(recent_.size()) == o_.down_frames) {
        // The median, so that one stall (a compile, a page fault) does not cost the picture.
        std::vector<double> sorted = recent_;
        std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(sorted.size() / 2),
                         sorted.end());
        const double median = sorted[sorted.size() / 2];
        known_[static_cast<std::size_t>(level_)] = median;
        if (level_ > 0 && median > o_.budget_ms) {
            // Charged to the level being left, before change() moves away: with the defaults its
            // wait grows from 180 frames to 360, 720 and at most 1440. It never shrinks again.
            int& wait = backoff_[static_cast<std::size_t>(level_)];
            wait = std::min(wait * 2, o_.max_backoff);
            change(level_ - 1, o_.settle_frames);
            return level_;
        }
    }
    if (level_ + 1 >= count_) return level_;
    // With the default budget the limit is 16.67 x 0.9 = 15 ms, so at a step cost of 1.5 a frame
    // of up to 10 ms counts as fast. One slow frame is forgiven at once; a second before the run's
    // 20th frame restarts it.
    if (work_ms * step_cost(level_) <= o_.budget_ms * o_.up_margin) {
        ++fast_run_;
    } else if (++slow_in_run_; slow_in_run_ > 1 + (fast_run_ + slow_in_run_) / 20) {
        // More than one frame in twenty too slow for the next level: this one has no room to spare.
        fast_run_ = 0;
        slow_in_run_ = 0;
    }
    if (fast_run_ >= o_.up_frames * backoff_[static_cast<std::size_t>(level_ + 1)])
        change(level_ + 1, o_.settle_frames);
    return level_;
}

double page_frame_cost(double work_ms, double interval_ms, double budget_ms) {
    // At a 16.67 ms budget the threshold is 25 ms: 4 ms of work in a 33 ms interval costs 33, in a
    // 17 ms interval 4.
    return interval_ms > 1.5 * budget_ms ? std::max(work_ms, interval_ms) : work_ms;
}

SceneQualities::SceneQualities(int start_level, int level_count, const AdaptiveQuality::Options& options)
    : start_level_(start_level), count_(level_count), options_(options) {
    // Gives current() something to return before the first enter(). The pointer stays valid as
    // scenes are added, since a std::map does not move its elements.
    current_ = &scenes_.try_emplace("", start_level_, count_, options_).first->second;
}

int SceneQualities::enter(const std::string& scene) {
    auto [it, added] = scenes_.try_emplace(scene, start_level_, count_, options_);
    current_ = &it->second;
    // A new entry already starts with the scene's settling frames; one met again needs them set
    // anew, but keeps its level and learned costs.
    if (!added) current_->restart();
    return current_->level();
}

std::optional<int> adapt_quality(AdaptiveQuality& adaptive, platform::Application& app, double work_ms) {
    if (app.quality_level_chosen()) return std::nullopt;
    const int next = adaptive.frame(work_ms);
    if (next == app.quality_level() || !app.suggest_quality_level(next)) return std::nullopt;
    return app.quality_level();
}

}  // namespace trackbed::engine::frontend::window
