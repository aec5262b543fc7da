// Paints the engine's interface model with Dear ImGui draw lists: the canvases in draw order (dialogs
// above the HUD), images and fill bars, sprites as vector icons, texts in DejaVu Sans at their element's
// size, buttons with pressed and disabled looks, sliders and toggles, all scaled from the 1920x1080
// reference area into the window with letterbox bars.
#pragma once

#include <imgui.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/world.hpp"
#include "engine/ui/reference_layout.hpp"

namespace trackbed::engine::frontend::window {

inline constexpr const char* kDefaultFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline constexpr const char* kDefaultBoldFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

class UiPainter {
  public:
    // Adds DejaVu Sans (regular and bold, several sizes) to ImGui's font atlas; call before the renderer
    // backend builds the atlas texture. False, with the reason, when a font file cannot be read: texts
    // then use ImGui's built-in font.
    bool load_fonts(std::string* why);

    // Paints every canvas of the world into `list`. Counts what it drew into primitives().
    void paint(World& world, ImDrawList* list, const ui::ReferenceLayout& layout);

    // The baked font closest above `pixels` (or the largest), regular or bold.
    ImFont* font(float pixels, bool bold) const;

    // Text in a window rectangle with the interface's alignment rules (used by the ad card as well).
    // `align_x`/`align_y`: 0 left/top, 0.5 centre, 1 right/bottom.
    void text(ImDrawList* list, const std::string& text, ImVec2 min, ImVec2 max, float pixels, ImU32 color,
              float align_x, float align_y, bool bold, bool wrap) const;

    int elements_painted() const { return elements_; }

  private:
    std::vector<std::pair<float, ImFont*>> regular_, bold_;
    int elements_ = 0;
};

}  // namespace trackbed::engine::frontend::window
