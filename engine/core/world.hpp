// The running world: every object of the loaded scenes, the frame loop, game time, timed calls,
// waiting routines, scene loading and the services the game reaches (preference store, input, audio,
// physics...). Exactly one World is current at a time; world() returns it.
//
// Frame order (step): input -> start() of components that became active -> fixed steps (fixed_update,
// then each system's fixed_step, e.g. physics and its events) -> update() -> due timed calls and
// waiting routines -> systems' after_update (tweens) -> late_update() -> systems' late (render) ->
// end of frame: destroy what was destroyed, then perform a requested scene load.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/time.hpp"

namespace trackbed::engine {

namespace prefs {
class Store;
}

// A per-frame participant that is not a component (physics, tweens, audio, input...). Hooks run at
// the frame's named points; all default to nothing.
class System {
  public:
    virtual ~System() = default;
    virtual void begin_frame(World&) {}
    virtual void fixed_step(World&, float /*dt*/) {}
    virtual void after_update(World&) {}
    virtual void late(World&) {}
    virtual void end_frame(World&) {}
};

enum class LoadMode { Replace, Additive };

// How content is turned into objects: set by engine/scene_io so that the core knows no file format.
struct ContentLoader {
    // Builds the named scene's objects into the world (inside a creation batch). Throws on bad content.
    std::function<void(World&, const std::string& scene)> load_scene;
    // Builds a copy of the named template under parent (nullptr: a root). Throws on bad content.
    std::function<GameObject*(World&, const std::string& name, GameObject* parent)> instantiate_template;
};

class World {
  public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World* current();
    // Makes this world the one world() returns (the newest World is current until it dies).
    void make_current();

    // ---- objects ----
    // A new active object (a root when parent is null). Inside a creation batch its components wake
    // when the batch ends; otherwise as they are added.
    GameObject* create_object(std::string name, GameObject* parent = nullptr);
    // Marks the object and its descendants for destruction at the end of the frame.
    void destroy(GameObject* object);
    void destroy(Component* component);
    // Destroys now, without waiting for the end of the frame (tests and shutdown only).
    void destroy_immediate(GameObject* object);
    // Keeps a root object (and its children) through replacing scene loads.
    void dont_destroy_on_load(GameObject* object);
    // A copy of an object and its descendants with their components; references between objects of the
    // copy are remapped to the copy, references outside it are kept.
    GameObject* instantiate(const GameObject& original, GameObject* parent = nullptr);
    // A copy of a content template ("dump_truck"); throws on an unknown template.
    GameObject* instantiate_template(const std::string& name, GameObject* parent = nullptr);

    const std::vector<GameObject*>& roots() const { return roots_; }
    // Grows whenever some object's activity in the hierarchy flips (switched on or off, re-parented,
    // made or copied inactive): a system that keeps what it found inactive can skip it while this stays.
    std::uint64_t activity_changes() const { return activity_version_; }
    // Grows whenever the components an object holds, or its parent, may have changed (a component
    // added, marked for destruction or released; an object made, re-parented or released): a lookup
    // of a component on an object or its ancestors kept while this stays is still right.
    std::uint64_t hierarchy_changes() const { return hierarchy_version_; }
    // Every find sees an object destroyed this frame until the end of the frame, as the rest of the
    // frame does; GameObject::destroyed() tells it apart.
    // "/A/B/C" from the scene root, or a plain name searched over every live object (active or not).
    GameObject* find(std::string_view path_or_name) const;
    // The first object with that name that is active in its hierarchy (creation order).
    GameObject* find_active(std::string_view name) const;
    // Active objects only, in creation order.
    GameObject* find_with_tag(std::string_view tag) const;
    std::vector<GameObject*> find_all_with_tag(std::string_view tag) const;
    template <class T>
    T* find_object_of_type(bool include_inactive = false) const {
        for (const Found& f : all_of_type<T>())
            if (include_inactive || f.object->active_in_hierarchy()) return static_cast<T*>(f.component);
        return nullptr;
    }
    template <class T>
    std::vector<T*> find_objects_of_type(bool include_inactive = false) const {
        std::vector<T*> out;
        for (const Found& f : all_of_type<T>())
            if (include_inactive || f.object->active_in_hierarchy())
                out.push_back(static_cast<T*>(f.component));
        return out;
    }
    std::size_t object_count() const { return objects_.size(); }

    // Creation batches: objects made inside one wake together when the outermost batch ends, in
    // creation order, so that every awake() of a loaded scene runs before any start().
    void begin_batch();
    void end_batch();

