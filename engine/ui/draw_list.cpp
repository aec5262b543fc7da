#include "engine/ui/draw_list.hpp"

#include <algorithm>
#include <typeinfo>

#include "engine/core/transform.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/rect_transform.hpp"

namespace trackbed::engine::ui {
namespace {

// The object's Canvas, found by its exact type: this looks at every object of the scene, the 3D ones
// too, several times a frame, and get_component's cast through each component cost more than the rest
// of the walk.
Canvas* canvas_on(const GameObject& o) {
    for (const auto& c : o.components()) {
        Component* component = c.get();
        if (typeid(*component) == typeid(Canvas) && !component->destroyed())
            return static_cast<Canvas*>(component);
    }
    return nullptr;
}

void find_canvases(GameObject& o, std::vector<std::pair<Canvas*, GameObject*>>& out) {
    if (o.destroyed() || !o.active_self()) return;
    if (Canvas* c = canvas_on(o)) {
        if (!c->enabled()) return;  // a disabled canvas hides its interface
        out.emplace_back(c, &o);
        return;  // canvases below a canvas draw with it
    }
    for (Transform* child : o.transform().children()) find_canvases(child->game_object(), out);
}

void collect(GameObject& o, int sort_order, int depth, Rect clip, std::vector<DrawItem>& out) {
    if (o.destroyed() || !o.active_self()) return;
    const Rect r = rect_of(o);
    out.push_back(DrawItem{&o, r, clip, sort_order, depth});
    if (o.get_component<RectMask>()) clip = clip.intersect(r);
    for (Transform* child : o.transform().children())
        collect(child->game_object(), sort_order, depth + 1, clip, out);
}

}  // namespace

std::vector<DrawItem> draw_list(const World& world) {
    std::vector<std::pair<Canvas*, GameObject*>> canvases;
    for (GameObject* root : world.roots()) find_canvases(*root, canvases);
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const auto& a, const auto& b) { return a.first->sort_order < b.first->sort_order; });
    std::vector<DrawItem> out;
    for (const auto& [canvas, object] : canvases)
        collect(*object, canvas->sort_order, 0, kReferenceRect, out);
    return out;
}

}  // namespace trackbed::engine::ui
