// [SECTION] current world   [SECTION] objects   [SECTION] batches   [SECTION] frame loop
// [SECTION] timed calls     [SECTION] routines  [SECTION] scenes    [SECTION] services
#include "engine/core/world.hpp"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cmath>
#include <stdexcept>

#include "engine/core/log.hpp"
#include "engine/prefs/store.hpp"
#include "engine/reflect/registry.hpp"

namespace trackbed::engine {

// Game-time comparisons allow for the float frame times that add up to them.
static constexpr double kTimeEpsilon = 1e-6;

// ---------------------------------------------------------------------------------------------
// [SECTION] current world
// ---------------------------------------------------------------------------------------------
namespace {
// Not owned. The constructor and make_current() point it at a world, and ~World moves it back only
// if it still points at the dying one.
World* g_current = nullptr;
}

World* World::current() {
    return g_current;
}

// Leaves previous_current_ alone, so what a world restores when it dies is fixed at its
// construction. With A made first and B second, A.make_current() followed by B's destruction
// leaves A current, because B no longer matches g_current.
void World::make_current() {
    g_current = this;
}

World& world() {
    assert(g_current && "world(): no World exists; create one first (tests: use the harness)");
    return *g_current;
}

World::World() : previous_current_(g_current) {
    g_current = this;
}

World::~World() {
    // Shut down as a scene unload would: every object gets on_disable/on_destroy while the services
    // it may use still exist; then the services go, newest first.
    for (GameObject* r : std::vector<GameObject*>(roots_)) destroy(r);
    flush_destroyed();
    // The lists hold bare coroutine handles, and clear() would only drop the entries. The frame is
    // therefore destroyed by hand here, as everywhere else a routine ends.
    for (auto& r : routines_)
        if (r.handle) r.handle.destroy();
    routines_.clear();
    timed_calls_.clear();
    // These are plain pointers into objects that services_ owns, so they must go before the first
    // service is erased.
    systems_.clear();
    for (auto it = service_order_.rbegin(); it != service_order_.rend(); ++it) {
        service_cache_.clear();  // a service going may ask for the others
        services_.erase(*it);
    }
    service_cache_.clear();
    if (g_current == this) g_current = previous_current_;
}

// ---------------------------------------------------------------------------------------------
// [SECTION] objects
// ---------------------------------------------------------------------------------------------
GameObject* World::create_object(std::string name, GameObject* parent) {
    auto owned = std::make_unique<GameObject>(*this, std::move(name));
    GameObject* o = owned.get();
    o->serial_ = ++serial_;
    o->slot_ = objects_.size();
    owned_.push_back(std::move(owned));
    objects_.push_back(o);
    structure_changed();
    if (parent)
        o->transform_.set_parent(&parent->transform_, false);
    else
        roots_.push_back(o);
    // Remembered so that wake_batch() can wake it when the outermost batch closes.
    if (batch_depth_ > 0) batch_.push_back(o);
    return o;
}

// Marks the whole subtree but queues only its top, since the flush walks the descendants itself. A
// second call, or a call on a child of a marked object, returns early, so nothing is queued twice.
// If a child is destroyed first and its parent later, both are queued, and the flush has already
// unlinked and released the child when it reaches the parent.
void World::destroy(GameObject* object) {
    if (!object || object->destroy_pending_) return;
    std::vector<GameObject*> stack{object};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        o->destroy_pending_ = true;
        for (Transform* c : o->transform_.children()) stack.push_back(&c->game_object());
    }
    destroy_queue_.push_back(object);
}

void World::destroy(Component* component) {
    if (!component || component->destroy_pending_) return;
    component->destroy_pending_ = true;
    // Part of the key of all_of_type(), so the by-type lists built before this call are rebuilt
    // without the component. Only the flush removes it from its object.
    ++components_marked_;
    hierarchy_changed();  // lookups skip a component marked for destruction
    component_destroy_queue_.push_back(component);
}

// Flushes everything queued so far, not just this object, so other objects and components
// destroyed earlier in the frame go now too.
void World::destroy_immediate(GameObject* object) {
    destroy(object);
    flush_destroyed();
}

void World::dont_destroy_on_load(GameObject* object) {
    if (!object) return;
    // The mark goes on the root even when a child is passed in, because destroy_scene_objects()
    // looks at roots only. The whole tree around the object survives as a result.
    object->transform_.root()->game_object().survive_ = true;
}

