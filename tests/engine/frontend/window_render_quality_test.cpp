// The graphics quality level changes what the 3D view costs and shows: no shadows at the lowest level,
// then hard shadows on a small map, then soft ones on larger maps reaching farther, and a render scale
// that never drops as the level rises. Also that the interface's kept picture is told apart from any
// change in its draw lists, and how much of the window the lists cover.
#include <gtest/gtest.h>

#include <imgui.h>

#include "engine/frontend/window/render_quality.hpp"
#include "engine/frontend/window/ui_cache.hpp"

namespace trackbed::engine::frontend::window {
namespace {

TEST(RenderQuality, EachLevelUpLooksAtLeastAsGoodAndTheLowestHasNoShadows) {
    constexpr int kLevels = 6;
    const RenderQuality lowest = render_quality_for(0, kLevels);
    EXPECT_EQ(lowest.shadow_taps, 0);
    EXPECT_LT(lowest.render_scale, 1.0f);
    EXPECT_EQ(render_quality_for(3, kLevels), RenderQuality{}) << "the default level keeps the full picture";
    for (int level = 1; level < kLevels; ++level) {
        SCOPED_TRACE(level);
        const RenderQuality below = render_quality_for(level - 1, kLevels), q = render_quality_for(level, kLevels);
        EXPECT_GT(q.shadow_taps, 0);
        EXPECT_GE(q.shadow_taps, below.shadow_taps);
        EXPECT_GE(q.shadow_size, below.shadow_size);
        EXPECT_GE(q.shadow_radius, below.shadow_radius);
        EXPECT_GE(q.render_scale, below.render_scale);
        EXPECT_LE(q.render_scale, 1.0f);
        EXPECT_TRUE(q.shadow_taps == 1 || q.shadow_taps == 9) << "only the compiled filters";
    }
    EXPECT_NE(render_quality_for(0, kLevels), render_quality_for(2, kLevels));
    EXPECT_NE(render_quality_for(2, kLevels), render_quality_for(4, kLevels)) << "the settings' three choices differ";
    EXPECT_EQ(render_quality_for(-3, kLevels), lowest);
    EXPECT_EQ(render_quality_for(99, kLevels), render_quality_for(kLevels - 1, kLevels));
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
    for (int i = 0; i < 3; ++i) ImGui::GetBackgroundDrawList()->AddRectFilled(ImVec2(0, 0), ImVec2(640, 360), IM_COL32_WHITE);
    ImGui::GetBackgroundDrawList()->AddRectFilled(ImVec2(0, 0), ImVec2(320, 180), IM_COL32_WHITE);
    ImGui::Render();
    EXPECT_NEAR(UiCache::covered_screens(*ImGui::GetDrawData()), 3.25f, 1e-3f);
    ImGui::DestroyContext();
}

}  // namespace
}  // namespace trackbed::engine::frontend::window
