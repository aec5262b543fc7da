// Value and scale tweens on game time. A value tween calls a named float operation (or a callback)
// with each value and hands exactly the end value to its last call; a scale tween moves an object's
// local scale and may call a named operation when it completes. Tweens belong to an object and die
// with it; they stop while the time scale is 0.
//
// Defaults: 1 game second with Ease::OutExpo (fast at first, settling gently), used wherever the game
// asks for "the default duration and easing".
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/world.hpp"

namespace trackbed::engine::tween {

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, OutCubic, OutExpo, InOutSine, OutBack };

inline constexpr float kDefaultDuration = 1.0f;
inline constexpr Ease kDefaultEase = Ease::OutExpo;

// Eased progress for t in 0..1; 0 and 1 map exactly to 0 and 1.
float ease(Ease e, float t);

using TweenId = std::uint64_t;

class Tweens : public System {
  public:
    // Calls target's float operation with each value from `from` to `to`.
    TweenId value(Component& target, float from, float to, float seconds, std::string operation,
                  Ease e = kDefaultEase);
    // The same with a callback; the tween belongs to `owner` and dies with it.
    TweenId value(Component& owner, float from, float to, float seconds, std::function<void(float)> on_value,
                  Ease e = kDefaultEase);
    // Moves object's local scale to `to`; on completion calls on_complete_op of on_complete_target
    // (optional).
    TweenId scale(GameObject& object, const Vec3& to, float seconds, Ease e = kDefaultEase,
                  Component* on_complete_target = nullptr, std::string on_complete_op = {});
    void cancel(TweenId id);
    // Every tween that belongs to this object.
    void cancel_all(const GameObject& object);
    bool running(TweenId id) const;
    std::size_t count() const { return tweens_.size(); }

    void after_update(World& world) override;

  private:
    struct Item {
        TweenId id;
        Ref<GameObject> owner;
        Ref<Component> target;  // value tweens by operation, or the completion call's target
        std::string operation;
        std::function<void(float)> on_value;
        bool is_scale = false;
        Vec3 from_scale{}, to_scale{};
        bool scale_started = false;
        float from = 0, to = 0;
        float duration = 0, elapsed = 0;
        Ease ease = kDefaultEase;
    };
    static Item value_item(Component& target, float from, float to, float seconds, Ease e);
    TweenId add(Item item);  // numbers it and clamps its duration at 0
    std::vector<Item> tweens_;
    TweenId next_ = 1;
};

// The world's tweens, created on first use.
Tweens& tweens(World& world);

}  // namespace trackbed::engine::tween