GameObject* World::instantiate_template(const std::string& name, GameObject* parent) {
    if (!loader_.instantiate_template)
        throw std::runtime_error("instantiate_template: no content loader is set");
    return loader_.instantiate_template(*this, name, parent);
}

GameObject* World::instantiate(const GameObject& original, GameObject* parent) {
    // Build the copy's tree first (so that every reference inside it can be remapped), then copy fields.
    reflect::Remap remap;
    std::vector<std::pair<const GameObject*, GameObject*>> pairs;
    // Holds back awake() and on_enable() until the second pass has filled in the fields. Inside a
    // batch that is already open, the copy wakes only when that outer one ends.
    begin_batch();
    std::vector<std::pair<const GameObject*, GameObject*>> stack{{&original, parent}};
    GameObject* root = nullptr;
    while (!stack.empty()) {
        auto [src, dst_parent] = stack.back();
        stack.pop_back();
        GameObject* o = create_object(src->name(), dst_parent);
        if (!root) root = o;
        // The fields are written directly, so refresh_activity() has to follow active_self_ and
        // moved() has to follow the local transform. The local values are copied as they are:
        // under a different parent the copy keeps its offset, not its place in the world.
        o->tag_ = src->tag_;
        o->layer_ = src->layer_;
        o->active_self_ = src->active_self_;
        o->refresh_activity();
        o->transform_.local_position_ = src->transform_.local_position_;
        o->transform_.local_rotation_ = src->transform_.local_rotation_;
        o->transform_.local_scale_ = src->transform_.local_scale_;
        o->transform_.moved();
        remap.objects[src] = o;
        pairs.emplace_back(src, o);
        for (const auto& c : src->components_) {
            if (c->destroy_pending_) continue;
            // typeid on a reference to a polymorphic object gives its concrete type, which is the
            // one the registry has to create.
            const Component& source = *c;
            const reflect::TypeInfo* info = reflect::Registry::instance().find(typeid(source));
            assert(info && "instantiate: a component type is not registered, so it cannot be copied");
            Component* copy = o->attach(info->create());
            copy->enabled_ = c->enabled_;
            remap.components[c.get()] = copy;
        }
        // Children in order: push in reverse so that they are created first to last.
        const auto& kids = src->transform_.children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.emplace_back(&(*it)->game_object(), o);
    }
    // Runs once every object and component of the copy exists, so remap already knows the target
    // of any reference inside the tree, including one to a later sibling.
    for (auto& [src, dst] : pairs) {
        // Counts only the components that were copied, so the skip below must match the one in the
        // first pass. For a source holding A, B (marked) and C, the copy holds A and C: A pairs
        // with index 0, B is passed over and C pairs with index 1.
        std::size_t j = 0;
        for (const auto& c : src->components_) {
            if (c->destroy_pending_) continue;
            Component* copy = dst->components_[j++].get();
            const Component& source = *c;
            reflect::Registry::instance().find(typeid(source))->copy_fields(source, *copy, remap);
        }
    }
    end_batch();
    return root;
}

// With a leading slash the first segment picks a root and the rest is looked up beneath it:
// "/A/B/C" tries find("B/C") on each root named A until one succeeds, so roots may share a name.
// Without the slash the whole text is compared with object names and is not split at slashes.
GameObject* World::find(std::string_view path) const {
    if (path.empty()) return nullptr;
    if (path.front() == '/') {
        path.remove_prefix(1);
        const auto slash = path.find('/');
        const std::string_view head = path.substr(0, slash);
        for (GameObject* r : roots_) {
            if (r->name() != head) continue;
            if (slash == std::string_view::npos) return r;
            if (GameObject* hit = r->find(path.substr(slash + 1))) return hit;
        }
        return nullptr;
    }
    // The null test is needed here and in the finds below, because on_destroy() may search while
    // the flush still has holes in objects_.
    for (GameObject* o : objects_)
        if (o && o->name() == path) return o;
    return nullptr;
}

GameObject* World::find_active(std::string_view name) const {
    for (GameObject* o : objects_)
        if (o && o->name() == name && o->active_in_hierarchy()) return o;
    return nullptr;
}

GameObject* World::find_with_tag(std::string_view tag) const {
    for (GameObject* o : objects_)
        if (o && o->tag() == tag && o->active_in_hierarchy()) return o;
    return nullptr;
}

std::vector<GameObject*> World::find_all_with_tag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (GameObject* o : objects_)
        if (o && o->tag() == tag && o->active_in_hierarchy()) out.push_back(o);
    return out;
}