    // ---- time and loop ----
    Time& time() { return time_; }
    const Time& time_state() const { return time_; }
    // One frame of `real_seconds` (the window's measured frame time, or headless's fixed one).
    void step(float real_seconds);
    // Runs whole frames of frame_seconds until `game_seconds` of game time have passed (at least one
    // frame). While the time scale is 0 it runs `game_seconds / frame_seconds` frames instead.
    void advance(double game_seconds, float frame_seconds = 1.0f / 60.0f);
    void run_frames(int frames, float frame_seconds = 1.0f / 60.0f);

    // ---- timed calls ----
    void invoke(Component& target, std::string_view operation, double delay, double interval = -1);
    void cancel_invoke(const Component& target, std::string_view operation);
    bool is_invoking(const Component& target, std::string_view operation) const;
    // Calls a registered operation by name at once; false (and an error line) when the type has none.
    bool call(Component& target, std::string_view operation);

    // ---- routines ----
    RoutineId start_routine(Component& owner, Routine routine);
    void stop_routine(RoutineId id);
    void stop_routines_of(const Component& owner);
    std::size_t routine_count() const { return routines_.size(); }

    // ---- scenes ----
    // The build list: scene names in build order.
    void set_build_list(std::vector<std::string> scenes) { build_list_ = std::move(scenes); }
    const std::vector<std::string>& build_list() const { return build_list_; }
    void set_content_loader(ContentLoader loader) { loader_ = std::move(loader); }
    const ContentLoader& content_loader() const { return loader_; }
    // Requests a load at the end of this frame (async: at the end of the next one). Code that runs
    // after the call still runs in the old scene. Unknown names are an error line and nothing loads.
    void load_scene(std::string_view name, LoadMode mode = LoadMode::Replace, bool async = false);
    void load_scene(int build_index, LoadMode mode = LoadMode::Replace, bool async = false);
    // Loads a scene now, outside any frame (start-up and tests).
    void load_scene_now(const std::string& name, LoadMode mode = LoadMode::Replace);
    const std::string& active_scene() const { return active_scene_; }
    int active_scene_index() const;
    bool scene_load_pending() const { return !pending_loads_.empty(); }

    // ---- systems and services ----
    // Takes ownership of a service; a service that is also a System joins the frame. One per type.
    template <class T>
    T& provide(std::unique_ptr<T> service) {
        T& ref = *service;
        System* as_system = nullptr;
        if constexpr (std::is_base_of_v<System, T>) as_system = service.get();
        std::shared_ptr<void> holder(service.release(), [](void* p) { delete static_cast<T*>(p); });
        add_service(std::type_index(typeid(T)), std::move(holder), as_system);
        return ref;
    }
    template <class T>
    T* find_service() const {
        // Components ask for services every frame, and the map's comparisons of type names were a
        // string compare each: the answer is kept per type until the services change.
        static const std::size_t slot = next_service_slot();
        if (slot < service_cache_.size() && service_cache_[slot].known)
            return static_cast<T*>(service_cache_[slot].service);
        auto it = services_.find(std::type_index(typeid(T)));
        T* found = it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
        if (slot >= service_cache_.size()) service_cache_.resize(slot + 1);
        service_cache_[slot] = {found, true};
        return found;
    }
    template <class T>
    T& service() const {
        T* s = find_service<T>();
        if (!s) missing_service(typeid(T).name());
        return *s;
    }
    // The preference store; a world without one gets an in-memory store on first use.
    prefs::Store& prefs();

  private:
    friend class GameObject;
    friend class Component;
    friend class Transform;
    struct TimedCall {
        Ref<Component> target;
        const Component* key;
        std::string operation;
        double due;
        double interval;
        std::uint64_t order;
    };
    struct RunningRoutine {
        RoutineId id;
        Ref<Component> owner;
        const Component* key;
        Routine::Handle handle;
        double wake_game = 0, wake_real = 0;
        std::int64_t wake_frame = 0;
    };
    struct PendingLoad {
        std::string scene;
        LoadMode mode;
        int frames_left;
    };

    void add_service(std::type_index type, std::shared_ptr<void> holder, System* system);
    [[noreturn]] static void missing_service(const char* type);
    void register_object(GameObject* object);
    void wake_batch();
    void run_starts();
    void run_timed_calls();
    void run_routines();
    bool resume(RunningRoutine& r);
    void schedule(RunningRoutine& r);
    void end_of_frame();
    void flush_destroyed();
    void perform_load(const PendingLoad& load);
    void destroy_scene_objects();
    void release(GameObject* object);
    // The frame's passes over components. Each walks a list of the components in frame order
    // (objects in creation order, then each object's components in order), rebuilt only when the
    // objects or their components change; activity, enabling and start are read at the call.
    enum class Pass { Start, FixedUpdate, Update, LateUpdate };
    struct Entry {
        Component* component;
        GameObject* object;
        std::uint64_t serial;  // the object's creation order
    };
    void structure_changed() {
        ++structure_version_;
        ++hierarchy_version_;
    }
    void hierarchy_changed() { ++hierarchy_version_; }
    void activity_changed() { ++activity_version_; }
    // What a pass's list depends on: starts only list the components of active objects.
    std::uint64_t pass_key(Pass pass) const {
        return structure_version_ + (pass == Pass::Start ? activity_version_ : 0);
    }
    void rebuild_pass(Pass pass);
    template <class F>
    void run_pass(Pass pass, F&& call);

