#include "engine/frontend/window/adaptive_quality.hpp"

#include <algorithm>

#include "engine/platform/application.hpp"

namespace trackbed::engine::frontend::window {

AdaptiveQuality::AdaptiveQuality(int level, int level_count)
    : AdaptiveQuality(level, level_count, Options{}) {}

AdaptiveQuality::AdaptiveQuality(int level, int level_count, const Options& options)
    : o_(options),
      level_(0),
      count_(std::max(level_count, 1)),
      backoff_(static_cast<std::size_t>(count_), 1) {
    o_.down_frames = std::max(o_.down_frames, 1);
    o_.up_frames = std::max(o_.up_frames, 1);
    o_.max_backoff = std::max(o_.max_backoff, 1);
    change(std::clamp(level, 0, count_ - 1));
}

void AdaptiveQuality::change(int level) {
    level_ = level;
    recent_.clear();
    fast_run_ = 0;
    slow_in_run_ = 0;
    skip_ = o_.settle_frames;
}

void AdaptiveQuality::restart() {
    change(level_);
}

int AdaptiveQuality::frame(double work_ms) {
    if (skip_ > 0) {
        --skip_;
        return level_;
    }
    recent_.push_back(work_ms);
    if (static_cast<int>(recent_.size()) > o_.down_frames) recent_.erase(recent_.begin());
    if (level_ > 0 && static_cast<int>(recent_.size()) == o_.down_frames) {
        // The median, so that one stall (a compile, a page fault) does not cost the picture.
        std::vector<double> sorted = recent_;
        std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(sorted.size() / 2),
                         sorted.end());
        if (sorted[sorted.size() / 2] > o_.budget_ms) {
            int& wait = backoff_[static_cast<std::size_t>(level_)];
            wait = std::min(wait * 2, o_.max_backoff);
            change(level_ - 1);
            return level_;
        }
    }
    if (level_ + 1 >= count_) return level_;
    if (work_ms <= o_.budget_ms * o_.up_margin) {
        ++fast_run_;
    } else if (++slow_in_run_ > o_.up_frames / 20) {
        // More than one frame in twenty over the margin: this level has no room to spare.
        fast_run_ = 0;
        slow_in_run_ = 0;
    }
    if (fast_run_ >= o_.up_frames * backoff_[static_cast<std::size_t>(level_ + 1)]) change(level_ + 1);
    return level_;
}

double page_frame_cost(double work_ms, double interval_ms, double budget_ms) {
    return interval_ms > 1.5 * budget_ms ? std::max(work_ms, interval_ms) : work_ms;
}

std::optional<int> adapt_quality(AdaptiveQuality& adaptive, platform::Application& app, double work_ms) {
    if (app.quality_level_chosen()) return std::nullopt;
    const int next = adaptive.frame(work_ms);
    if (next == app.quality_level() || !app.suggest_quality_level(next)) return std::nullopt;
    return app.quality_level();
}

}  // namespace trackbed::engine::frontend::window