void World::flush_destroyed() {
    // on_destroy may destroy more: loop until nothing is queued.
    while (!destroy_queue_.empty() || !component_destroy_queue_.empty()) {
        // Taken out before the walk so that on_destroy() can queue more components without
        // disturbing it. The outer loop picks those up in another round.
        auto components = std::move(component_destroy_queue_);
        component_destroy_queue_.clear();
        // Components go before objects in each round: releasing an object frees its components,
        // and the pointers in this list would then dangle.
        for (Component* c : components) {
            GameObject* o = c->object_;
            if (o->destroy_pending_) continue;  // goes with its object below
            stop_routines_of(*c);
            // The flag pairs on_disable() with an earlier on_enable(). It is cleared first, so
            // nothing done inside the callback can lead to a second on_disable().
            if (c->enable_called_) {
                c->enable_called_ = false;
                c->on_disable();
            }
            // A component that never woke, for example on an object that was never active, goes
            // without an on_destroy(). The erase after it frees the component.
            if (c->awoken_) c->on_destroy();
            auto& list = o->components_;
            list.erase(std::remove_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; }),
                       list.end());
            structure_changed();
        }
        auto objects = std::move(destroy_queue_);
        destroy_queue_.clear();
        for (GameObject* o : objects) {
            if (o->active_in_hierarchy()) o->deactivate_components();
            // on_destroy for the whole subtree, parents first.
            std::vector<GameObject*> subtree{o};
            // Walked by index because push_back may move the vector while it grows. The result is
            // breadth first: A with children B and C, and D under B, gives A, B, C, D.
            for (std::size_t i = 0; i < subtree.size(); ++i)
                for (Transform* c : subtree[i]->transform_.children()) subtree.push_back(&c->game_object());
            for (GameObject* s : subtree)
                for (std::size_t k = 0; k < s->components_.size(); ++k) {
                    Component* c = s->components_[k].get();
                    // The routines stop before the component's own on_destroy(), so none of them
                    // is resumed on a component that has been torn down. Its lifetime ends only
                    // after the callback.
                    stop_routines_of(*c);
                    if (c->awoken_) c->on_destroy();
                    c->lifetime_.end();
                }
            // Only the top of the subtree is unlinked. Its parent may live on and must not keep a
            // pointer to it, while the links further down disappear with the objects that hold
            // them.
            if (Transform* p = o->transform_.parent_) {
                auto& sib = p->children_;
                sib.erase(std::remove(sib.begin(), sib.end(), &o->transform_), sib.end());
                o->transform_.parent_ = nullptr;
                hierarchy_changed();
                o->transform_.moved();
                o->refresh_activity();
            } else {
                roots_.erase(std::remove(roots_.begin(), roots_.end(), o), roots_.end());
            }
            for (GameObject* s : subtree) release(s);
        }
    }
    if (!released_any_) return;
    // Close the holes (both lists keep the same order) and renumber the slots.
    released_any_ = false;
    // Both lists have their holes at the same indices, so removing them from each keeps the pairs
    // aligned. With A, a hole and C, C moves from slot 2 to slot 1, and the order by serial is
    // unchanged.
    objects_.erase(std::remove(objects_.begin(), objects_.end(), nullptr), objects_.end());
    owned_.erase(std::remove(owned_.begin(), owned_.end(), nullptr), owned_.end());
    for (std::size_t i = 0; i < objects_.size(); ++i) objects_[i]->slot_ = i;
}

void World::release(GameObject* object) {
    // By slot, not by search: a scene change releases every object, and a search each made that
    // quadratic in the scene's size.
    const std::size_t slot = object->slot_;
    assert(slot < objects_.size() && objects_[slot] == object && owned_[slot].get() == object &&
           "release: the object's slot is stale (the creation-order lists were changed outside the flush)");
    object->lifetime_.end();
    // An object can be released while the batch that made it is still open. Without this,
    // wake_batch() would later read freed memory.
    if (!batch_.empty()) batch_.erase(std::remove(batch_.begin(), batch_.end(), object), batch_.end());
    objects_[slot] = nullptr;
    released_any_ = true;
    structure_changed();
    // Frees the object, so it has to come after every use of it above.
    owned_[slot].reset();
}

// ---------------------------------------------------------------------------------------------
// [SECTION] batches
// ---------------------------------------------------------------------------------------------
void World::begin_batch() {
    ++batch_depth_;
}

