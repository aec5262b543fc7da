/*
 * Carries activity through the object tree and turns its changes into component hooks. set_active
 * stores the object's own flag, refresh_activity recomputes the cached flags of the whole subtree,
 * and only then do hooks run, so a hook sees a consistent tree. attach runs the same awake and
 * on_enable sequence for a component added to an active object.
 */
#include "engine/core/game_object.hpp"

#include <cassert>

#include "engine/core/component.hpp"
#include "engine/core/world.hpp"

namespace trackbed::engine {

GameObject::GameObject(World& world, std::string name) : world_(&world), name_(std::move(name)) {}

GameObject::~GameObject() {
    // The body runs before members are destroyed, so the lifetime ends while the components and
    // transform still exist.
    lifetime_.end();
}

void GameObject::refresh_activity() {
    const Transform* p = transform_.parent();
    // Reads the parent's cached flag, so the parent must be up to date first; the recursion below
    // goes top down for that reason.
    const bool now = active_self_ && (!p || p->game_object().active_in_hierarchy_);
    if (now != active_in_hierarchy_) world_->activity_changed();
    active_in_hierarchy_ = now;
    for (Transform* c : transform_.children()) c->game_object().refresh_activity();
}

std::string GameObject::path() const {
    // Root first, built forwards: GCC 12 at -O2 warns falsely (-Wrestrict) on "/" + name + p.
    std::vector<const std::string*> names;
    // Collects names from this object up to the root; the reverse walk below then writes the root
    // first.
    for (const Transform* t = &transform_; t; t = t->parent()) names.push_back(&t->game_object().name());
    std::string p;
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
        p += '/';
        p += **it;
    }
    return p;
}

GameObject* GameObject::child(std::size_t index) const {
    Transform* t = transform_.child(index);
    return t ? &t->game_object() : nullptr;
}

GameObject* GameObject::find(std::string_view path) const {
    Transform* t = transform_.find(path);
    return t ? &t->game_object() : nullptr;
}

Component* GameObject::attach(std::unique_ptr<Component> component) {
    assert(component && "attach: no component given");
    Component* c = component.get();
    // Must precede awake, which may already ask for its object, transform or world.
    c->object_ = this;
    components_.push_back(std::move(component));
    world_->structure_changed();
    if (world_->batch_depth_ == 0 && active_in_hierarchy()) {
        c->awoken_ = true;
        c->awake();
        // awake may have disabled or destroyed the component or switched the object off; on_enable
        // is then skipped.
        if (c->enabled_ && !c->destroy_pending_ && active_in_hierarchy()) {
            c->enable_called_ = true;
            c->on_enable();
        }
    }
    return c;
}

void GameObject::set_active(bool active) {
    if (active_self_ == active) return;
    // Read before the refresh overwrites the cached value, since the hooks depend on the
    // difference.
    const bool was = active_in_hierarchy();
    active_self_ = active;
    refresh_activity();
    hierarchy_activity_changed(was);
}

void GameObject::hierarchy_activity_changed(bool was_active) {
    if (world_->batch_depth_ > 0) return;  // the batch wakes everything when it ends
    const bool now = active_in_hierarchy();
    // Under an inactive parent, changing the object's own flag alters nothing in the hierarchy, so
    // no hook runs.
    if (was_active == now) return;
    if (now)
        activate_components();
    else
        deactivate_components();
}

// Wakes and enables this object and every descendant that is now active, parents first.
void GameObject::activate_components() {
    // A child switched off by itself stays asleep, along with its descendants, when a parent
    // wakes.
    if (!active_self_) return;
    // Index loops: a hook may add components or children.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->destroy_pending_) continue;
        if (!c->awoken_) {
            c->awoken_ = true;
            c->awake();
        }
        if (!active_in_hierarchy()) return;  // awake switched us off again
        if (c->enabled_ && !c->enable_called_) {
            c->enable_called_ = true;
            c->on_enable();
        }
    }
    for (std::size_t i = 0; i < transform_.child_count(); ++i)
        transform_.child(i)->game_object().activate_components();
}

void GameObject::deactivate_components() {
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        // Routines stop even for a disabled component, and before on_disable runs.
        world_->stop_routines_of(*c);
        // A component that set_enabled already turned off has this flag cleared, so on_disable
        // does not run twice.
        if (c->enable_called_) {
            c->enable_called_ = false;
            c->on_disable();
        }
    }
    for (std::size_t i = 0; i < transform_.child_count(); ++i) {
        GameObject& child = transform_.child(i)->game_object();
        // A child that was off by itself was inactive before this change, so its subtree has
        // nothing to disable.
        if (child.active_self_) child.deactivate_components();
    }
}

}  // namespace trackbed::engine
