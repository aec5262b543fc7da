// The interface renderer's work on Dear ImGui's lists before anything reaches GL: fans of thin triangles
// re-cut into large ones over the same polygon, and the lists cut into plain-colour and textured draw
// calls in drawing order.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include <imgui.h>

#include "engine/frontend/window/ui_renderer.hpp"

namespace trackbed::engine::frontend::window {
namespace {

float area(const ImDrawVert* v, const ImDrawIdx* t) {
    const ImVec2 a = v[t[0]].pos, b = v[t[1]].pos, c = v[t[2]].pos;
    return std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
}

// What a software renderer shades for a triangle grows with the box around it.
float box(const ImDrawVert* v, const ImDrawIdx* t) {
    const ImVec2 a = v[t[0]].pos, b = v[t[1]].pos, c = v[t[2]].pos;
    return (std::max({a.x, b.x, c.x}) - std::min({a.x, b.x, c.x})) * (std::max({a.y, b.y, c.y}) - std::min({a.y, b.y, c.y}));
}

// Dear ImGui's own frame with one draw list, built by `draw`.
class Lists : public ::testing::Test {
protected:
    void SetUp() override {
        ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr;
        io.DisplaySize = ImVec2(1280, 720);
        unsigned char* pixels = nullptr;
        int w = 0, h = 0;
        io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
        io.Fonts->SetTexID(reinterpret_cast<ImTextureID>(7));
    }
    void TearDown() override { ImGui::DestroyContext(); }
    template <class F>
    ImDrawList& frame(F draw) {
        ImGui::NewFrame();
        draw(ImGui::GetBackgroundDrawList());
        ImGui::Render();
        return *ImGui::GetDrawData()->CmdLists[0];
    }
};

TEST_F(Lists, AConvexFanOfOneColourIsRecutOverTheSamePolygonAndOthersAreLeft) {
    struct Case {
        const char* what;
        void (*draw)(ImDrawList*);
        bool recut;
    };
    const Case cases[] = {
        {"a rounded panel", [](ImDrawList* dl) { dl->AddRectFilled({100, 100}, {700, 300}, IM_COL32(30, 40, 60, 200), 24); }, true},
        {"a disc", [](ImDrawList* dl) { dl->AddCircleFilled({400, 400}, 120, IM_COL32_WHITE, 48); }, true},
        {"a fan of several colours (a gradient)",
         [](ImDrawList* dl) {
             dl->AddRectFilled({100, 100}, {700, 300}, IM_COL32(30, 40, 60, 200), 24);
             ImDrawVert* v = dl->VtxBuffer.Data;
             for (int i = 0; i < dl->VtxBuffer.Size; i += 4) v[i].col = IM_COL32(200, 0, 0, 255);
         },
         false},
        {"a pie past its half, fanned from its centre (not convex)",
         [](ImDrawList* dl) {
             const ImVec2 uv = ImGui::GetIO().Fonts->TexUvWhitePixel;
             constexpr int kPoints = 24;
             dl->PrimReserve((kPoints - 1) * 3, kPoints + 1);
             const auto base = static_cast<ImDrawIdx>(dl->_VtxCurrentIdx);
             dl->PrimWriteVtx({400, 400}, uv, IM_COL32_WHITE);
             for (int i = 0; i < kPoints; ++i) {
                 const float a = -1.5708f + 4.5f * static_cast<float>(i) / (kPoints - 1);
                 dl->PrimWriteVtx({400 + 100 * std::cos(a), 400 + 100 * std::sin(a)}, uv, IM_COL32_WHITE);
             }
             for (int i = 0; i + 1 < kPoints; ++i) {
                 dl->PrimWriteIdx(base);
                 dl->PrimWriteIdx(static_cast<ImDrawIdx>(base + 1 + i));
                 dl->PrimWriteIdx(static_cast<ImDrawIdx>(base + 2 + i));
             }
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ImDrawList& list = frame(c.draw);
        std::vector<ImDrawIdx> idx(list.IdxBuffer.Data, list.IdxBuffer.Data + list.IdxBuffer.Size);
        const std::vector<ImDrawIdx> before = idx;
        const ImDrawVert* v = list.VtxBuffer.Data;
        spread_fans(idx.data(), static_cast<unsigned>(idx.size()), v);
        ASSERT_EQ(idx.size(), before.size()) << "the same number of triangles, in place";
        if (!c.recut) {
            EXPECT_EQ(idx, before);
            continue;
        }
        EXPECT_NE(idx, before);
        float area_before = 0, area_after = 0, boxes_before = 0, boxes_after = 0;
        for (std::size_t t = 0; t < idx.size(); t += 3) {
            area_before += area(v, &before[t]);
            area_after += area(v, &idx[t]);
            boxes_before += box(v, &before[t]);
            boxes_after += box(v, &idx[t]);
        }
        EXPECT_NEAR(area_after, area_before, area_before * 1e-4f) << "the same polygon, no triangle over another";
        EXPECT_LT(boxes_after * 2, boxes_before) << "large triangles inside, small ones along the outline";
        // The soft outline's triangles (transparent outer points) are untouched.
        for (std::size_t t = 0; t < idx.size(); t += 3) {
            if (v[before[t + 2]].col != v[before[0]].col || v[before[t]].col != v[before[0]].col) {
                EXPECT_EQ((std::vector<ImDrawIdx>{idx[t], idx[t + 1], idx[t + 2]}),
                          (std::vector<ImDrawIdx>{before[t], before[t + 1], before[t + 2]}));
            }
        }
    }
}

TEST_F(Lists, BatchesCutPlainColourFromTexturedInDrawingOrderAndJoinWhatCanShareACall) {
    ImDrawList& list = frame([](ImDrawList* dl) {
        dl->AddRectFilled({10, 10}, {200, 60}, IM_COL32(0, 0, 0, 160));       // a panel
        dl->AddRectFilled({20, 20}, {40, 40}, IM_COL32_WHITE, 4);              // an icon on it
        dl->AddText({50, 20}, IM_COL32_WHITE, "3:56");                         // its text
        dl->AddRectFilled({10, 70}, {200, 90}, IM_COL32(255, 200, 0, 255));    // a bar below
        dl->PushClipRect({0, 0}, {100, 100});
        dl->AddRectFilled({0, 0}, {50, 50}, IM_COL32_WHITE);                   // clipped: a call of its own
        dl->PopClipRect();
        dl->AddImage(reinterpret_cast<ImTextureID>(9), {300, 300}, {400, 400});  // another texture, whole
    });
    (void)list;
    const ImFontAtlas& fonts = *ImGui::GetIO().Fonts;
    const std::vector<UiBatch> b = ui_batches(*ImGui::GetDrawData(), fonts.TexID, fonts.TexUvWhitePixel);
    ASSERT_EQ(b.size(), 5u);
    EXPECT_EQ(b[0].texture, nullptr) << "panel and icon in one call";
    EXPECT_EQ(b[1].texture, fonts.TexID) << "the text";
    EXPECT_EQ(b[2].texture, nullptr) << "the bar";
    EXPECT_EQ(b[3].texture, nullptr);
    EXPECT_EQ(b[3].clip.z, 100.0f) << "the clipped rectangle";
    EXPECT_EQ(b[4].texture, reinterpret_cast<ImTextureID>(9));
    EXPECT_EQ(b[4].count, 6u);
    unsigned next = 0;
    for (const UiBatch& x : b) {
        EXPECT_EQ(x.first_index, next) << "every index once, in order";
        next += x.count;
    }
    EXPECT_EQ(next, static_cast<unsigned>(ImGui::GetDrawData()->TotalIdxCount));
}

}  // namespace
}  // namespace trackbed::engine::frontend::window