void World::end_batch() {
    assert(batch_depth_ > 0 && "end_batch without begin_batch");
    // Batches nest, and only the outermost end wakes anything. That is how a template or copy made
    // while a scene loads waits for the whole scene.
    if (--batch_depth_ > 0) return;
    wake_batch();
}

void World::wake_batch() {
    // Creation order: parents before children, file order within a scene.
    auto batch = std::move(batch_);
    // From here on batch_ collects for a new batch, so an awake() that opens one of its own does
    // not disturb the objects being woken here.
    batch_.clear();
    for (GameObject* o : batch) {
        // Objects that are inactive or marked at their turn are passed over, and their components
        // stay unawoken. An earlier object's awake() can cause this, so the test is made here and
        // not when the batch is filled.
        if (!o->lifetime_.alive() || o->destroy_pending_ || !o->active_in_hierarchy()) continue;
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            if (c->destroy_pending_) continue;
            // Each component gets awake() and then on_enable() before the next one is touched.
            // Both flags are set ahead of their calls, so re-entry does not repeat them. A
            // disabled component still gets awake(), but no on_enable().
            if (!c->awoken_) {
                c->awoken_ = true;
                c->awake();
            }
            // awake() may have switched its own object off; then neither this component's
            // on_enable() nor the remaining components' awake() may run.
            if (!o->active_in_hierarchy()) break;
            if (c->enabled_ && !c->enable_called_) {
                c->enable_called_ = true;
                c->on_enable();
            }
        }
    }
}

// ---------------------------------------------------------------------------------------------
// [SECTION] frame loop
// ---------------------------------------------------------------------------------------------
void World::rebuild_pass(Pass pass) {
    if (pass == Pass::Start) {
        // The components of active objects that have not started.
        PassList& list = passes_[static_cast<int>(pass)];
        list.entries.clear();
        for (GameObject* o : objects_) {
            if (!o || !o->active_in_hierarchy_) continue;
            for (const auto& c : o->components_)
                if (!c->started_) list.entries.push_back({c.get(), o, o->serial_});
        }
        list.key = pass_key(pass);
        return;
    }
    // The update passes list the components whose type has the hook, which depends on nothing but the
    // objects and their components: one walk makes all three (a frame that made or released an object
    // walked the whole scene once per pass).
    constexpr std::pair<Pass, std::uint8_t> kHooks[] = {{Pass::FixedUpdate, Component::kFixedUpdate},
                                                        {Pass::Update, Component::kUpdate},
                                                        {Pass::LateUpdate, Component::kLateUpdate}};
    for (const auto& [p, hook] : kHooks) passes_[static_cast<int>(p)].entries.clear();
    for (GameObject* o : objects_) {
        if (!o) continue;
        for (const auto& c : o->components_) {
            if (!(c->phases_ & (Component::kFixedUpdate | Component::kUpdate | Component::kLateUpdate)))
                continue;
            for (const auto& [p, hook] : kHooks)
                if (c->phases_ & hook)
                    passes_[static_cast<int>(p)].entries.push_back({c.get(), o, o->serial_});
        }
    }
    // All three keys are set together, so when Update and LateUpdate come round later in the frame
    // they reuse this walk unless the structure has changed since.
    for (const auto& [p, hook] : kHooks) passes_[static_cast<int>(p)].key = pass_key(p);
}

template <class F>
void World::run_pass(Pass pass, F&& call) {
    PassList& list = passes_[static_cast<int>(pass)];
    // A list is valid only while its key matches. Releasing an object or component changes the
    // key, which is what keeps the raw pointers in the entries from being read after they dangle.
    if (list.key != pass_key(pass)) rebuild_pass(pass);
    for (std::size_t k = 0; k < list.entries.size(); ++k) {
        // Copied, because a rebuild during this round replaces the entries while e is still needed
        // to find the place again.
        const Entry e = list.entries[k];
        Component* c = e.component;
        // Read at the call and not when the list is built, so a component switched off or marked
        // by an earlier call in the same pass is skipped at once.
        if (!e.object->active_in_hierarchy_ || !c->enabled_ || c->destroy_pending_) continue;
        call(*c);
        if (list.key == pass_key(pass)) continue;
        // Something was added or released (or, for starts, switched on) during the call: carry on from
        // the same place in a fresh list. Objects made during an update pass have not started, so only
        // starts pick them up (as a start that makes objects lets them start in the same frame).
        rebuild_pass(pass);
        // Finds the component just called or, if it is no longer listed, the first entry of a
        // younger object. Say an update list has serials 1, 2, 3 and the call at index 1 makes
        // object 4: the component is found at 1 again, `at` moves to 2, k becomes 1 and the loop's
        // ++k continues at 2. If `at` is index 0, k wraps to the largest value and ++k brings it
        // back to 0.
        auto at = std::find_if(list.entries.begin(), list.entries.end(),
                               [&](const Entry& n) { return n.serial > e.serial || n.component == c; });
        if (at != list.entries.end() && at->component == c) ++at;
        k = static_cast<std::size_t>(at - list.entries.begin()) - 1;  // wraps to the next index
    }
}

