// The shadow map is kept in two layers: what stood still (the site, parked vehicles, settled pieces),
// drawn again only when the light's box moves or one of those shapes changes, and what moves (the
// driven vehicle, falling pieces, spinning coins), drawn each frame over a copy of the still layer.
// On a software renderer the still layer was most of a shadowed frame's shadow pass. This holds the
// pure parts: where the light's box stands and which parts of the map the moving shapes covered.
#pragma once

#include <vector>

#include "engine/core/math.hpp"
#include "engine/frontend/window/camera_views.hpp"

namespace trackbed::engine::frontend::window {

// The light's box around the part of the view that casts shadows. It stays where it is while the view
// wanders a little, so that the still layer drawn for it stays right; it is made wider than the
// shadowed radius by that much, so that the radius around the view is always inside it.
class ShadowBox {
  public:
    // How far the focus may wander from the box's centre across the light, as a fraction of the radius.
    static constexpr float kDrift = 0.2f;
    // How far along the light (metres): the box is 500 m deep, so this is never near its ends.
    static constexpr float kDepthDrift = 50.0f;

    // `focus`: the middle of what must cast shadows, in the light's space (x, y across the light, z
    // along it); `radius`: metres around it that must be inside the box; `texels`: the map's side.
    // Returns true when the box moved (or changed size): what was drawn for it is out of date.
    bool follow(const Vec3& focus, float radius, int texels);
    Vec3 centre() const { return centre_; }
    // Half the box's side across the light, in metres.
    float half_width() const { return radius_ * (1.0f + kDrift); }

  private:
    Vec3 centre_{0.0f};
    float radius_ = 0.0f;
    int texels_ = 0;
};

// Which parts of a `size` x `size` map were drawn over, in tiles: the moving layer is wiped by copying
// back only those parts of the still one.
class DirtyTiles {
  public:
    static constexpr int kTiles = 16;  // along each side

    void reset(int size);
    // Marks the tiles that texels x0..x1, y0..y1 (any order, clamped to the map) touch.
    void mark(float x0, float y0, float x1, float y1);
    bool empty() const;
    // Rectangles in texels that cover every marked tile (runs along each row, joined with the row below
    // when they match), then forgets the marks.
    std::vector<PixelRect> take();

  private:
    int size_ = 0;
    std::vector<bool> marked_ = std::vector<bool>(kTiles * kTiles, false);
};

}  // namespace trackbed::engine::frontend::window
