#include "engine/frontend/window/shadow_layers.hpp"

#include <algorithm>
#include <cmath>

namespace trackbed::engine::frontend::window {

bool ShadowBox::follow(const Vec3& focus, float radius, int texels) {
    const float drift = radius * kDrift;
    if (radius == radius_ && texels == texels_ && std::abs(focus.x - centre_.x) <= drift &&
        std::abs(focus.y - centre_.y) <= drift && std::abs(focus.z - centre_.z) <= kDepthDrift)
        return false;
    radius_ = radius;
    texels_ = texels;
    // On whole texels, so that a shadow edge lands on the same texels when the box moves.
    const float texel = 2.0f * half_width() / static_cast<float>(std::max(texels, 1));
    centre_ = {std::floor(focus.x / texel) * texel, std::floor(focus.y / texel) * texel, focus.z};
    return true;
}

void DirtyTiles::reset(int size) {
    size_ = size;
    std::fill(marked_.begin(), marked_.end(), false);
}

void DirtyTiles::mark(float x0, float y0, float x1, float y1) {
    if (size_ <= 0) return;
    // Tile t holds the texels from t * size / kTiles on (see take()).
    auto index = [&](float t) {
        return std::clamp(static_cast<int>(std::floor(t * kTiles / static_cast<float>(size_))), 0,
                          kTiles - 1);
    };
    const int tx0 = index(std::min(x0, x1)), tx1 = index(std::max(x0, x1));
    const int ty0 = index(std::min(y0, y1)), ty1 = index(std::max(y0, y1));
    if (std::max(x0, x1) < 0 || std::max(y0, y1) < 0 || std::min(x0, x1) >= static_cast<float>(size_) ||
        std::min(y0, y1) >= static_cast<float>(size_))
        return;  // wholly outside the map: nothing there was drawn over
    for (int y = ty0; y <= ty1; ++y)
        for (int x = tx0; x <= tx1; ++x) marked_[static_cast<std::size_t>(y * kTiles + x)] = true;
}

bool DirtyTiles::empty() const {
    return std::find(marked_.begin(), marked_.end(), true) == marked_.end();
}

std::vector<PixelRect> DirtyTiles::take() {
    struct Run {
        int x0, x1, y0, y1;  // tiles, inclusive
    };
    std::vector<Run> done, open;
    for (int y = 0; y < kTiles; ++y) {
        std::vector<Run> row;
        for (int x = 0; x < kTiles; ++x) {
            if (!marked_[static_cast<std::size_t>(y * kTiles + x)]) continue;
            if (!row.empty() && row.back().x1 == x - 1)
                row.back().x1 = x;
            else
                row.push_back({x, x, y, y});
        }
        // A run the same as one of the row below grows it; the others are finished.
        std::vector<Run> next;
        for (Run r : row) {
            const auto same = std::find_if(open.begin(), open.end(),
                                           [&](const Run& o) { return o.x0 == r.x0 && o.x1 == r.x1; });
            if (same != open.end()) {
                r.y0 = same->y0;
                open.erase(same);
            }
            next.push_back(r);
        }
        done.insert(done.end(), open.begin(), open.end());
        open = std::move(next);
    }
    done.insert(done.end(), open.begin(), open.end());
    std::vector<PixelRect> rects;
    // The first whole texel of tile t (a map whose side is not a multiple of kTiles has uneven tiles).
    auto edge = [&](int t) { return (t * size_ + kTiles - 1) / kTiles; };
    for (const Run& r : done)
        rects.push_back({edge(r.x0), edge(r.y0), edge(r.x1 + 1) - edge(r.x0), edge(r.y1 + 1) - edge(r.y0)});
    std::fill(marked_.begin(), marked_.end(), false);
    return rects;
}

}  // namespace trackbed::engine::frontend::window