void World::run_starts() {
    run_pass(Pass::Start, [](Component& c) {
        // The flag is set before start(), so a pass that is rebuilt during the call does not list
        // the component again. One that has not had its awake() keeps waiting.
        if (c.started_ || !c.awoken_) return;
        c.started_ = true;
        c.start();
    });
    // Started components leave the list; the ones still waiting (inactive objects) stay.
    PassList& list = passes_[static_cast<int>(Pass::Start)];
    // The key is left as it is, so the shortened list is reused in later frames until the
    // structure or some object's activity changes.
    std::erase_if(list.entries, [](const Entry& e) { return e.component->started_; });
}

void World::step(float real_seconds) {
    // A NaN, infinite or negative frame time becomes a frame of zero length: time stands still,
    // but the frame is counted and every phase runs. Longer frames are cut to kMaxFrameTime, which
    // also limits how many fixed steps one frame can trigger. A negative time scale counts as 0.
    if (!std::isfinite(real_seconds) || real_seconds < 0) real_seconds = 0;
    const float real = std::min(real_seconds, Time::kMaxFrameTime);
    const float scale = std::max(0.0f, time_.time_scale);
    time_.unscaled_delta_time = real;
    time_.delta_time = real * scale;
    time_.time += time_.delta_time;
    time_.unscaled_time += real;
    ++time_.frame_count;

    // Walked by index, here and below, because a hook may provide another System, and the growth
    // of systems_ would invalidate an iterator.
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->begin_frame(*this);
    run_starts();

    fixed_accumulator_ += time_.delta_time;
    time_.fixed_steps_this_frame = 0;
    // Callbacks in a fixed step see delta_time as the step's length, so the frame's own value is
    // kept here and put back after the loop.
    const float frame_delta = time_.delta_time;
    // Leftover time carries over: with a step of 0.02 and an empty accumulator, a frame of 0.05
    // runs two steps and leaves 0.01. The epsilon lets a remainder of 0.0199999 count as a full
    // step instead of slipping to the next frame. The test for a positive step length keeps a zero
    // step from looping forever.
    while (fixed_accumulator_ + kTimeEpsilon >= time_.fixed_delta_time && time_.fixed_delta_time > 0) {
        fixed_accumulator_ -= time_.fixed_delta_time;
        time_.in_fixed_step = true;
        time_.delta_time = time_.fixed_delta_time;
        run_pass(Pass::FixedUpdate, [](Component& c) {
            if (c.started_) c.fixed_update();
        });
        for (std::size_t i = 0; i < systems_.size(); ++i)
            systems_[i]->fixed_step(*this, time_.fixed_delta_time);
        time_.fixed_time += time_.fixed_delta_time;
        time_.in_fixed_step = false;
        ++time_.fixed_steps_this_frame;
    }
    // A step granted by the epsilon takes slightly more than was there, and the tiny debt is
    // dropped.
    if (fixed_accumulator_ < 0) fixed_accumulator_ = 0;
    time_.delta_time = frame_delta;

    run_pass(Pass::Update, [](Component& c) {
        if (c.started_) c.update();
    });
    run_timed_calls();
    run_routines();
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->after_update(*this);
    run_pass(Pass::LateUpdate, [](Component& c) {
        if (c.started_) c.late_update();
    });
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->late(*this);
    end_of_frame();
}

void World::advance(double game_seconds, float frame_seconds) {
    // Game time does not move at this scale, so waiting for it would never end and frames are
    // counted instead. Subtracting the epsilon before rounding up makes a quotient of 3.0000001
    // give 3 frames, not 4.
    if (time_.time_scale <= 0) {
        run_frames(std::max(1, static_cast<int>(std::ceil(game_seconds / frame_seconds - kTimeEpsilon))),
                   frame_seconds);
        return;
    }
    // Whole frames may overshoot: 0.05 seconds in frames of 0.02 at scale 1 takes three and ends
    // at 0.06. The loop also stops if the game sets the scale to 0 on the way, since the end could
    // then not be reached.
    const double end = time_.time + game_seconds;
    do {
        step(frame_seconds);
    } while (time_.time + kTimeEpsilon < end && time_.time_scale > 0);
}

