// Base of every behaviour attached to a GameObject. The World calls the lifecycle hooks in a fixed
// order (see world.hpp); buttons, sliders, timed calls and outside events reach a component's
// operations by the names its type registers (engine/reflect).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/ref.hpp"
#include "engine/core/routine.hpp"

namespace trackbed::engine {

class GameObject;
class Transform;
class World;
namespace physics {
class Collider;
struct Collision;
}  // namespace physics

class Component {
  public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    GameObject& game_object() const { return *object_; }
    Transform& transform() const;
    World& world() const;

    bool enabled() const { return enabled_; }
    // Destroyed this frame (it goes at the end of the frame); lookups no longer find it.
    bool destroyed() const { return destroy_pending_; }
    // Calls on_enable/on_disable when the object is active in its hierarchy.
    void set_enabled(bool on);
    // Enabled, and its object active in the hierarchy.
    bool active_and_enabled() const;
    // The registered type name ("GamePlayScript"), or "" for an unregistered type.
    std::string_view type_name() const;

    // Lifecycle, in the order the World calls them.
    virtual void awake() {}
    virtual void on_enable() {}
    virtual void start() {}
    virtual void fixed_update() {}
    virtual void update() {}
    virtual void late_update() {}
    virtual void on_disable() {}
    virtual void on_destroy() {}

    // A component that shows one child of its object for the scene's whole life, and never another,
    // names that child (its index among the object's children) while the scene is being built, after
    // its own fields are read and before any child is built or anything wakes. The scene loader then
    // builds only that child; the others become empty inactive objects of the same names, which costs
    // a scene of many alternatives one alternative's build. Content checks still build everything.
    virtual std::optional<std::size_t> only_child_shown() { return std::nullopt; }

    // Physics events, delivered after each fixed step (engine/physics).
    virtual void on_trigger_enter(physics::Collider& /*other*/) {}
    virtual void on_trigger_stay(physics::Collider& /*other*/) {}
    virtual void on_trigger_exit(physics::Collider& /*other*/) {}
    virtual void on_collision_enter(const physics::Collision& /*collision*/) {}

    // Timed calls of a registered operation by name, in game seconds.
    void invoke(std::string_view operation, float delay_seconds);
    void invoke_repeating(std::string_view operation, float delay_seconds, float interval_seconds);
    // Cancels the named timed calls of this component, or all of them when the name is empty.
    void cancel_invoke(std::string_view operation = {});
    bool is_invoking(std::string_view operation = {}) const;

    // Waiting routines: run at once up to their first wait; stopped with the object's deactivation or
    // destruction.
    RoutineId start_routine(Routine routine);
    void stop_routine(RoutineId id);
    void stop_all_routines();

    template <class T>
    T* get_component() const;

    const Lifetime& lifetime() const { return lifetime_; }

    // A new component that tells the frame loop and the physics which per-frame hooks and event hooks
    // its type overrides, so that the empty ones are never called (add_component and the schemas make
    // components this way).
    template <class T, class... Args>
    static std::unique_ptr<T> create(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        c->Component::phases_ = phases_of<T>();
        return c;
    }

    // The per-frame hooks and the physics events, as bits.
    enum Phase : std::uint8_t {
        kFixedUpdate = 1,
        kUpdate = 2,
        kLateUpdate = 4,
        kTriggerEnter = 8,
        kTriggerStay = 16,
        kTriggerExit = 32,
        kCollisionEnter = 64,
        kEveryPhase = 127
    };
    // Taken from the member's type: &T::update names Component's own unless T or a base between
    // overrides it.
    template <class T>
    static constexpr std::uint8_t phases_of() {
        using Hook = void (Component::*)();
        using Touch = void (Component::*)(physics::Collider&);
        using Hit = void (Component::*)(const physics::Collision&);
        return static_cast<std::uint8_t>(
            (std::is_same_v<decltype(&T::fixed_update), Hook> ? 0 : kFixedUpdate) |
            (std::is_same_v<decltype(&T::update), Hook> ? 0 : kUpdate) |
            (std::is_same_v<decltype(&T::late_update), Hook> ? 0 : kLateUpdate) |
            (std::is_same_v<decltype(&T::on_trigger_enter), Touch> ? 0 : kTriggerEnter) |
            (std::is_same_v<decltype(&T::on_trigger_stay), Touch> ? 0 : kTriggerStay) |
            (std::is_same_v<decltype(&T::on_trigger_exit), Touch> ? 0 : kTriggerExit) |
            (std::is_same_v<decltype(&T::on_collision_enter), Hit> ? 0 : kCollisionEnter));
    }
    std::uint8_t phases() const { return phases_; }

  private:
    friend class GameObject;
    friend class World;
    GameObject* object_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enable_called_ = false;  // on_enable has run without a matching on_disable
    bool destroy_pending_ = false;
    std::uint8_t phases_ = kEveryPhase;  // made some other way: every hook is called
    Lifetime lifetime_;
};

}  // namespace trackbed::engine

#include "engine/core/game_object.hpp"

template <class T>
T* trackbed::engine::Component::get_component() const {
    return object_->get_component<T>();
}
