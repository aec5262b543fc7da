/*
 * Connects a component to its object and world: timed calls and routines are forwarded to the
 * world with the component as their owner. The world is reached through the object, so these calls
 * need a component that is already attached. set_enabled holds the real logic, running the
 * lifecycle hooks under the same flags that GameObject uses when it activates components.
 */
#include "engine/core/component.hpp"

#include "engine/core/world.hpp"
#include "engine/reflect/registry.hpp"

namespace trackbed::engine {

Transform& Component::transform() const {
    return object_->transform();
}
World& Component::world() const {
    return object_->world();
}

void Component::set_enabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // Unattached, in a batch or on an inactive object, only the flag changes; GameObject's
    // activation pass reads it later.
    if (!object_ || object_->world_->batch_depth_ > 0 || !object_->active_in_hierarchy()) return;
    if (on) {
        if (!awoken_) {
            // Set before the call, so that awake toggling enabled from inside does not run awake
            // again.
            awoken_ = true;
            awake();
        }
        // Tested again because awake may have disabled this component, or a nested call may
        // already have run on_enable.
        if (enabled_ && !enable_called_) {
            enable_called_ = true;
            on_enable();
        }
    } else if (enable_called_) {
        enable_called_ = false;
        on_disable();
    }
}

bool Component::active_and_enabled() const {
    return enabled_ && object_ && object_->active_in_hierarchy();
}

std::string_view Component::type_name() const {
    // typeid of the dereferenced object gives the derived type, so the lookup finds the concrete
    // component and not the base.
    const reflect::TypeInfo* info = reflect::Registry::instance().find(typeid(*this));
    return info ? std::string_view(info->name) : std::string_view{};
}

void Component::invoke(std::string_view operation, float delay_seconds) {
    world().invoke(*this, operation, delay_seconds);
}

void Component::invoke_repeating(std::string_view operation, float delay_seconds, float interval_seconds) {
    world().invoke(*this, operation, delay_seconds, interval_seconds);
}

void Component::cancel_invoke(std::string_view operation) {
    world().cancel_invoke(*this, operation);
}

bool Component::is_invoking(std::string_view operation) const {
    return world().is_invoking(*this, operation);
}

RoutineId Component::start_routine(Routine routine) {
    return world().start_routine(*this, std::move(routine));
}
void Component::stop_routine(RoutineId id) {
    world().stop_routine(id);
}
void Component::stop_all_routines() {
    world().stop_routines_of(*this);
}

}  // namespace trackbed::engine
