// Which cameras the window draws and how: the primary view (a camera that a vehicle or follow camera
// moves beats a fixed main camera), insets by depth with the round one square, the "Radar" layer rule,
// and the handedness of the view matrix (the engine's +z forward and +x right must reach the screen so).
#include <gtest/gtest.h>

#include "engine/core/layers.hpp"
#include "engine/frontend/window/camera_views.hpp"
#include "engine/physics/vehicle_camera.hpp"
#include "tests/support/harness.hpp"

namespace trackbed::engine::frontend::window {
namespace {

render::Camera& camera(World& w, const std::string& name, bool main, int depth) {
    GameObject* o = w.create_object(name);
    auto* c = o->add_component<render::Camera>();
    c->main = main;
    c->depth = depth;
    return *c;
}

int radar_layer() {
    if (auto l = layer_from_name("Radar")) return *l;
    register_layer("Radar", 9);
    return 9;
}

TEST(CameraViews, LayerMaskKeepsRadarMarkersOutOfNormalViews) {
    const unsigned radar = 1u << radar_layer();
    render::Camera everything;  // culling_mask -1
    EXPECT_EQ(effective_layer_mask(everything) & radar, 0u);
    EXPECT_NE(effective_layer_mask(everything) & 1u, 0u);  // the default layer is drawn
    render::Camera radar_camera;
    radar_camera.culling_mask = static_cast<int>(radar);
    EXPECT_EQ(effective_layer_mask(radar_camera), radar);
    render::Camera explicit_all;
    explicit_all.culling_mask = 0x7fffffff;  // a mask that names the layer draws it
    EXPECT_NE(effective_layer_mask(explicit_all) & radar, 0u);
}

TEST(CameraViews, FollowDrivenMainCameraIsPrimaryAndInsetsFollowByDepth) {
    testing::Sim sim;
    World& w = sim.world();
    camera(w, "Scene camera", true, 5);  // higher depth, but fixed
    render::Camera& chase = camera(w, "Chase", true, 0);
    chase.game_object().add_component<physics::VehicleCamera>();
    render::Camera& radar = camera(w, "Radar", false, 3);
    radar.round_inset = true;
    radar.viewport = {0.8f, 0.7f, 0.2f, 0.3f};
    render::Camera& mirror = camera(w, "Mirror", false, 1);
    mirror.viewport = {0.4f, 0.9f, 0.2f, 0.1f};
    render::Camera& hidden = camera(w, "Hidden", false, 2);
    hidden.game_object().set_active(false);
    render::Camera& disabled = camera(w, "Disabled", false, 2);
    disabled.set_enabled(false);

    const std::vector<CameraView> views = collect_views(w, 1280, 720);
    ASSERT_EQ(views.size(), 3u);
    EXPECT_EQ(views[0].camera, &chase);
    EXPECT_TRUE(views[0].primary);
    EXPECT_EQ(views[1].camera, &mirror);
    EXPECT_EQ(views[2].camera, &radar);
    // The round inset is the square centred in its viewport: 256 x 216 pixels -> 216 x 216.
    const PixelRect r = views[2].rect;
    EXPECT_TRUE(views[2].round);
    EXPECT_EQ(r.width, 216);
    EXPECT_EQ(r.height, 216);
    EXPECT_EQ(r.x, 1024 + 20);
    EXPECT_EQ(r.y, 504);

    // A 4:3 window letterboxes the interface (1024 x 576 from y = 96): the inset sits in that area,
    // on the frame the interface draws for it, while the primary view fills the window.
    const PixelRect area{0, 96, 1024, 576};
    const std::vector<CameraView> boxed = collect_views(w, 1024, 768, &area);
    ASSERT_EQ(boxed.size(), 3u);
    EXPECT_EQ(boxed[0].rect.width, 1024);
    EXPECT_EQ(boxed[0].rect.height, 768);
    const PixelRect b = boxed[2].rect;  // viewport 819 x 403 + 205 x 173 -> a 173 square
    EXPECT_EQ(b.width, 173);
    EXPECT_EQ(b.height, 173);
    EXPECT_EQ(b.x, 819 + (205 - 173) / 2);
    EXPECT_EQ(b.y, 96 + 403);
}

TEST(CameraViews, WithoutAFollowCameraTheDeepestMainCameraWins) {
    testing::Sim sim;
    World& w = sim.world();
    camera(w, "A", true, 0);
    render::Camera& b = camera(w, "B", true, 2);
    camera(w, "C", true, 2);  // same depth, created later: the first keeps it
    const std::vector<CameraView> views = collect_views(w, 800, 600);
    ASSERT_EQ(views.size(), 1u);
    EXPECT_EQ(views[0].camera, &b);
    EXPECT_TRUE(collect_views(w, 0, 600).empty());  // a minimised window draws nothing
}

TEST(CameraViews, ViewMatrixKeepsForwardAheadAndRightOnTheRight) {
    // A camera at (1, 2, 3) turned 90 degrees to the right (yaw): its forward is world +x.
    const Vec3 eye{1, 2, 3};
    const Quat yaw = quat_from_euler({0, 90, 0});
    const Mat4 v = view_matrix(eye, yaw);
    const Vec4 ahead = v * Vec4(eye + yaw * kForward * 5.0f, 1);
    EXPECT_NEAR(ahead.z, -5.0f, 1e-4f);  // OpenGL looks down -z
    EXPECT_NEAR(ahead.x, 0.0f, 1e-4f);
    const Vec4 right = v * Vec4(eye + yaw * kRight * 2.0f + yaw * kForward * 5.0f, 1);
    EXPECT_NEAR(right.x, 2.0f, 1e-4f);  // the camera's right is screen right, not mirrored
    const Vec4 up = v * Vec4(eye + kUp + yaw * kForward * 5.0f, 1);
    EXPECT_NEAR(up.y, 1.0f, 1e-4f);
}

}  // namespace
}  // namespace trackbed::engine::frontend::window