void World::run_frames(int frames, float frame_seconds) {
    for (int i = 0; i < frames; ++i) step(frame_seconds);
}

void World::end_of_frame() {
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->end_frame(*this);
    flush_destroyed();
    if (pending_loads_.empty()) return;
    std::vector<PendingLoad> due;
    std::vector<PendingLoad> later;
    // An async request starts with frames_left at 1: the end of the frame it was made in lowers it
    // to 0, and the end of the next one performs it. A plain request starts at 0 and is due at
    // once.
    for (auto& l : pending_loads_) {
        if (l.frames_left <= 0)
            due.push_back(l);
        else
            later.push_back({l.scene, l.mode, l.frames_left - 1});
    }
    // Stored before any load runs, so a load requested by the new scene's awake() joins the
    // pending list and waits for the next end of frame.
    pending_loads_ = std::move(later);
    for (const auto& l : due) perform_load(l);
}

// ---------------------------------------------------------------------------------------------
// [SECTION] timed calls
// ---------------------------------------------------------------------------------------------
void World::invoke(Component& target, std::string_view operation, double delay, double interval) {
    // A delay that is negative or not finite means due now, yet the call still waits for
    // run_timed_calls(). Made in update() it runs in the same frame; made in late_update() or from
    // another timed call, in the next one.
    if (!std::isfinite(delay) || delay < 0) delay = 0;
    // The Ref tells whether the target still lives, while the bare address is only compared, never
    // followed. An interval of 0 or less makes a call that runs once.
    timed_calls_.push_back({Ref<Component>(&target), &target, std::string(operation), time_.time + delay,
                            interval, ++call_order_});
}

void World::cancel_invoke(const Component& target, std::string_view operation) {
    std::erase_if(timed_calls_, [&](const TimedCall& c) {
        // An empty operation name matches every call of the target.
        return c.key == &target && (operation.empty() || c.operation == operation);
    });
}

bool World::is_invoking(const Component& target, std::string_view operation) const {
    return std::any_of(timed_calls_.begin(), timed_calls_.end(), [&](const TimedCall& c) {
        return c.key == &target && c.target && (operation.empty() || c.operation == operation);
    });
}

bool World::call(Component& target, std::string_view operation) {
    return reflect::call_operation(target, operation);
}

void World::run_timed_calls() {
    const std::uint64_t last = call_order_;  // calls made during this phase wait for the next frame
    // The search starts afresh each round, since the operation just called may have added or
    // cancelled entries. It ends because every round either removes a call or gives it an order
    // above `last`, which the search skips.
    for (;;) {
        // The earliest due call, ties in the order they were made.
        auto best = timed_calls_.end();
        for (auto it = timed_calls_.begin(); it != timed_calls_.end(); ++it) {
            if (it->order > last || it->due > time_.time + kTimeEpsilon) continue;
            if (best == timed_calls_.end() || it->due < best->due ||
                (it->due == best->due && it->order < best->order))
                best = it;
        }
        if (best == timed_calls_.end()) break;
        // Copied, because the entry may be erased just below, and the operation itself can make
        // timed_calls_ grow.
        TimedCall call = *best;
        if (call.interval > 0) {
            // Counted from the due time and not from now, so repeats do not drift. The new order
            // also limits a repeat to one call per frame: with an interval of 0.1, a call due at
            // 1.0 and run at 1.25 is next due at 1.1, and runs again in the following frame.
            best->due += call.interval;
            best->order = ++call_order_;  // a repeat goes after the calls made so far
        } else {
            timed_calls_.erase(best);
        }
        Component* target = call.target.get();
        if (!target) {
            // Drop the dead calls only: the dead target's address may already belong to a new
            // component, whose calls must stay.
            std::erase_if(timed_calls_, [](const TimedCall& c) { return !c.target; });
            continue;
        }
        this->call(*target, call.operation);
    }
    // Also clears dead targets' calls that were not due yet and so were not met in the loop.
    std::erase_if(timed_calls_, [](const TimedCall& c) { return !c.target; });
}

