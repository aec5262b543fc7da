// The Euler convention (degrees, z then x then y, read back in [0, 360)), world and local transforms
// through parents, and look_at.
#include "engine/core/math.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/core/world.hpp"
#include "tests/support/harness.hpp"

namespace trackbed::engine {
namespace {

constexpr float kDeg = 1e-3f;  // read-back tolerance, degrees
constexpr float kLen = 1e-4f;  // metres

std::string str(const Vec3& v) {
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}

// The tolerance holds per axis, and a NaN makes its comparison false, so it fails the check.
void expect_near(const Vec3& actual, const Vec3& expected, float tol, const std::string& what = {}) {
    EXPECT_TRUE(std::abs(actual.x - expected.x) <= tol && std::abs(actual.y - expected.y) <= tol &&
                std::abs(actual.z - expected.z) <= tol)
        << what << " got " << str(actual) << ", expected " << str(expected);
}

// Same rotation (q and -q are the same).
bool same_rotation(const Quat& a, const Quat& b) {
    // For unit quaternions the dot product is the cosine of half the angle between the two
    // rotations, and the absolute value folds q and -q together. The limit of 1 - 1e-6 lets about
    // 0.16 degrees of difference through.
    return std::abs(glm::dot(a, b)) > 1 - 1e-6f;
}

struct EulerCase {
    Vec3 in;
    Vec3 reads;
};

TEST(Euler, ReadsBackEachAngleInZeroTo360) {
    // Yaw and roll outside the range come back by whole turns: -10 as 350, 370 as 10. Pitch past
    // 90 changes the other axes too: 135 reads as (45, 180, 180), the same rotation. At pitch 90
    // or 270 yaw and roll turn about one axis, and the last two rows expect the turn in yaw with
    // roll 0.
    const EulerCase cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        // Yaw.
        {{0, 90, 0}, {0, 90, 0}},
        {{0, 180, 0}, {0, 180, 0}},
        {{0, 270, 0}, {0, 270, 0}},
        {{0, 350, 0}, {0, 350, 0}},
        {{0, -10, 0}, {0, 350, 0}},
        {{0, 370, 0}, {0, 10, 0}},
        {{0, -90, 0}, {0, 270, 0}},
        {{0, 720, 0}, {0, 0, 0}},
        {{0, -360, 0}, {0, 0, 0}},
        {{0, 359.9f, 0}, {0, 359.9f, 0}},
        // Roll.
        {{0, 0, 90}, {0, 0, 90}},
        {{0, 0, 180}, {0, 0, 180}},
        {{0, 0, 270}, {0, 0, 270}},
        {{0, 0, 350}, {0, 0, 350}},
        {{0, 0, -10}, {0, 0, 350}},
        {{0, 0, 370}, {0, 0, 10}},
        // Pitch: comes back in [0, 90] or [270, 360); beyond that the same rotation reads the other way.
        {{45, 0, 0}, {45, 0, 0}},
        {{90, 0, 0}, {90, 0, 0}},
        {{270, 0, 0}, {270, 0, 0}},
        {{350, 0, 0}, {350, 0, 0}},
        {{-10, 0, 0}, {350, 0, 0}},
        {{370, 0, 0}, {10, 0, 0}},
        {{-90, 0, 0}, {270, 0, 0}},
        {{180, 0, 0}, {0, 180, 180}},
        {{135, 0, 0}, {45, 180, 180}},
        {{89.9f, 0, 0}, {89.9f, 0, 0}},
        {{270.1f, 0, 0}, {270.1f, 0, 0}},
        // Mixed.
        {{30, 45, 60}, {30, 45, 60}},
        {{-30, -45, -60}, {330, 315, 300}},
        {{350, 10, 200}, {350, 10, 200}},
        {{89.9f, 20, 30}, {89.9f, 20, 30}},
        {{90, 30, 0}, {90, 30, 0}},
        {{270, 40, 0}, {270, 40, 0}},
    };
    World world;
    GameObject* o = world.create_object("O");
    Transform& t = o->transform();
    for (const auto& c : cases) {
        const std::string what = "euler " + str(c.in);
        t.set_local_euler_angles(c.in);
        const Vec3 local = t.local_euler_angles();
        expect_near(local, c.reads, kDeg, what + " local");
        // The range is checked without a tolerance, since expect_near alone would accept -0.0005
        // where 0 is expected.
        for (float a : {local.x, local.y, local.z}) {
            EXPECT_GE(a, 0.0f) << what;
            EXPECT_LT(a, 360.0f) << what;
        }
        EXPECT_TRUE(same_rotation(quat_from_euler(local), quat_from_euler(c.in))) << what;
        t.set_euler_angles(c.in);
        expect_near(t.euler_angles(), c.reads, kDeg, what + " world");
    }
}

TEST(Euler, ReadBackIsAlwaysTheSameRotation) {
    // A grid through every quadrant, with pitches right at and around the gimbal lock.
    for (float x :
         {-135.0f, -90.0f, -89.99f, -45.0f, 0.0f, 10.0f, 89.9f, 89.995f, 90.0f, 90.01f, 135.0f, 269.995f})
        for (float y = -180; y <= 180; y += 37.5f)
            for (float z = -180; z <= 180; z += 37.5f) {
                // Ten values each of y and z, from -180 to 157.5, and twelve pitches make 1200
                // rotations. 37.5 is exact in a float, so the steps do not drift.
                const Quat q = quat_from_euler({x, y, z});
                const Vec3 e = euler_from_quat(q);
                ASSERT_TRUE(same_rotation(quat_from_euler(e), q))
                    << "euler " << str({x, y, z}) << " read back as " << str(e);
                // Pitch must land in the lower or upper quarter whatever went in: 135 reads as 45,
                // and 90.01 as about 89.99. The extra 0.0005 leaves room for rounding.
                EXPECT_TRUE(e.x < 90.0005f || e.x >= 270.0f) << "pitch " << x << " read " << e.x;
            }
}

// Each of the first two vectors would end elsewhere in another order. With the yaw first, forward
// in (90, 90, 0) would go to +x and the pitch about x would leave it there. With the pitch first,
// up in (90, 0, 90) would go to +z and the roll would leave it there.
TEST(Euler, AppliesZThenXThenY) {
    // (90, 90, 0): pitch down first, then the yaw turns a vector that already points down: still down.
    expect_near(quat_from_euler({90, 90, 0}) * kForward, {0, -1, 0}, kLen, "forward of (90, 90, 0)");
    // (90, 0, 90): the roll swings up to -x first; the pitch about x leaves it there.
    expect_near(quat_from_euler({90, 0, 90}) * kUp, {-1, 0, 0}, kLen, "up of (90, 0, 90)");
    expect_near(quat_from_euler({0, 90, 0}) * kForward, {1, 0, 0}, kLen, "yaw 90 faces +x");
}

TEST(Angles, WrapAndDeltaAngle) {
    // -1e-6 is the awkward row: adding 360 to it in float rounds to exactly 360, which is outside
    // the range, so the answer has to be 0. NaN must come out as 0 too.
    const struct {
        float in, out;
    } wraps[] = {{-10, 350},  {370, 10},        {360, 0},
                 {-360, 0},   {720.5f, 0.5f},   {-0.0f, 0},
                 {-1e-6f, 0}, {359.5f, 359.5f}, {std::numeric_limits<float>::quiet_NaN(), 0}};
    for (const auto& w : wraps) {
        EXPECT_NEAR(wrap_degrees(w.in), w.out, 1e-4f) << w.in;
        // -0 and 0 are equal to EXPECT_NEAR, so the sign bit needs its own check.
        EXPECT_FALSE(std::signbit(wrap_degrees(w.in))) << w.in << " must not read -0";
    }
    // The delta is the shorter way round, in (-180, 180]: 10 to 350 is 340 the long way, so -20. A
    // half turn reads as +180 whether the target is 180 or -180.
    const struct {
        float from, to, delta;
    } deltas[] = {{350, 10, 20}, {10, 350, -20}, {0, 180, 180}, {0, -180, 180}, {90, -270, 0}, {-10, 10, 20}};
    for (const auto& d : deltas)
        EXPECT_NEAR(delta_angle(d.from, d.to), d.delta, 1e-4f) << d.from << " -> " << d.to;
}

class Transforms : public ::testing::Test {
  protected:
    // The child's local (0, 0, 1) is scaled to (0, 0, 2), turned by the yaw to (2, 0, 0) and moved
    // by the parent's position to (3, 2, 3). The expected values in the tests below start from
    // this pose.
    Transforms() {
        parent = world.create_object("Parent");
        parent->transform().set_local_position({1, 2, 3});
        parent->transform().set_local_euler_angles({0, 90, 0});
        parent->transform().set_local_scale({2, 2, 2});
        child = world.create_object("Child", parent);
        child->transform().set_local_position({0, 0, 1});
    }
    World world;
    GameObject* parent = nullptr;
    GameObject* child = nullptr;
};

TEST_F(Transforms, WorldValuesComeThroughTheParent) {
    Transform& c = child->transform();
    expect_near(c.position(), {3, 2, 3}, kLen, "position");
    expect_near(c.forward(), {1, 0, 0}, kLen, "forward");
    expect_near(c.euler_angles(), {0, 90, 0}, kDeg, "euler");
    expect_near(c.lossy_scale(), {2, 2, 2}, kLen, "scale");
    expect_near(parent->transform().transform_point({0, 0, 1}), {3, 2, 3}, kLen, "transform_point");
    expect_near(parent->transform().inverse_transform_point({3, 2, 3}), {0, 0, 1}, kLen,
                "inverse_transform_point");
    expect_near(Vec3(c.local_to_world() * Vec4(0, 0, 0, 1)), {3, 2, 3}, kLen, "local_to_world");

    // A grandchild three levels down sees both parents.
    GameObject* g = world.create_object("Grandchild", child);
    // The child adds no scale or rotation of its own, so this offset is doubled by the parent to
    // (0, 2, 0), left alone by the yaw, and lands on (3, 4, 3). The two yaws of 90 add up to 180.
    g->transform().set_local_position({0, 1, 0});
    g->transform().set_local_euler_angles({0, 90, 0});
    expect_near(g->transform().position(), {3, 4, 3}, kLen, "grandchild position");
    expect_near(g->transform().euler_angles(), {0, 180, 0}, kDeg, "grandchild euler");

    // Moving the parent moves the child.
    parent->transform().set_position({0, 0, 0});
    expect_near(c.position(), {2, 0, 0}, kLen, "after moving the parent");
}

TEST_F(Transforms, SettingWorldValuesWritesTheMatchingLocalOnes) {
    Transform& c = child->transform();
    // The target is (0, 0, 2) away from the parent; undoing the yaw gives (-2, 0, 0), and undoing
    // the scale (-1, 0, 0).
    c.set_position({1, 2, 5});
    expect_near(c.local_position(), {-1, 0, 0}, kLen, "local position");
    expect_near(c.position(), {1, 2, 5}, kLen, "position");
    c.set_euler_angles({0, 0, 0});
    expect_near(c.local_euler_angles(), {0, 270, 0}, kDeg, "local euler");
    expect_near(c.forward(), {0, 0, 1}, kLen, "forward");
}

TEST_F(Transforms, ReparentingKeepsTheWorldPoseOrTheLocalValues) {
    Transform& c = child->transform();
    // Keeping the world pose moves the parent's share into the local values, so the local scale
    // goes from 1 to 2. Without a parent the child counts as a second root.
    c.set_parent(nullptr, true);
    expect_near(c.position(), {3, 2, 3}, kLen, "kept world position");
    expect_near(c.euler_angles(), {0, 90, 0}, kDeg, "kept world rotation");
    expect_near(c.local_scale(), {2, 2, 2}, kLen, "kept world scale");
    EXPECT_EQ(world.roots().size(), 2u);

    c.set_parent(&parent->transform(), true);
    expect_near(c.local_position(), {0, 0, 1}, kLen, "back under the parent");
    expect_near(c.local_scale(), {1, 1, 1}, kLen, "back under the parent");
    EXPECT_EQ(world.roots().size(), 1u);

    GameObject* other = world.create_object("Other");
    // With false the local numbers stay. Other has no offset, turn or scale, so the local (0, 0,
    // 1) is also the world position.
    c.set_parent(&other->transform(), false);
    expect_near(c.local_position(), {0, 0, 1}, kLen, "local values kept");
    expect_near(c.position(), {0, 0, 1}, kLen, "so the world pose changed");
    EXPECT_EQ(child->path(), "/Other/Child");
    EXPECT_EQ(parent->child_count(), 0u);
}

TEST_F(Transforms, LookAtTurnsForwardTowardsTheTarget) {
    GameObject* o = world.create_object("Eye");
    Transform& t = o->transform();
    const struct {
        Vec3 target;
        Vec3 euler;
    } cases[] = {
        {{10, 0, 0}, {0, 90, 0}},  {{0, 0, -5}, {0, 180, 0}},
        {{-3, 0, 0}, {0, 270, 0}}, {{0, 5, 5}, {315, 0, 0}},  // looking up is a negative pitch
        {{0, -5, 5}, {45, 0, 0}},
    };
    // Eye stays at the origin, so the normalised target is the expected forward. Nothing is reset
    // between rows: each look_at has to replace the rotation left by the one before.
    for (const auto& c : cases) {
        t.look_at(c.target);
        expect_near(t.forward(), glm::normalize(c.target), kLen, "forward to " + str(c.target));
        expect_near(t.euler_angles(), c.euler, 0.01f, "euler to " + str(c.target));
        EXPECT_GT(t.up().y, 0.0f) << "up stays up";
    }
    t.look_at({0, 10, 0});  // straight up: no defined yaw, but no NaN either
    expect_near(t.forward(), {0, 1, 0}, kLen, "straight up");
    const Quat before = t.rotation();
    t.look_at(t.position());
    EXPECT_TRUE(same_rotation(t.rotation(), before)) << "looking at itself leaves the rotation alone";

    // Under a rotated, scaled parent the world forward still points at the target.
    child->transform().look_at({3, 2, 10});
    expect_near(child->transform().forward(), {0, 0, 1}, kLen, "child forward");
    // The child is at (3, 2, 3), so this target lies along -x and the previous one along +z. In
    // both cases the parent's yaw of 90 has to be taken out of the local rotation.
    child->transform().look_at({0, 2, 3});
    expect_near(child->transform().forward(), {-1, 0, 0}, kLen, "child forward");
}

}  // namespace
}  // namespace trackbed::engine
