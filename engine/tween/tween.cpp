/*
 * Keeps the running tweens in one vector and moves them forward once per after_update. The value
 * and scale calls fill in an Item, and add() numbers and stores it. Each pass turns elapsed time
 * into eased progress, then writes a scale or hands a number to a callback or named operation. A
 * finished tween leaves the vector before its last call goes out, so that call may start or cancel
 * others.
 */
#include "engine/tween/tween.hpp"

#include <algorithm>
#include <cmath>

#include "engine/reflect/registry.hpp"

namespace trackbed::engine::tween {

// The two guards make the ends exact: OutExpo's formula alone would stop at about 0.999 for t = 1.
// In between, OutBack overshoots, giving about 1.088 at t = 0.5, so results are not confined to
// 0..1.
float ease(Ease e, float t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (e) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1 - (1 - t) * (1 - t);
        case Ease::InOutQuad:
            return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
        case Ease::OutCubic:
            return 1 - std::pow(1 - t, 3.0f);
        case Ease::OutExpo:
            return 1 - std::pow(2.0f, -10 * t);
        case Ease::InOutSine:
            return -(std::cos(glm::pi<float>() * t) - 1) / 2;
        case Ease::OutBack: {
            const float c1 = 1.70158f, c3 = c1 + 1;
            return 1 + c3 * std::pow(t - 1, 3.0f) + c1 * std::pow(t - 1, 2.0f);
        }
    }
    return t;
}

// Ids count upwards and are not reused, so cancelling a finished tween's id matches nothing.
TweenId Tweens::add(Item item) {
    item.id = next_++;
    item.duration = std::max(0.0f, item.duration);
    tweens_.push_back(std::move(item));
    return tweens_.back().id;
}

Tweens::Item Tweens::value_item(Component& target, float from, float to, float seconds, Ease e) {
    Item it;
    it.owner = &target.game_object();
    it.target = &target;
    it.from = from;
    it.to = to;
    it.duration = seconds;
    it.ease = e;
    return it;
}

TweenId Tweens::value(Component& target, float from, float to, float seconds, std::string operation, Ease e) {
    Item it = value_item(target, from, to, seconds, e);
    it.operation = std::move(operation);
    return add(std::move(it));
}

TweenId Tweens::value(Component& owner, float from, float to, float seconds,
                      std::function<void(float)> on_value, Ease e) {
    Item it = value_item(owner, from, to, seconds, e);
    it.on_value = std::move(on_value);
    return add(std::move(it));
}

// The starting scale is not read here but on the first pass that advances the tween, so changes
// made to the object before then count.
TweenId Tweens::scale(GameObject& object, const Vec3& to, float seconds, Ease e,
                      Component* on_complete_target, std::string on_complete_op) {
    Item it;
    it.owner = &object;
    it.target = on_complete_target;
    it.operation = std::move(on_complete_op);
    it.is_scale = true;
    it.to_scale = to;
    it.duration = seconds;
    it.ease = e;
    return add(std::move(it));
}

void Tweens::cancel(TweenId id) {
    std::erase_if(tweens_, [id](const Item& i) { return i.id == id; });
}

void Tweens::cancel_all(const GameObject& object) {
    std::erase_if(tweens_, [&](const Item& i) { return i.owner.get() == &object; });
}

bool Tweens::running(TweenId id) const {
    return std::any_of(tweens_.begin(), tweens_.end(), [id](const Item& i) { return i.id == id; });
}

void Tweens::after_update(World& world) {
    const float dt = world.time_state().delta_time;
    // Callbacks may start or cancel tweens: walk a snapshot of ids.
    std::vector<TweenId> ids;
    // Tweens started by a callback are not in this list and first advance on the next pass;
    // cancelled ones are no longer found below.
    for (const auto& i : tweens_) ids.push_back(i.id);
    for (TweenId id : ids) {
        auto found = std::find_if(tweens_.begin(), tweens_.end(), [id](const Item& i) { return i.id == id; });
        if (found == tweens_.end()) continue;
        if (!found->owner) {
            tweens_.erase(found);
            continue;
        }
        // Stopped time holds a tween where it is, but one of zero duration still goes through and
        // finishes at once.
        if (dt <= 0 && found->duration > 0) continue;
        found->elapsed += dt;
        const bool done = found->elapsed >= found->duration;
        // A zero duration is always done here, so the division is not reached with 0.
        const float p = done ? 1.0f : ease(found->ease, found->elapsed / found->duration);
        Item item = *found;  // the callback may invalidate the iterator
        // The copy was taken before the start scale was known, so both the stored item and the
        // copy need it.
        if (found->is_scale && !found->scale_started) {
            found->from_scale = found->owner->transform().local_scale();
            found->scale_started = true;
            item.from_scale = found->from_scale;
        }
        // This invalidates found; from here on only the copy may be used.
        if (done) cancel(id);
        if (item.is_scale) {
            GameObject* o = item.owner.get();
            // From 1 to 3 over 1 second with OutQuad, 0.5 seconds in: progress is 0.75 and the
            // scale 2.5.
            o->transform().set_local_scale(done ? item.to_scale
                                                : item.from_scale + (item.to_scale - item.from_scale) * p);
            if (done && !item.operation.empty())
                if (Component* t = item.target.get()) reflect::call_operation(*t, item.operation);
            continue;
        }
        // The end value is handed over exactly, not as from + (to - from) * 1.
        const float v = done ? item.to : item.from + (item.to - item.from) * p;
        if (item.on_value) {
            if (item.target) item.on_value(v);
        } else if (Component* t = item.target.get()) {
            reflect::call_operation(*t, item.operation, reflect::OpArg{v});
        }
    }
}

Tweens& tweens(World& world) {
    if (auto* t = world.find_service<Tweens>()) return *t;
    return world.provide(std::make_unique<Tweens>());
}

}  // namespace trackbed::engine::tween