// ---------------------------------------------------------------------------------------------
// [SECTION] routines
// ---------------------------------------------------------------------------------------------
RoutineId World::start_routine(Component& owner, Routine routine) {
    Routine::Handle h = routine.release();
    if (!h) return 0;
    if (!owner.object_->active_in_hierarchy()) {
        Log::error("start_routine: " + owner.object_->path() + " is inactive; the routine does not start");
        h.destroy();
        return 0;
    }
    RunningRoutine r{next_routine_++, Ref<Component>(&owner), &owner, h};
    const RoutineId id = r.id;
    if (!resume(r)) return 0;
    routines_.push_back(std::move(r));
    return id;
}

// Runs a routine to its next wait; false when it has finished or was stopped while it ran (its object
// switched off, or it stopped itself), and is gone.
bool World::resume(RunningRoutine& r) {
    // The entries form a stack, as a routine may start another while it runs. The inner resume
    // pops its own entry, so back() is this routine's again afterwards; it is read anew because
    // the vector may have moved.
    resuming_.push_back({r.id, r.key, false});
    r.handle.resume();
    const bool stopped = resuming_.back().stopped;
    resuming_.pop_back();
    auto& promise = r.handle.promise();
    // A coroutine may be destroyed only while it is suspended, so a stop that arrives while it
    // runs takes effect here, once control has come back. An error stored in the promise is logged
    // and ends this routine alone.
    if (r.handle.done() || stopped) {
        if (promise.error) {
            try {
                std::rethrow_exception(promise.error);
            } catch (const std::exception& e) {
                Log::error(std::string("routine failed: ") + e.what());
            } catch (...) {
                Log::error("routine failed");
            }
        }
        r.handle.destroy();
        r.handle = {};
        return false;
    }
    schedule(r);
    return true;
}

// Turns a wait into the moment it ends, counted from now. Game seconds stand still while the time
// scale is 0; real seconds do not.
void World::schedule(RunningRoutine& r) {
    const WaitCondition& w = r.handle.promise().wait;
    switch (w.kind) {
        case WaitCondition::Kind::GameSeconds:
            r.wake_game = time_.time + w.amount;
            break;
        case WaitCondition::Kind::RealSeconds:
            r.wake_real = time_.unscaled_time + w.amount;
            break;
        case WaitCondition::Kind::Frames:
            // At least one frame passes: at frame 10 an amount of 0 gives 11, an amount of 3 gives
            // 13, and 2.7 is cut to 2 and gives 12.
            r.wake_frame = time_.frame_count + static_cast<std::int64_t>(std::max(1.0, w.amount));
            break;
        default:
            break;
    }
}

void World::run_routines() {
    // Ids are collected first and looked up one by one, because a resumed routine may stop others
    // or start new ones, which would break an iterator. Routines started during this phase are not
    // in the snapshot and are first checked in the next frame.
    std::vector<RoutineId> ids;
    ids.reserve(routines_.size());
    for (const auto& r : routines_) ids.push_back(r.id);
    for (RoutineId id : ids) {
        auto it = std::find_if(routines_.begin(), routines_.end(),
                               [id](const RunningRoutine& r) { return r.id == id; });
        if (it == routines_.end()) continue;
        if (!it->owner) {
            it->handle.destroy();
            routines_.erase(it);
            continue;
        }
        const WaitCondition& w = it->handle.promise().wait;
        bool ready = false;
        switch (w.kind) {
            case WaitCondition::Kind::GameSeconds:
                ready = time_.time + kTimeEpsilon >= it->wake_game;
                break;
            case WaitCondition::Kind::RealSeconds:
                ready = time_.unscaled_time + kTimeEpsilon >= it->wake_real;
                break;
            case WaitCondition::Kind::Frames:
                ready = time_.frame_count >= it->wake_frame;
                break;
            case WaitCondition::Kind::Until:
                // A wait without a condition counts as met, so the routine cannot hang on it.
                ready = !w.until || w.until();
                break;
            case WaitCondition::Kind::None:
                ready = true;
                break;
        }
        if (!ready) continue;
        // Resume a moved-out copy: the routine may start others, which grows routines_.
        RunningRoutine r = std::move(*it);
        routines_.erase(it);
        // A routine that waits again goes to the back of the list, so the order in which routines
        // are checked can change from frame to frame.
        if (resume(r)) routines_.push_back(std::move(r));
    }
}

// A waiting routine is destroyed at once. One that is running is only marked: it carries on to its
// next wait or its end, and resume() then destroys it.
void World::stop_routine(RoutineId id) {
    for (auto& running : resuming_)
        if (running.id == id) running.stopped = true;
    auto it = std::find_if(routines_.begin(), routines_.end(),
                           [id](const RunningRoutine& r) { return r.id == id; });
    if (it == routines_.end()) return;
    it->handle.destroy();
    routines_.erase(it);
}