    Time time_;
    double fixed_accumulator_ = 0.0;
    // Creation order; owned through owned_. Released objects leave nullptr holes until the end of the
    // flush (so that walks by index stay valid): every walk skips them.
    std::vector<GameObject*> objects_;
    std::vector<std::unique_ptr<GameObject>>
        owned_;                  // same order as objects_; GameObject::slot_ indexes both
    bool released_any_ = false;  // holes to close at the end of the flush
    std::vector<GameObject*> roots_;
    std::vector<GameObject*> batch_;
    int batch_depth_ = 0;
    std::uint64_t serial_ = 0;
    std::vector<GameObject*> destroy_queue_;
    std::vector<Component*> component_destroy_queue_;
    // Bumped whenever an object or a component is added or released; each pass's list remembers the
    // key (pass_key) it was built at.
    std::uint64_t structure_version_ = 0;
    std::uint64_t activity_version_ = 0;   // bumped when an object's activity in the hierarchy flips
    std::uint64_t hierarchy_version_ = 0;  // see hierarchy_changes()
    std::uint64_t components_marked_ = 0;  // components marked for destruction so far
    struct PassList {
        std::vector<Entry> entries;
        std::uint64_t key = ~std::uint64_t{0};
    };
    PassList passes_[4];

    std::vector<TimedCall> timed_calls_;
    std::uint64_t call_order_ = 0;
    std::vector<RunningRoutine> routines_;
    RoutineId next_routine_ = 1;
    // Routines running right now (a routine may start another), which are outside routines_ while
    // they run: a stop aimed at one of them is noted here and honoured when it next waits.
    struct Resuming {
        RoutineId id;
        const Component* key;
        bool stopped;
    };
    std::vector<Resuming> resuming_;

    std::vector<std::string> build_list_;
    ContentLoader loader_;
    std::string active_scene_;
    std::vector<PendingLoad> pending_loads_;

    std::map<std::type_index, std::shared_ptr<void>> services_;
    // find_service's answers by type (a process-wide number per type), emptied whenever services_ changes.
    struct CachedService {
        void* service = nullptr;
        bool known = false;
    };
    mutable std::vector<CachedService> service_cache_;
    static std::size_t next_service_slot();
    // find_object(s)_of_type's walk by type, active or not, in creation order: asked every frame (the
    // shared message card, the primary camera), it was a cast of every component of a scene's
    // thousands of objects. Kept while the structure stays (a component or object added or released)
    // and no component is marked for destruction; a new parent changes nothing here, and activity is
    // read at the call.
    struct Found {
        GameObject* object;
        void* component;  // a T* of the list's type
    };
    struct FoundOfType {
        std::uint64_t key = ~std::uint64_t{0};
        std::vector<Found> found;
    };
    mutable std::vector<FoundOfType> type_cache_;
    template <class T>
    const std::vector<Found>& all_of_type() const {
        static const std::size_t slot = next_service_slot();
        if (slot >= type_cache_.size()) type_cache_.resize(slot + 1);
        FoundOfType& entry = type_cache_[slot];
        const std::uint64_t key = structure_version_ + components_marked_;
        if (entry.key != key) {
            entry.found.clear();
            // Most components are no T, and a cast that fails compares type names all the way up: each
            // concrete type is asked once.
            // (Keyed by the type's own record: hashing its name was a fifth of the walk.)
            static thread_local std::unordered_map<const std::type_info*, bool> is_t;
            for (GameObject* o : objects_) {
                if (!o) continue;
                for (const auto& owned : o->components()) {
                    Component* c = owned.get();
                    auto [it, fresh] = is_t.try_emplace(&typeid(*c), false);
                    if (fresh) it->second = dynamic_cast<T*>(c) != nullptr;
                    if (it->second && !c->destroyed()) entry.found.push_back({o, dynamic_cast<T*>(c)});
                }
            }
            entry.key = key;
        }
        return entry.found;
    }
    std::vector<std::type_index> service_order_;
    std::vector<System*> systems_;
    World* previous_current_ = nullptr;
};

// The current world. Asserts when none exists.
World& world();

}  // namespace trackbed::engine
