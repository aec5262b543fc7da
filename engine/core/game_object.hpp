// A named object in a scene: tag, layer, active flag, a Transform and an ordered list of components.
// Objects are created and destroyed through the World; destruction takes effect at the end of the frame.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ref.hpp"
#include "engine/core/transform.hpp"

namespace trackbed::engine {

class Component;
class World;

class GameObject {
  public:
    GameObject(World& world, std::string name);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    World& world() const { return *world_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    const std::string& name() const { return name_; }
    void set_name(std::string name) { name_ = std::move(name); }
    // Compared exactly; "Untagged" by default.
    const std::string& tag() const { return tag_; }
    void set_tag(std::string tag) { tag_ = std::move(tag); }
    bool compare_tag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void set_layer(int layer) { layer_ = layer; }

    bool active_self() const { return active_self_; }
    // Kept up to date on activation and re-parenting: every pass of the frame asks it of every object.
    bool active_in_hierarchy() const { return active_in_hierarchy_; }
    // Runs awake/on_enable or on_disable on every component whose hierarchy activity changes.
    void set_active(bool active);
    bool destroyed() const { return destroy_pending_; }
    // Path from the root of the scene, "/Canvas/HUD/Time".
    std::string path() const;

    // Components.
    template <class T, class... Args>
    T* add_component(Args&&... args) {
        return static_cast<T*>(attach(T::template create<T>(std::forward<Args>(args)...)));
    }
    Component* attach(std::unique_ptr<Component> component);
    template <class T>
    T* get_component() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !pending(*t)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> get_components() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !pending(*t)) out.push_back(t);
        return out;
    }
    // Searches this object, then its descendants depth first in child order.
    template <class T>
    T* get_component_in_children(bool include_inactive = false) const {
        if (!include_inactive && !active_in_hierarchy()) return nullptr;
        if (T* t = get_component<T>()) return t;
        for (Transform* c : transform_.children())
            if (T* t = c->game_object().get_component_in_children<T>(include_inactive)) return t;
        return nullptr;
    }
    template <class T>
    void get_components_in_children(std::vector<T*>& out, bool include_inactive = false) const {
        if (!include_inactive && !active_in_hierarchy()) return;
        for (T* t : get_components<T>()) out.push_back(t);
        for (Transform* c : transform_.children())
            c->game_object().get_components_in_children<T>(out, include_inactive);
    }
    template <class T>
    T* get_component_in_parent() const {
        for (const Transform* t = &transform_; t; t = t->parent())
            if (T* c = t->game_object().get_component<T>()) return c;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Children.
    std::size_t child_count() const { return transform_.child_count(); }
    GameObject* child(std::size_t index) const;
    // By name or relative path ("Panel/OK").
    GameObject* find(std::string_view path) const;

    const Lifetime& lifetime() const { return lifetime_; }
    // Survives replacing scene loads (only root objects can; a child survives with its root).
    bool survives_scene_load() const { return survive_; }

  private:
    friend class World;
    friend class Transform;
    friend class Component;
    // Reads through T so that Component only has to be complete where a lookup is instantiated
    // (this header is included before component.hpp finishes).
    template <class T>
    static bool pending(const T& c) {
        return c.Component::destroy_pending_;
    }
    void hierarchy_activity_changed(bool was_active);
    // Recomputes active_in_hierarchy_ for this object and its descendants from the parent's.
    void refresh_activity();
    void activate_components();
    void deactivate_components();

    World* world_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool active_self_ = true;
    bool active_in_hierarchy_ = true;  // active_self_ of this object and of every ancestor
    bool destroy_pending_ = false;
    bool survive_ = false;
    int scene_handle_ = 0;
    std::uint64_t serial_ = 0;  // creation order
    std::size_t slot_ = 0;      // index in the World's creation-order lists, kept by the World
    Transform transform_{*this};
    std::vector<std::unique_ptr<Component>> components_;
    Lifetime lifetime_;
};

}  // namespace trackbed::engine
