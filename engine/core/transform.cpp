/*
 * Derives world poses from local values and keeps the parent and child links consistent. Setters
 * for world values convert through the parent and store a local value by assign, which calls moved
 * when the bits differ. moved raises a counter over the whole subtree, and the cached matrix,
 * inverse and rotation are rebuilt on the next read that finds the counter changed. set_parent
 * also updates the world's list of roots and the owner's activity.
 */
#include "engine/core/transform.hpp"

#include <algorithm>
#include <cassert>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"

namespace trackbed::engine {

Vec3 Transform::position() const {
    if (!parent_) return local_position_;
    return parent_->transform_point(local_position_);
}

// Each transform compares its caches with its own counter only, so a descendant left out here
// would go on returning its old pose.
void Transform::moved() {
    ++world_changes_;
    for (Transform* c : children_) c->moved();
}

void Transform::set_position(const Vec3& p) {
    assign(local_position_, parent_ ? parent_->inverse_transform_point(p) : p);
}

Quat Transform::rotation() const {
    if (!parent_) return local_rotation_;
    if (world_rotation_at_ != world_changes_) {
        // Composed from rotations alone instead of being taken from the matrix, so scale never
        // enters it.
        world_rotation_ = glm::normalize(parent_->rotation() * local_rotation_);
        world_rotation_at_ = world_changes_;
    }
    return world_rotation_;
}

void Transform::set_rotation(const Quat& q) {
    assign(local_rotation_,
           parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * q) : glm::normalize(q));
}

// Multiplies axis by axis and ignores rotation, so with uneven scales and turned children it only
// approximates what the matrix does.
Vec3 Transform::lossy_scale() const {
    return parent_ ? parent_->lossy_scale() * local_scale_ : local_scale_;
}

Mat4 Transform::local_to_world() const {
    if (world_matrix_at_ != world_changes_) {
        // Read right to left: a point is scaled, then rotated, then moved, and the parent's matrix
        // applies last.
        const Mat4 m = glm::translate(Mat4(1.0f), local_position_) * glm::mat4_cast(local_rotation_) *
                       glm::scale(Mat4(1.0f), local_scale_);
        world_matrix_ = parent_ ? parent_->local_to_world() * m : m;
        world_matrix_at_ = world_changes_;
    }
    return world_matrix_;
}

Mat4 Transform::world_to_local() const {
    // Children placed in world terms (bodies written back, walkers) ask their parent every frame.
    if (world_inverse_at_ != world_changes_) {
        // Needs a nonzero scale on every axis up to the root, as a flattened matrix has no
        // inverse.
        world_inverse_ = glm::inverse(local_to_world());
        world_inverse_at_ = world_changes_;
    }
    return world_inverse_;
}

Vec3 Transform::transform_point(const Vec3& local) const {
    return Vec3(local_to_world() * Vec4(local, 1.0f));
}

Vec3 Transform::inverse_transform_point(const Vec3& world) const {
    return Vec3(world_to_local() * Vec4(world, 1.0f));
}

void Transform::look_at(const Vec3& target, const Vec3& up) {
    const Vec3 dir = target - position();
    // A target at the object's own position gives no direction, so the rotation stays as it was.
    if (glm::length(dir) < 1e-6f) return;
    set_rotation(look_rotation(dir, up));
}

void Transform::set_parent(Transform* parent, bool keep_world) {
    // Returning here also keeps the place among the siblings, which removal and re-adding would
    // move to the end.
    if (parent == parent_) return;
    // A cycle would make the walks up and down the hierarchy endless; the check exists only in
    // builds with assertions on.
    assert((!parent || !parent->is_child_of(*this)) &&
           "set_parent: a transform cannot become its own descendant");
    // The world pose and the activity must be read while the old parent is still linked.
    const Vec3 wp = position();
    const Quat wr = rotation();
    const Vec3 ws = lossy_scale();
    const bool was_active = owner_->active_in_hierarchy();
    auto& roots = owner_->world().roots_;
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    } else {
        roots.erase(std::remove(roots.begin(), roots.end(), owner_), roots.end());
    }
    parent_ = parent;
    owner_->world().hierarchy_changed();
    if (parent_)
        parent_->children_.push_back(this);
    else
        roots.push_back(owner_);
    owner_->refresh_activity();
    // Needed even when no local value changes: the new parent alone alters the world pose, and
    // assign counts only changed bits.
    moved();
    if (keep_world) {
        set_position(wp);
        set_rotation(wr);
        const Vec3 ps = parent_ ? parent_->lossy_scale() : Vec3{1, 1, 1};
        // A world scale of 2 under a parent scale of 4 becomes 0.5; where the parent's axis is 0,
        // the world value is stored undivided.
        assign(local_scale_, Vec3{ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y,
                                  ps.z != 0 ? ws.z / ps.z : ws.z});
    }
    // Comes last, when links and pose are settled, and is given the activity from before the move.
    owner_->hierarchy_activity_changed(was_active);
}

// Walks one path part at a time; an empty path gives this transform, and ".." above a root gives
// nullptr.
Transform* Transform::find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty() && at) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            at = at->parent_;
            continue;
        }
        const Transform* next = nullptr;
        for (const Transform* c : at->children_) {
            // The first child of that name is final: if two are called A and only the second has a
            // B, "A/B" finds nothing.
            if (c->owner_->name() == part) {
                next = c;
                break;
            }
        }
        at = next;
    }
    return const_cast<Transform*>(at);
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

// A transform counts as its own child here, which is how set_parent's check also covers parenting
// to itself.
bool Transform::is_child_of(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

std::size_t Transform::sibling_index() const {
    if (!parent_) return 0;
    const auto& s = parent_->children_;
    return static_cast<std::size_t>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::set_sibling_index(std::size_t index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    // The index applies after removal: in A, B, C, moving A to 1 gives B, A, C. Larger values mean
    // the end.
    s.insert(s.begin() + static_cast<std::ptrdiff_t>(std::min(index, s.size())), this);
}

}  // namespace trackbed::engine
