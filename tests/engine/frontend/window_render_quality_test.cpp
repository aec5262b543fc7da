// The graphics quality level changes what the 3D view costs and shows: no shadows at the lowest level,
// then hard shadows on a small map, then soft ones on larger maps reaching farther, and a render scale
// that never drops as the level rises. Also that the interface's kept picture is told apart from any
// change in its draw lists, and how much of the window the lists cover; the starting level on a
// software renderer; the detail of round meshes.
#include <gtest/gtest.h>
#include <imgui.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/frontend/window/meshes.hpp"
#include "engine/frontend/window/render_quality.hpp"
#include "engine/frontend/window/ui_cache.hpp"

namespace trackbed::engine::frontend::window {
namespace {

TEST(RenderQuality, EachLevelUpLooksAtLeastAsGoodAndTheLowestHasNoShadows) {
    constexpr int kLevels = 6;
    const RenderQuality lowest = render_quality_for(0, kLevels);
    EXPECT_EQ(lowest.shadow_taps, 0);
    EXPECT_LT(lowest.render_scale, 1.0f);
    EXPECT_EQ(render_quality_for(kLevels - 1, kLevels).render_scale, 1.0f)
        << "the top levels draw every pixel";
    for (int level = 1; level < kLevels; ++level) {
        SCOPED_TRACE(level);
        const RenderQuality below = render_quality_for(level - 1, kLevels),
                            q = render_quality_for(level, kLevels);
        EXPECT_GT(q.shadow_taps, 0);
        EXPECT_GE(q.shadow_taps, below.shadow_taps);
        EXPECT_GE(q.shadow_size, below.shadow_size);
        EXPECT_GE(q.shadow_radius, below.shadow_radius);
        EXPECT_GE(q.render_scale, below.render_scale);
        EXPECT_LE(q.render_scale, 1.0f);
        EXPECT_TRUE(q.shadow_taps == 1 || q.shadow_taps == 4) << "only the compiled filters";
    }
    EXPECT_NE(render_quality_for(0, kLevels), render_quality_for(2, kLevels));
    EXPECT_NE(render_quality_for(2, kLevels), render_quality_for(4, kLevels))
        << "the settings' three choices differ";
    EXPECT_EQ(render_quality_for(-3, kLevels), lowest);
    EXPECT_EQ(render_quality_for(99, kLevels), render_quality_for(kLevels - 1, kLevels));
}

// AUTO's guess of what each step up costs: one per step the table has (a level count of 1 has none),
// and never below the level it steps from, which would let it climb on frames with no room at all.
TEST(RenderQuality, GuessesWhatEveryStepUpCostsAndNeverLess) {
    for (int levels : {1, 3, 6}) {
        SCOPED_TRACE(levels);
        const std::vector<double> steps = quality_step_guesses(levels);
        EXPECT_EQ(steps.size(), static_cast<std::size_t>(levels - 1));
        for (double s : steps) EXPECT_GE(s, 1.0);
    }
}

// Renderer names as drivers report them (GL_RENDERER): the ones that draw on the processor start at
// the lowest level, hardware keeps the settings' default.
TEST(RenderQuality, ASoftwareRendererStartsAtTheLevelThatHoldsSixtyFramesASecond) {
    struct Case {
        const char* renderer;
        bool software;
    };
    const Case cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Software Rasterizer", true},
        {"Mesa DRI Swrast", true},
        {"ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device (Subzero) (0x0000C0DE)), SwiftShader driver)",
         true},
        {"ANGLE (Intel, Mesa Intel(R) UHD Graphics 620 (KBL GT2), OpenGL 4.6)", false},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"AMD Radeon RX 580 Series (polaris10, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false},
        {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.renderer);
        EXPECT_EQ(is_software_renderer(c.renderer), c.software);
        EXPECT_EQ(starting_quality_level(c.renderer, 3, 6), c.software ? 0 : 3);
    }
    EXPECT_EQ(starting_quality_level("Mesa Intel(R) UHD Graphics", 9, 6), 5)
        << "a default past the last level";
    EXPECT_EQ(render_quality_for(starting_quality_level("llvmpipe", 3, 6), 6).shadow_taps, 0)
        << "the software level draws no shadow pass";
}

// Round meshes: a coarser level of detail is taken only while its outline stays within half a pixel
// of the true circle, and a larger picture never gets a coarser mesh.
TEST(MeshDetail, EachLevelKeepsTheOutlineWithinHalfAPixel) {
    int previous = 0;
    for (float pixels = 2000.0f; pixels >= 0.25f; pixels *= 0.97f) {
        SCOPED_TRACE(pixels);
        const int level = detail_for_pixel_radius(pixels);
        ASSERT_GE(level, 0);
        ASSERT_LT(level, kDetailLevels);
        EXPECT_GE(level, previous) << "smaller shapes never get finer meshes";
        previous = level;
        const float sides = static_cast<float>(detail_segments(level));
        if (level > 0) {
            EXPECT_LE(pixels * (1.0f - std::cos(std::numbers::pi_v<float> / sides)), 0.5f);
        }
    }
    EXPECT_EQ(detail_for_pixel_radius(1e9f), 0) << "a camera inside the shape";
    EXPECT_EQ(previous, kDetailLevels - 1) << "small far shapes reach the coarsest level";
    for (int level = 1; level < kDetailLevels; ++level)
        EXPECT_LT(detail_segments(level), detail_segments(level - 1));
}

TEST(UiCacheFingerprint, ChangesWithAnyVertexIndexOrCommand) {
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.DisplaySize = ImVec2(640, 360);
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    auto frame = [](float x, ImU32 colour, bool clip) {
        ImGui::NewFrame();
        ImDrawList* dl = ImGui::GetBackgroundDrawList();
        if (clip) dl->PushClipRect(ImVec2(0, 0), ImVec2(100, 100));
        dl->AddRectFilled(ImVec2(x, 10), ImVec2(x + 50, 60), colour);
        if (clip) dl->PopClipRect();
        ImGui::Render();
        return UiCache::fingerprint(*ImGui::GetDrawData(), 640, 360);
    };
    const auto base = frame(10, IM_COL32(255, 0, 0, 255), false);
    EXPECT_EQ(frame(10, IM_COL32(255, 0, 0, 255), false), base) << "the same lists give the same fingerprint";
    EXPECT_NE(frame(11, IM_COL32(255, 0, 0, 255), false), base) << "a vertex moved";
    EXPECT_NE(frame(10, IM_COL32(255, 0, 1, 255), false), base) << "a colour changed";
    EXPECT_NE(frame(10, IM_COL32(255, 0, 0, 255), true), base) << "a clip rectangle changed";
    ImGui::NewFrame();
    ImGui::Render();
    EXPECT_NE(UiCache::fingerprint(*ImGui::GetDrawData(), 640, 360), base) << "nothing drawn";
    frame(10, IM_COL32(255, 0, 0, 255), false);
    EXPECT_NE(UiCache::fingerprint(*ImGui::GetDrawData(), 1280, 720), base) << "another framebuffer size";

    // Whether a picture pays: the area the lists cover, in windows, overdraw counted.
    ImGui::NewFrame();
    for (int i = 0; i < 3; ++i)
        ImGui::GetBackgroundDrawList()->AddRectFilled(ImVec2(0, 0), ImVec2(640, 360), IM_COL32_WHITE);
    ImGui::GetBackgroundDrawList()->AddRectFilled(ImVec2(0, 0), ImVec2(320, 180), IM_COL32_WHITE);
    ImGui::Render();
    EXPECT_NEAR(UiCache::covered_screens(*ImGui::GetDrawData()), 3.25f, 1e-3f);
    ImGui::DestroyContext();
}

}  // namespace
}  // namespace trackbed::engine::frontend::window
