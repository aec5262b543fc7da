// The interface renderer's work on Dear ImGui's lists before anything reaches GL: fans of thin triangles
// re-cut into large ones over the same polygon, and the lists cut into plain-colour and textured draw
// calls in drawing order.
#include <gtest/gtest.h>
#include <imgui.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/frontend/window/ui_renderer.hpp"

namespace trackbed::engine::frontend::window {
namespace {

// Records small shapes with Dear ImGui, passes the resulting lists to spread_fans and ui_batches,
// and checks the indices that come back, with no GL context. The Lists fixture owns the ImGui
// context, and its frame() runs one whole frame and returns the list drawn in it. Fans are judged
// by comparing summed areas and bounding boxes before and after; batches are judged by a string
// with a letter per call and by the set of triangles they draw. Lists and draw data belong to the
// context, so each case reads them before the next frame begins.
float area(const ImDrawVert* v, const ImDrawIdx* t) {
    const ImVec2 a = v[t[0]].pos, b = v[t[1]].pos, c = v[t[2]].pos;
    return std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
}

// What a software renderer shades for a triangle grows with the box around it.
float box(const ImDrawVert* v, const ImDrawIdx* t) {
    // A long sliver has little area but a wide box, so re-cutting a fan can shrink the sum of the
    // boxes while the sum of the areas stays the same.
    const ImVec2 a = v[t[0]].pos, b = v[t[1]].pos, c = v[t[2]].pos;
    return (std::max({a.x, b.x, c.x}) - std::min({a.x, b.x, c.x})) *
           (std::max({a.y, b.y, c.y}) - std::min({a.y, b.y, c.y}));
}

// Dear ImGui's own frame with one draw list, built by `draw`.
class Lists : public ::testing::Test {
  protected:
    void SetUp() override {
        ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        // Keeps ImGui from reading or writing a settings file.
        io.IniFilename = nullptr;
        io.DisplaySize = ImVec2(1280, 720);
        unsigned char* pixels = nullptr;
        int w = 0, h = 0;
        // Asking for the pixels builds the font atlas, which NewFrame needs; the pixels themselves
        // are not used.
        io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
        // A mere marker for the atlas. It must be non-null and differ from the 9 used for the
        // foreign texture below, or calls() could not tell them apart.
        io.Fonts->SetTexID(reinterpret_cast<ImTextureID>(7));
    }
    void TearDown() override { ImGui::DestroyContext(); }
    template <class F>
    ImDrawList& frame(F draw) {
        ImGui::NewFrame();
        draw(ImGui::GetBackgroundDrawList());
        ImGui::Render();
        // Render puts the background list first and leaves out empty lists, so `draw` must draw
        // something for index 0 to be its list.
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
        {"a rounded panel",
         [](ImDrawList* dl) {
             dl->AddRectFilled({100, 100}, {700, 300}, IM_COL32(30, 40, 60, 200), 24);
         },
         true},
        {"a disc",
         [](ImDrawList* dl) {
             dl->AddCircleFilled({400, 400}, 120, IM_COL32_WHITE, 48);
         },
         true},
        {"a fan of several colours (a gradient)",
         [](ImDrawList* dl) {
             dl->AddRectFilled({100, 100}, {700, 300}, IM_COL32(30, 40, 60, 200), 24);
             ImDrawVert* v = dl->VtxBuffer.Data;
             // An anti-aliased fill stores its points as inner and outer pairs, so a step of 4
             // recolours every second inner point and leaves the fan with mixed colours.
             for (int i = 0; i < dl->VtxBuffer.Size; i += 4) v[i].col = IM_COL32(200, 0, 0, 255);
         },
         false},
        {"a pie past its half, fanned from its centre (not convex)",
         [](ImDrawList* dl) {
             const ImVec2 uv = ImGui::GetIO().Fonts->TexUvWhitePixel;
             constexpr int kPoints = 24;
             // The reserved counts must match what is written below: 23 triangles make 69 indices,
             // and 24 rim points with the centre make 25 vertices.
             dl->PrimReserve((kPoints - 1) * 3, kPoints + 1);
             // Read before the first PrimWriteVtx, which moves the current index on; this is the
             // centre's index, and the rim follows from base + 1.
             const auto base = static_cast<ImDrawIdx>(dl->_VtxCurrentIdx);
             dl->PrimWriteVtx({400, 400}, uv, IM_COL32_WHITE);
             for (int i = 0; i < kPoints; ++i) {
                 // The sweep of 4.5 radians is more than half a turn, so the corner at the centre
                 // is reflex and the polygon is not convex.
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
        // spread_fans writes in place, so it gets a copy and the list keeps its own indices.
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
            // Areas are unsigned, so overlapping triangles would raise the sum and a gap would
            // lower it.
            area_before += area(v, &before[t]);
            area_after += area(v, &idx[t]);
            boxes_before += box(v, &before[t]);
            boxes_after += box(v, &idx[t]);
        }
        EXPECT_NEAR(area_after, area_before, area_before * 1e-4f)
            << "the same polygon, no triangle over another";
        EXPECT_LT(boxes_after * 2, boxes_before) << "large triangles inside, small ones along the outline";
        // The soft outline's triangles (transparent outer points) are untouched.
        for (std::size_t t = 0; t < idx.size(); t += 3) {
            // ImGui writes the fill first, so before[0] is an inner point with the full colour.
            // Each edge then adds two outline triangles, one with an outer point third and one
            // with an outer point first, hence the two tests.
            if (v[before[t + 2]].col != v[before[0]].col || v[before[t]].col != v[before[0]].col) {
                EXPECT_EQ((std::vector<ImDrawIdx>{idx[t], idx[t + 1], idx[t + 2]}),
                          (std::vector<ImDrawIdx>{before[t], before[t + 1], before[t + 2]}));
            }
        }
    }
}

// Each call as a letter: P plain colour, T the atlas (text), C plain colour inside its own clip, I
// another texture.
std::string calls(const UiBatches& b) {
    std::string out;
    // A null texture means plain colour, and the left edge of the clip alone tells C from P.
    for (const UiBatch& x : b.batches)
        out += x.texture == nullptr                       ? (x.clip.x != kUnclipped.x ? 'C' : 'P')
               : x.texture == ImGui::GetIO().Fonts->TexID ? 'T'
                                                          : 'I';
    return out;
}

// Every triangle of the lists once, as its three vertices in the lists laid end to end.
std::multiset<std::array<unsigned, 3>> triangles_of(const ImDrawData& data) {
    // A multiset, so that a triangle drawn twice or dropped shows up as a difference. The order of
    // the three vertices counts too.
    std::multiset<std::array<unsigned, 3>> out;
    unsigned base = 0;
    for (int n = 0; n < data.CmdListsCount; ++n) {
        const ImDrawList& l = *data.CmdLists[n];
        for (const ImDrawCmd& c : l.CmdBuffer)
            for (unsigned i = 0; i + 2 < c.ElemCount; i += 3) {
                const ImDrawIdx* t = l.IdxBuffer.Data + c.IdxOffset + i;
                out.insert({base + c.VtxOffset + t[0], base + c.VtxOffset + t[1], base + c.VtxOffset + t[2]});
            }
        // Moves on by the whole list only after all its commands: after a first list of 100
        // vertices, vertex 3 of the second is 103.
        base += static_cast<unsigned>(l.VtxBuffer.Size);
    }
    return out;
}

TEST_F(Lists, BatchesCutPlainColourFromTextAndJoinOnlyWhatNothingBetweenOverlaps) {
    struct Case {
        const char* what;
        void (*draw)(ImDrawList*);
        const char* calls;
    };
    const Case cases[] = {
        {"a panel, its icon and text, a bar below: the bar joins the panel's call past the text",
         [](ImDrawList* dl) {
             dl->AddRectFilled({10, 10}, {200, 60}, IM_COL32(0, 0, 0, 160));
             dl->AddRectFilled({20, 20}, {40, 40}, IM_COL32_WHITE);
             dl->AddText({50, 20}, IM_COL32_WHITE, "3:56");
             // The bar starts at y = 70, below the text, so drawing it before the text changes
             // nothing on screen.
             dl->AddRectFilled({10, 70}, {200, 90}, IM_COL32(255, 200, 0, 255));
         },
         "PT"},
        {"a panel over the text stays above it",
         [](ImDrawList* dl) {
             dl->AddRectFilled({10, 10}, {200, 60}, IM_COL32(0, 0, 0, 160));
             dl->AddText({50, 20}, IM_COL32_WHITE, "3:56");
             // This panel covers the text's start at (50, 20), so it may not move ahead into the
             // first call.
             dl->AddRectFilled({40, 15}, {120, 50}, IM_COL32(0, 0, 0, 160));
         },
         "PTP"},
        {"a clip that cuts keeps its call; one that cuts nothing does not",
         [](ImDrawList* dl) {
             dl->AddRectFilled({10, 10}, {60, 60}, IM_COL32_WHITE);
             dl->PushClipRect({100, 0}, {150, 100});
             dl->AddRectFilled({100, 0}, {200, 50}, IM_COL32_WHITE);  // cut at x = 150
             dl->PopClipRect();
             dl->PushClipRect({300, 0}, {400, 100});
             // Lies wholly inside its clip and clear of the cut rectangle, so it joins the first P
             // across the C between them.
             dl->AddRectFilled({310, 10}, {390, 90}, IM_COL32_WHITE);  // inside its clip
             dl->PopClipRect();
         },
         "PC"},
        {"another texture is drawn whole with it",
         [](ImDrawList* dl) {
             dl->AddRectFilled({10, 10}, {60, 60}, IM_COL32_WHITE);
             dl->AddImage(reinterpret_cast<ImTextureID>(9), {30, 30}, {90, 90});
             // Same place as the first rectangle, but the image between overlaps it from (30, 30)
             // to (60, 60), so the two cannot join.
             dl->AddRectFilled({10, 10}, {60, 60}, IM_COL32_WHITE);
         },
         "PIP"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        frame(c.draw);
        const ImDrawData& data = *ImGui::GetDrawData();
        const ImFontAtlas& fonts = *ImGui::GetIO().Fonts;
        UiBatches b;
        ui_batches(data, fonts.TexID, fonts.TexUvWhitePixel, b);
        EXPECT_EQ(calls(b), c.calls);
        std::multiset<std::array<unsigned, 3>> drawn;
        unsigned next = 0;
        for (const UiBatch& x : b.batches) {
            // The first call starts at 0 and each next one where the last ended, so there are no
            // gaps or shared indices.
            EXPECT_EQ(x.first_index, next) << "the calls follow each other in the index buffer";
            next += x.count;
            for (unsigned i = 0; i < x.count; i += 3)
                drawn.insert({b.indices[x.first_index + i], b.indices[x.first_index + i + 1],
                              b.indices[x.first_index + i + 2]});
        }
        // The set ignores the order of drawing, which the letters above check; together they show
        // that joining calls neither lost nor repeated a triangle.
        EXPECT_EQ(drawn, triangles_of(data)) << "every triangle once";
    }
}

}  // namespace
}  // namespace trackbed::engine::frontend::window
