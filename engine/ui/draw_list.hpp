// The interface as the window paints it and as pointers find it: every active element under a root
// Canvas, canvases in increasing sort order (then creation order), each canvas depth first with a
// parent before its children and children in order. Later entries draw over earlier ones.
#pragma once

#include <vector>

#include "engine/core/component.hpp"
#include "engine/ui/reference_layout.hpp"

namespace trackbed::engine {
class World;
}

namespace trackbed::engine::ui {

struct DrawItem {
    GameObject* object = nullptr;  // valid for the current frame only
    Rect rect;                     // reference units, as drawn (scales applied)
    Rect clip;                     // what of it may show: the RectMasks above it (or the reference area)
    int sort_order = 0;            // of its root canvas
    int depth = 0;                 // 0 for the canvas object itself
};

// Active objects (active in their hierarchy) only; an inactive object hides its whole subtree.
std::vector<DrawItem> draw_list(const World& world);

}  // namespace trackbed::engine::ui
