// Position, rotation and scale of a GameObject relative to its parent, and the ordered children.
// World values are derived from the parent chain on each read, so they are never stale.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "engine/core/math.hpp"

namespace trackbed::engine {

class GameObject;

class Transform {
  public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& game_object() const { return *owner_; }

    // Local values, relative to the parent.
    const Vec3& local_position() const { return local_position_; }
    void set_local_position(const Vec3& p) { assign(local_position_, p); }
    const Quat& local_rotation() const { return local_rotation_; }
    void set_local_rotation(const Quat& q) { assign(local_rotation_, glm::normalize(q)); }
    const Vec3& local_scale() const { return local_scale_; }
    void set_local_scale(const Vec3& s) { assign(local_scale_, s); }
    // Degrees, each read back in [0, 360).
    Vec3 local_euler_angles() const { return euler_from_quat(local_rotation_); }
    void set_local_euler_angles(const Vec3& degrees) { assign(local_rotation_, quat_from_euler(degrees)); }

    // Grows whenever the pose in the world may have changed: a local value of this transform or of an
    // ancestor, or the parent. Whoever keeps values derived from the pose (the physics' copy of a
    // collider) compares it instead of walking the parents again.
    std::uint64_t world_changes() const { return world_changes_; }

    // World values.
    Vec3 position() const;
    void set_position(const Vec3& p);
    Quat rotation() const;
    void set_rotation(const Quat& q);
    Vec3 euler_angles() const { return euler_from_quat(rotation()); }
    void set_euler_angles(const Vec3& degrees) { set_rotation(quat_from_euler(degrees)); }
    Vec3 lossy_scale() const;
    Mat4 local_to_world() const;
    Mat4 world_to_local() const;

    Vec3 forward() const { return rotation() * kForward; }
    Vec3 up() const { return rotation() * kUp; }
    Vec3 right() const { return rotation() * kRight; }
    Vec3 transform_point(const Vec3& local) const;
    Vec3 inverse_transform_point(const Vec3& world) const;
    Vec3 transform_direction(const Vec3& local) const { return rotation() * local; }

    void translate(const Vec3& delta_world) { set_position(position() + delta_world); }
    // Rotates about the object's own axes by Euler degrees.
    void rotate_local(const Vec3& degrees) { set_local_rotation(local_rotation_ * quat_from_euler(degrees)); }
    // Turns the object so that forward points at `target` (world), keeping up as close to `up` as possible.
    void look_at(const Vec3& target, const Vec3& up = kUp);

    // Hierarchy.
    Transform* parent() const { return parent_; }
    // Re-parents; with keep_world the world pose stays the same, otherwise the local values do.
    void set_parent(Transform* parent, bool keep_world = true);
    std::size_t child_count() const { return children_.size(); }
    Transform* child(std::size_t index) const {
        return index < children_.size() ? children_[index] : nullptr;
    }
    const std::vector<Transform*>& children() const { return children_; }
    // Child by name, or by a relative path "A/B/C"; nullptr when absent.
    Transform* find(std::string_view path) const;
    Transform* root();
    bool is_child_of(const Transform& ancestor) const;
    std::size_t sibling_index() const;
    void set_sibling_index(std::size_t index);

  private:
    friend class GameObject;
    friend class World;
    // Bit for bit: -0 and 0 are different numbers to what is computed from them.
    template <class T>
    void assign(T& field, const T& value) {
        if (std::memcmp(&field, &value, sizeof(T)) == 0) return;
        field = value;
        moved();
    }
    // Counts a change of the world pose on this transform and every descendant.
    void moved();

    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 local_position_{0, 0, 0};
    Quat local_rotation_{1, 0, 0, 0};
    Vec3 local_scale_{1, 1, 1};
    std::uint64_t world_changes_ = 0;
    // World values as last read, good while world_changes_ is what they were read at: every frame
    // reads the same poses many times over (physics, cameras, wheels, drawing), each a walk to the root.
    static constexpr std::uint64_t kNever = ~std::uint64_t{0};
    mutable Mat4 world_matrix_{1.0f};
    mutable std::uint64_t world_matrix_at_ = kNever;
    mutable Quat world_rotation_{1, 0, 0, 0};
    mutable std::uint64_t world_rotation_at_ = kNever;
    mutable Mat4 world_inverse_{1.0f};
    mutable std::uint64_t world_inverse_at_ = kNever;
};

}  // namespace trackbed::engine