void World::stop_routines_of(const Component& owner) {
    for (auto& running : resuming_)
        if (running.key == &owner) running.stopped = true;
    std::erase_if(routines_, [&](RunningRoutine& r) {
        if (r.key != &owner) return false;
        r.handle.destroy();
        return true;
    });
}

// ---------------------------------------------------------------------------------------------
// [SECTION] scenes
// ---------------------------------------------------------------------------------------------
void World::load_scene(std::string_view name, LoadMode mode, bool async) {
    if (std::find(build_list_.begin(), build_list_.end(), name) == build_list_.end()) {
        Log::error("load_scene: '" + std::string(name) + "' is not in the build list");
        return;
    }
    // The name is checked against the build list at the request, so a bad one is reported in the
    // frame that asked for it and never becomes pending.
    pending_loads_.push_back({std::string(name), mode, async ? 1 : 0});
}

void World::load_scene(int build_index, LoadMode mode, bool async) {
    if (build_index < 0 || build_index >= static_cast<int>(build_list_.size())) {
        Log::error("load_scene: build index " + std::to_string(build_index) +
                   " is outside the build list of " + std::to_string(build_list_.size()) + " scenes");
        return;
    }
    load_scene(build_list_[static_cast<std::size_t>(build_index)], mode, async);
}

// Goes past the build list and the pending requests: any name the loader accepts will do, and
// loads already requested stay queued.
void World::load_scene_now(const std::string& name, LoadMode mode) {
    perform_load({name, mode, 0});
}

// Gives -1 before the first replacing load and for a scene loaded by name that the build list
// lacks. Additive loads do not change the active scene.
int World::active_scene_index() const {
    auto it = std::find(build_list_.begin(), build_list_.end(), active_scene_);
    return it == build_list_.end() ? -1 : static_cast<int>(it - build_list_.begin());
}

void World::destroy_scene_objects() {
    for (GameObject* r : std::vector<GameObject*>(roots_))
        if (!r->survive_) destroy(r);
    // Flushed here and not at the end of the frame, so the old scene's on_destroy() calls are done
    // before the new one is built.
    flush_destroyed();
    // Calls and routines of destroyed objects are dropped with them; nothing else carries over.
}

void World::perform_load(const PendingLoad& load) {
    // Checked before anything is destroyed, so a world without a loader keeps its present scene.
    if (!loader_.load_scene) throw std::runtime_error("load_scene: no content loader is set");
    // A scene change is a moment the player expects progress to be safe: changes the disk refused are
    // written again now rather than only at the next write.
    if (auto* store = find_service<prefs::Store>()) store->retry();
    if (load.mode == LoadMode::Replace) {
        destroy_scene_objects();
        // Set before the loader runs, so the new objects' awake() already sees the new scene's
        // name.
        active_scene_ = load.scene;
    }
    begin_batch();
    try {
        loader_.load_scene(*this, load.scene);
    } catch (...) {
        // The depth must come back down even on failure, or objects made afterwards would wait for
        // a batch that never ends. What the loader built before it threw is woken here and stays
        // in the world.
        end_batch();
        throw;
    }
    end_batch();
}

// ---------------------------------------------------------------------------------------------
// [SECTION] services
// ---------------------------------------------------------------------------------------------
void World::add_service(std::type_index type, std::shared_ptr<void> holder, System* system) {
    assert(!services_.count(type) && "provide: a service of this type is already provided");
    services_.emplace(type, std::move(holder));
    // find_service() also remembers that a type was not found, and that answer would otherwise
    // hide the service just added.
    service_cache_.clear();
    service_order_.push_back(type);
    if (system) systems_.push_back(system);
}

// One counter serves both find_service() and all_of_type(), so their caches have unused gaps. The
// numbers are shared by all worlds, while each world keeps its own caches and grows them on
// demand.
std::size_t World::next_service_slot() {
    static std::atomic<std::size_t> next{0};
    return next++;
}

void World::missing_service(const char* type) {
    throw std::logic_error(std::string("world: no service of type ") + type + " is provided");
}

// A store made here is the newest service at that moment, so ~World removes it before those
// provided earlier. perform_load() asks find_service() instead and so never creates one.
prefs::Store& World::prefs() {
    if (auto* s = find_service<prefs::Store>()) return *s;
    return provide<prefs::Store>(prefs::Store::in_memory());
}

}  // namespace trackbed::engine
