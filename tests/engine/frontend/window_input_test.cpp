// The window's input path without a window: SDL events as the window would receive them go through the
// input bridge into the engine's hit testing, over the picture the interface painter draws. A click on
// the pixels of a drawn button reaches that button in windows of every shape; several touches drag
// several sliders at once; what the player did is recorded as replay lines that parse back and replay
// to the same calls on the same frames; a controller moves the control sliders, and pulling it out
// while driving lets the vehicle coast to a stop while the game runs on.
#include <SDL.h>
#include <gtest/gtest.h>
#include <imgui.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/frontend/replay/replay.hpp"
#include "engine/frontend/window/ad_card.hpp"
#include "engine/frontend/window/input_bridge.hpp"
#include "engine/frontend/window/replay_recorder.hpp"
#include "engine/frontend/window/ui_painter.hpp"
#include "engine/platform/application.hpp"
#include "engine/platform/input.hpp"
#include "engine/services/scripted_ad_network.hpp"
#include "engine/ui/drive_controls.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/slider.hpp"
#include "tests/support/harness.hpp"
#include "tests/support/physics_harness.hpp"
#include "tests/support/ui_harness.hpp"

namespace trackbed::engine::frontend::window {
namespace {

using testing::UiProbe;
using Calls = std::vector<std::string>;

// A corner button, a middle button, two upright lever sliders (-1..1, springing back to 0) and a
// drive button.
const char* const kPanel = R"({"objects": [
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Corner", "components": [
            {"type": "RectTransform", "anchor_min": [1, 1], "anchor_max": [1, 1], "pivot": [1, 1],
             "anchored_position": [-20, -20], "size_delta": [160, 90]},
            {"type": "Image", "sprite": "sprite:button"},
            {"type": "Button", "on_click": [{"target": "/Logic", "op": "Say", "arg": "corner"}]}]},
        {"name": "Middle", "components": [
            {"type": "RectTransform", "anchored_position": [0, 0], "size_delta": [300, 120]},
            {"type": "Image", "sprite": "sprite:button"},
            {"type": "Button", "on_click": [{"target": "/Logic", "op": "Say", "arg": "middle"}]}]},
        {"name": "Lever1", "components": [
            {"type": "RectTransform", "anchored_position": [-700, 0], "size_delta": [100, 600]},
            {"type": "Image"},
            {"type": "Slider", "min_value": -1, "max_value": 1, "direction": "bottom_to_top",
             "spring_back": true, "rest_value": 0, "on_value_changed": [{"target": "/Logic", "op": "Level"}]}]},
        {"name": "Lever2", "components": [
            {"type": "RectTransform", "anchored_position": [700, 0], "size_delta": [100, 600]},
            {"type": "Image"},
            {"type": "Slider", "min_value": -1, "max_value": 1, "direction": "bottom_to_top",
             "spring_back": true, "rest_value": 0, "on_value_changed": [{"target": "/Logic", "op": "Level"}]}]},
        {"name": "Race", "components": [
            {"type": "RectTransform", "anchored_position": [400, -300], "size_delta": [140, 140]},
            {"type": "Image"},
            {"type": "DriveButton"}]}]},
    {"name": "Logic", "components": [{"type": "UiProbe"}]}]})";

// Dear ImGui without a renderer: enough to paint the interface into draw lists and read them back.
class PaintContext {
  public:
    // The painter member is constructed before this body runs, so before any ImGui context exists;
    // whatever needs the context, such as loading fonts, therefore has to happen in here and after
    // CreateContext.
    PaintContext() {
        ImGui::CreateContext();
        // With no ini file name ImGui neither reads nor writes its settings file, so the tests
        // leave nothing on disk and don't depend on an earlier run.
        ImGui::GetIO().IniFilename = nullptr;
        painter.load_fonts(nullptr);
        unsigned char* pixels = nullptr;
        int w = 0, h = 0;
        // Asking for the pixels builds the font atlas, which a renderer would otherwise do before
        // the first NewFrame. The pixels themselves are not used.
        ImGui::GetIO().Fonts->GetTexDataAsAlpha8(&pixels, &w, &h);
    }
    ~PaintContext() { ImGui::DestroyContext(); }
    // Two copies would each destroy the current ImGui context on their way out, so copying is
    // ruled out.
    PaintContext(const PaintContext&) = delete;
    PaintContext& operator=(const PaintContext&) = delete;

    // The window rectangle (min, max) of everything painted for the object at `path` alone: the world
    // is painted once with only that element showing.
    std::pair<ImVec2, ImVec2> drawn(World& world, const std::string& path, float width, float height) {
        // Each object's own active flag is kept from before the first change to it, so the world
        // can be put back exactly as it was once the picture is measured.
        std::vector<std::pair<GameObject*, bool>> others;
        for (const char* p :
             {"/Canvas/Corner", "/Canvas/Middle", "/Canvas/Lever1", "/Canvas/Lever2", "/Canvas/Race"}) {
            // All five objects have to exist in the world, since the result is used straight away.
            // A world built from kPanel has them.
            GameObject* o = world.find(p);
            others.push_back({o, o->active_self()});
            // The comparison is by text. A path that is none of the five hides them all, and the
            // rectangle comes back inverted.
            o->set_active(path == p);
        }
        ImGuiIO& io = ImGui::GetIO();
        // NewFrame requires a valid display size and, after the first frame, a time step above
        // zero. There is no platform backend to fill them in, so both are set by hand for each
        // painting.
        io.DisplaySize = {width, height};
        io.DeltaTime = 1.0f / 60.0f;
        ImGui::NewFrame();
        ImDrawList* dl = ImGui::GetBackgroundDrawList();
        // Only vertices added from here on are measured, so anything already in the background
        // list doesn't count.
        const int before = dl->VtxBuffer.Size;
        painter.paint(world, dl, ui::ReferenceLayout::fit(width, height));
        // The bounds start inverted. If nothing is painted, lo.x stays at 1e9 and hi.x at -1e9,
        // which a caller can recognise by lo.x < hi.x being false.
        ImVec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
        for (int i = before; i < dl->VtxBuffer.Size; ++i) {
            const ImVec2 p = dl->VtxBuffer[i].pos;
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
        }
        // Ending the frame is enough: the vertices have been read already and nothing is rendered.
        // Without it the next call's NewFrame would find a frame still open.
        ImGui::EndFrame();
        for (auto& [o, was] : others) o->set_active(was);
        return {lo, hi};
    }

    UiPainter painter;
};

// SDL_Event is a union, so only the part that belongs to the type is filled in: motion for a move,
// button for a press or release. The coordinates are whole pixels and are rounded, which can shift
// a point by up to half a pixel. The device id stays 0, so SDL's marker for mouse events made from
// touches is not set.
SDL_Event mouse(Uint32 type, float x, float y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = static_cast<int>(std::lround(x));
        e.motion.y = static_cast<int>(std::lround(y));
        // The move reports the left button as held, which makes it a drag. resting_mouse clears
        // this again.
        e.motion.state = SDL_BUTTON_LMASK;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = static_cast<int>(std::lround(x));
        e.button.y = static_cast<int>(std::lround(y));
    }
    return e;
}

// SDL gives touch positions as fractions of the window, not as pixels. In a window 1024 wide, x =
// 512 is sent as 0.5. The layout passed here must be the one handed to the bridge with the event,
// or the touch lands elsewhere.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y, const ui::ReferenceLayout& l) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x / l.window.x;
    e.tfinger.y = y / l.window.y;
    return e;
}

// Only the key code is set; scan code, modifiers and the repeat count stay 0, so each event is a
// plain first press or a release.
SDL_Event key(Uint32 type, SDL_Keycode code) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = code;
    return e;
}

// The window loop's order for one frame: the clock, the events, the sliders the controllers move, the
// world's step.
struct Loop {
    // The loop owns neither the world nor the bridge, so both must outlive it. The tests declare
    // it after them.
    World& world;
    InputBridge& bridge;
    double clock = 0;
    void frame(const std::vector<SDL_Event>& events, const ui::ReferenceLayout& l) {
        // The bridge gets the time at which the frame begins. The clock moves on only after the
        // step, so all events of one frame share the same time.
        bridge.set_clock(clock);
        for (const SDL_Event& e : events) bridge.handle(e, l);
        // The sliders are driven after the events and before the step: a stick moved in this
        // frame's events shows in the sliders in the same frame. It runs on frames without events
        // too, so a stick that is merely held keeps its effect.
        bridge.drive_sliders();
        world.step(1.0f / 60.0f);
        clock += replay::replay_clock_step(world.time_state());
    }
};

// Shared set-up for the input tests: a world built from kPanel, the probe that collects the
// buttons' and sliders' calls, and a recorder that appends its lines to a vector. Each test makes
// its own bridge as a local, so the bridge is gone before the members it refers to.
class WindowInput : public ::testing::Test {
  protected:
    void SetUp() override {
        // The panel names the UiProbe type, so the test types must be registered before the
        // fixture is loaded.
        testing::register_ui_test_types();
        sim.use_fixture({"Panel"}, {{"Panel", kPanel}});
        // The pointer is not owned; the component belongs to the sim's world.
        probe = sim.object("/Logic").get_component<UiProbe>();
    }
    testing::Sim sim;
    UiProbe* probe = nullptr;
    std::vector<std::string> lines;
    // The recorder writes into lines through this lambda. As lines is declared first it is
    // destroyed later, and the recorder never outlives what it writes to.
    ReplayRecorder recorder{[this](std::string_view l) { lines.emplace_back(l); }};
    AdCard ads;
};

// The same move with no button held, so it is a pointer resting somewhere and not a drag.
SDL_Event resting_mouse(float x, float y) {
    SDL_Event e = mouse(SDL_MOUSEMOTION, x, y);
    e.motion.state = 0;
    return e;
}

// A desktop has no tilt sensor: without a controller the resting mouse's place across the window tilts;
// a press (on a pedal) keeps the tilt where it was, and losing the window's focus straightens it.
TEST_F(WindowInput, WithoutAControllerTheRestingMouseTilts) {
    InputBridge bridge(sim.world(), recorder, ads);
    const ui::ReferenceLayout l = ui::ReferenceLayout::fit(1280, 720);
    Loop loop{sim.world(), bridge};
    // The axis is looked up afresh at each call, so the value is the one left by the latest frame.
    auto tilt = [&] { return sim.world().find_service<platform::Input>()->get_axis("Tilt"); };
    // 1152 is nine tenths of 1280, the place where full lock begins; 640 below is the exact
    // middle.
    loop.frame({resting_mouse(1152, 300)}, l);
    EXPECT_FLOAT_EQ(tilt(), 1.0f);
    loop.frame({resting_mouse(640, 300)}, l);
    EXPECT_FLOAT_EQ(tilt(), 0.0f);
    loop.frame({resting_mouse(200, 300)}, l);
    const float left = tilt();
    // In the mouse_tilt cases of the gamepad tests x = 384 gives about -0.47 and x = 128 gives -1
    // for the same width, so 200 lies between the two and beyond -0.5.
    EXPECT_LT(left, -0.5f);
    // Both positions lie right of 1152, where a resting mouse would give full right lock. A tilt
    // still equal to the earlier left value shows that neither the press nor the drag steered.
    loop.frame({mouse(SDL_MOUSEBUTTONDOWN, 1200, 650), mouse(SDL_MOUSEMOTION, 1210, 660)}, l);
    EXPECT_FLOAT_EQ(tilt(), left) << "a held press does not steer";
    loop.frame({mouse(SDL_MOUSEBUTTONUP, 1210, 660)}, l);
    // The pointer was last at x = 1210, on the far right, so a zero tilt can't come from its place
    // and has to come from the lost focus.
    bridge.focus_lost();
    loop.frame({}, l);
    EXPECT_FLOAT_EQ(tilt(), 0.0f);
}

TEST_F(WindowInput, AClickOnTheDrawnButtonReachesItInWindowsOfEveryShape) {
    PaintContext paint;
    InputBridge bridge(sim.world(), recorder, ads);
    struct Window {
        const char* label;
        float width, height;
    };
    // The picture keeps 16:9 inside each window. At 1024x768 it is 1024x576 with bars of 96 pixels
    // above and below; at 2560x1080 it is 1920 wide with bars of 320 at each side. A mapping that
    // ignores the bars misses the buttons there.
    const Window windows[] = {{"16:9", 1280, 720},
                              {"4:3, bars above and below", 1024, 768},
                              {"21:9, bars at the sides", 2560, 1080},
                              {"a small 16:9", 640, 360}};
    for (const Window& w : windows) {
        SCOPED_TRACE(w.label);
        const ui::ReferenceLayout l = ui::ReferenceLayout::fit(w.width, w.height);
        for (const auto& [path, name] :
             {std::pair{"/Canvas/Corner", "corner"}, std::pair{"/Canvas/Middle", "middle"}}) {
            const auto [lo, hi] = paint.drawn(sim.world(), path, w.width, w.height);
            // The inverted bounds of an object that painted nothing fail here, before they are
            // used to place clicks.
            ASSERT_LT(lo.x, hi.x) << path << " was not drawn";
            // Just inside each drawn corner the press and release click the button; just outside nothing.
            const float in = 3, out = 3;
            // Three pixels are more than the half pixel that rounding can add, and still small for
            // the smallest window: at 640x360 the corner button's 160x90 units shrink to about
            // 53x30 pixels, so the points stay well inside.
            const std::pair<float, float> inside[] = {{lo.x + in, lo.y + in},
                                                      {hi.x - in, hi.y - in},
                                                      {lo.x + in, hi.y - in},
                                                      {hi.x - in, lo.y + in}};
            for (const auto& [x, y] : inside) {
                // The calls are emptied for each point, so the comparison below asks for exactly
                // one call per click and not just for the right one among several.
                probe->calls.clear();
                // No world step runs between the events and the check: the button's call is made
                // while the release is being handled.
                bridge.handle(mouse(SDL_MOUSEBUTTONDOWN, x, y), l);
                bridge.handle(mouse(SDL_MOUSEBUTTONUP, x, y), l);
                EXPECT_EQ(probe->calls, Calls{std::string("Say ") + name}) << path << " at " << x << "," << y;
            }
            // The corner button sits 20 units from the window's edge, about 6.7 pixels in the
            // smallest window, so a point 3 pixels outside it is still within the picture.
            const std::pair<float, float> outside[] = {{lo.x - out, lo.y - out}, {hi.x + out, hi.y + out}};
            for (const auto& [x, y] : outside) {
                probe->calls.clear();
                bridge.handle(mouse(SDL_MOUSEBUTTONDOWN, x, y), l);
                bridge.handle(mouse(SDL_MOUSEBUTTONUP, x, y), l);
                EXPECT_EQ(probe->calls, Calls{}) << path << " at " << x << "," << y;
            }
        }
    }
    // A press on the button and a release off it is no click, and not recorded as one.
    const ui::ReferenceLayout l = ui::ReferenceLayout::fit(1280, 720);
    const auto [lo, hi] = paint.drawn(sim.world(), "/Canvas/Middle", 1280, 720);
    probe->calls.clear();
    // The clicks above have left lines in the recording, so it is emptied before checking that
    // this press adds none.
    lines.clear();
    bridge.handle(mouse(SDL_MOUSEBUTTONDOWN, (lo.x + hi.x) / 2, (lo.y + hi.y) / 2), l);
    bridge.handle(mouse(SDL_MOUSEMOTION, hi.x + 40, hi.y + 40), l);
    bridge.handle(mouse(SDL_MOUSEBUTTONUP, hi.x + 40, hi.y + 40), l);
    EXPECT_EQ(probe->calls, Calls{});
    EXPECT_EQ(lines, std::vector<std::string>{});
}

TEST_F(WindowInput, TwoTouchesDragTwoSlidersAtOnceAndLettingGoSpringsThemBack) {
    InputBridge bridge(sim.world(), recorder, ads);
    const ui::ReferenceLayout l = ui::ReferenceLayout::fit(1024, 768);  // with bars: touches are mapped too
    auto* s1 = sim.object("/Canvas/Lever1").get_component<ui::Slider>();
    auto* s2 = sim.object("/Canvas/Lever2").get_component<ui::Slider>();
    // Turns a slider value into the window pixel where a finger would hold it: point_for gives the
    // reference point, to_window adds scale and bars. The bridge has to undo both to arrive at the
    // same value.
    auto at = [&](const ui::Slider* s, float v) { return l.to_window(s->point_for(v)); };
    Loop loop{sim.world(), bridge};
    // Both drags start at the levers' rest value 0, so the change seen later comes from the moves
    // and not from the press.
    const Vec2 a0 = at(s1, 0), b0 = at(s2, 0), a1 = at(s1, 0.5f), b1 = at(s2, -1);
    // The finger ids tell the two drags apart. Both presses arrive in one frame, as do both moves,
    // so neither touch may replace the other.
    loop.frame({finger(SDL_FINGERDOWN, 11, a0.x, a0.y, l), finger(SDL_FINGERDOWN, 22, b0.x, b0.y, l)}, l);
    loop.frame({finger(SDL_FINGERMOTION, 11, a1.x, a1.y, l), finger(SDL_FINGERMOTION, 22, b1.x, b1.y, l)}, l);
    EXPECT_NEAR(s1->value(), 0.5f, 0.01f);
    EXPECT_NEAR(s2->value(), -1.0f, 0.01f);
    // The first finger lifts: its lever springs back, the other stays where its finger holds it.
    loop.frame({finger(SDL_FINGERUP, 11, a1.x, a1.y, l)}, l);
    // The comparison is exact because springing back puts the slider on its rest value, 0; a
    // dragged value goes through pixels and is compared with a tolerance.
    EXPECT_EQ(s1->value(), 0.0f);
    EXPECT_NEAR(s2->value(), -1.0f, 0.01f);
    loop.frame({finger(SDL_FINGERUP, 22, b1.x, b1.y, l)}, l);
    EXPECT_EQ(s2->value(), 0.0f);
}

TEST_F(WindowInput, OneThumbHoldsADriveButtonWhileTheOtherMovesASliderAndTheHoldIsNoted) {
    InputBridge bridge(sim.world(), recorder, ads);
    // At 915x412 the picture is about 732 pixels wide, which leaves bars of some 91 pixels left
    // and right, so the touches are shifted as well as scaled.
    const ui::ReferenceLayout l = ui::ReferenceLayout::fit(915, 412);  // a phone held sideways
    auto* lever = sim.object("/Canvas/Lever2").get_component<ui::Slider>();
    auto* race = sim.object("/Canvas/Race").get_component<ui::DriveButton>();
    const Vec2 button = l.to_window(ui::rect_of(sim.object("/Canvas/Race")).center());
    const Vec2 from = l.to_window(lever->point_for(0)), to = l.to_window(lever->point_for(0.75f));
    Loop loop{sim.world(), bridge};
    // The button is held before the other finger comes down, so the slider's press and drag happen
    // entirely during the hold.
    loop.frame({finger(SDL_FINGERDOWN, 5, button.x, button.y, l)}, l);
    EXPECT_TRUE(race->is_pressed);
    loop.frame({finger(SDL_FINGERDOWN, 9, from.x, from.y, l)}, l);
    loop.frame({finger(SDL_FINGERMOTION, 9, to.x, to.y, l)}, l);
    EXPECT_NEAR(lever->value(), 0.75f, 0.01f);
    EXPECT_TRUE(race->is_pressed) << "the slider's finger does not lift the drive button's";
    // The button's finger lifts while the slider's is still down. The lever must keep 0.75 here,
    // and would spring back to 0 if the release were taken for its own finger.
    loop.frame({finger(SDL_FINGERUP, 5, button.x, button.y, l)}, l);
    EXPECT_FALSE(race->is_pressed);
    EXPECT_NEAR(lever->value(), 0.75f, 0.01f) << "nor the other way round";
    loop.frame({finger(SDL_FINGERUP, 9, to.x, to.y, l)}, l);
    std::vector<std::string> notes;
    // The slider's drag is recorded in the same list, so only lines that begin with "# " are
    // picked out. Exactly one hold and one release are expected, in that order.
    for (const std::string& line : lines)
        if (line.rfind("# ", 0) == 0) notes.push_back(line);
    EXPECT_EQ(notes, (std::vector<std::string>{"# hold /Canvas/Race", "# release /Canvas/Race"}));
}

TEST_F(WindowInput, RecordedActionsParseBackAndReplayToTheSameCallsOnTheSameFrames) {
    PaintContext paint;
    const ui::ReferenceLayout l = ui::ReferenceLayout::fit(1280, 720);
    const auto [lo, hi] = paint.drawn(sim.world(), "/Canvas/Middle", 1280, 720);
    const ImVec2 button{(lo.x + hi.x) / 2, (lo.y + hi.y) / 2};
    auto* s1 = sim.object("/Canvas/Lever1").get_component<ui::Slider>();
    auto* s2 = sim.object("/Canvas/Lever2").get_component<ui::Slider>();
    auto at = [&](const ui::Slider* s, float v) { return l.to_window(s->point_for(v)); };

    // What the player did, frame by frame (the frame number each call landed on is kept).
    using Timeline = std::vector<std::pair<long, std::string>>;
    // Moves the calls gathered so far into the timeline under the given frame. Clearing them
    // afterwards keeps a call from being counted again on the next frame.
    auto take = [](UiProbe* p, long frame, Timeline& t) {
        for (const std::string& c : p->calls) t.push_back({frame, c});
        p->calls.clear();
    };
    Timeline played;
    float key_axis_at_40 = 0;
    {
        // The bridge and the loop live only in this block, so the recording is complete and the
        // bridge gone before the lines are read.
        InputBridge bridge(sim.world(), recorder, ads);
        Loop loop{sim.world(), bridge};
        const Vec2 a = at(s1, 0.25f), b = at(s2, 0), b2 = at(s2, 0.75f);
        // The script covers a click, two overlapping touches, a held key, a key the window keeps
        // for itself, and a click while time stands still. Events not listed for a frame leave it
        // empty, but the frame still steps.
        for (long f = 0; f < 90; ++f) {
            std::vector<SDL_Event> ev;
            // Press and release are two frames apart on purpose: the button's call belongs to the
            // release, so it is expected on frame 9 and not on 7.
            if (f == 7) ev = {mouse(SDL_MOUSEBUTTONDOWN, button.x, button.y)};
            if (f == 9) ev = {mouse(SDL_MOUSEBUTTONUP, button.x, button.y)};
            if (f == 20)
                ev = {finger(SDL_FINGERDOWN, 5, a.x, a.y, l), finger(SDL_FINGERDOWN, 6, b.x, b.y, l)};
            // Finger 6 pressed at rest and moves only now, while finger 5 pressed straight at 0.25
            // and never moves, so both a press and a drag take part in the recording.
            if (f == 25) ev = {finger(SDL_FINGERMOTION, 6, b2.x, b2.y, l)};
            if (f == 31) ev = {finger(SDL_FINGERUP, 5, a.x, a.y, l), finger(SDL_FINGERUP, 6, b2.x, b2.y, l)};
            if (f == 38) ev = {key(SDL_KEYDOWN, SDLK_w)};
            if (f == 52) ev = {key(SDL_KEYUP, SDLK_w)};
            if (f == 60) ev = {key(SDL_KEYDOWN, SDLK_F3)};  // the window's own key: not the game's
            // A frozen stretch (a dialog holding the game): a click in it still lands on its frame.
            if (f == 66)
                ev = {mouse(SDL_MOUSEBUTTONDOWN, button.x, button.y),
                      mouse(SDL_MOUSEBUTTONUP, button.x, button.y)};
            // Frames 62 to 74 run with time stopped, which includes the click on frame 66. The
            // scale is set before the frame, so it already holds for that frame's step.
            sim.world().time().time_scale = f >= 62 && f < 75 ? 0.0f : 1.0f;
            loop.frame(ev, l);
            // Collected after the step, so calls made while handling events and calls made by the
            // step both count for this frame.
            take(probe, f, played);
            // Frame 40 lies inside the time W is held, 38 to 52, so the axis must show the key.
            if (f == 40) key_axis_at_40 = sim.world().find_service<platform::Input>()->get_axis("Vertical");
        }
    }
    EXPECT_EQ(key_axis_at_40, 1.0f) << "W held drives Vertical";
    ASSERT_FALSE(played.empty());
    EXPECT_EQ(played.front(), (std::pair<long, std::string>{9, "Say middle"}));
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "key down F3"), 0);

    std::string script;
    for (const std::string& line : lines) script += line + "\n";
    auto parsed = replay::parse_replay(script, "recorded");
    // The message after the check is evaluated only when it fails, so the error is taken out of
    // the result only when there is one.
    ASSERT_TRUE(std::holds_alternative<std::vector<replay::Action>>(parsed))
        << std::get<replay::ReplayError>(parsed).message << "\n"
        << script;
    auto& actions = std::get<std::vector<replay::Action>>(parsed);
    // Parsing and then writing every action must give the same text back, so no path, value or
    // frame is lost between recorder and parser.
    std::string again;
    for (const replay::Action& a : actions) again += replay::format_action(a) + "\n";
    EXPECT_EQ(again, script) << "each recorded line reads back as itself";

    // The script replays into a fresh run of the same scene with the same calls on the same frames.
    testing::Sim fresh;
    // A separate world, so nothing that the played run left behind, such as slider values or held
    // keys, can help the replay along.
    fresh.use_fixture({"Panel"}, {{"Panel", kPanel}});
    auto* probe2 = fresh.object("/Logic").get_component<UiProbe>();
    replay::ReplayPlayer player(actions, "recorded");
    Timeline replayed;
    float replay_axis_at_40 = 0;
    for (long f = 0; f < 90; ++f) {
        // The player takes the place the events have in the loop: its actions are applied before
        // the step of the same frame. Applied after it, they would reach the world one step late.
        ASSERT_TRUE(player.before_frame(fresh.world())) << *player.error();
        fresh.world().time().time_scale = f >= 62 && f < 75 ? 0.0f : 1.0f;
        fresh.world().step(1.0f / 60.0f);
        take(probe2, f, replayed);
        if (f == 40) replay_axis_at_40 = fresh.world().find_service<platform::Input>()->get_axis("Vertical");
    }
    // An action still waiting after the last frame would mean the replay had fallen behind the
    // recording.
    EXPECT_TRUE(player.finished());
    // Frame numbers are compared along with the calls, so the right calls on a neighbouring frame
    // fail too.
    EXPECT_EQ(replayed, played) << script;
    EXPECT_EQ(replay_axis_at_40, key_axis_at_40);
}

TEST_F(WindowInput, AFullScreenAdTakesEveryPointerAndItsCloseButtonIsRecorded) {
    PaintContext paint;
    const ui::ReferenceLayout l = ui::ReferenceLayout::fit(1280, 720);
    const auto [lo, hi] = paint.drawn(sim.world(), "/Canvas/Middle", 1280, 720);
    const ImVec2 button{(lo.x + hi.x) / 2, (lo.y + hi.y) / 2};
    InputBridge bridge(sim.world(), recorder, ads);
    services::ScriptedAdNetwork& net = sim.ads();
    net.set_ready(services::AdFormat::Interstitial, "unit", true);
    sim.world().service<services::AdMediation>().show_interstitial("unit");
    // Without the ad actually covering the screen the checks below would say nothing, so the test
    // stops here if it is not up.
    ASSERT_TRUE(ads.covering(sim.world()));
    auto click = [&](float x, float y) {
        bridge.handle(mouse(SDL_MOUSEBUTTONDOWN, x, y), l);
        bridge.handle(mouse(SDL_MOUSEBUTTONUP, x, y), l);
    };
    auto closes = [&] { return net.count_calls(services::AdOperation::CloseShowing); };
    click(button.x, button.y);  // the button lies under the card
    EXPECT_EQ(probe->calls, Calls{});
    EXPECT_EQ(closes(), 0u);
    // The cross is given in reference units, so it is mapped to window pixels like any point of
    // the interface.
    const Vec2 cross = l.to_window(AdCard::kClose.center());
    click(cross.x, cross.y);
    EXPECT_EQ(closes(), 1u);
    // The earlier click on the covered button must leave no line either: the close is the only
    // thing recorded.
    EXPECT_EQ(lines, std::vector<std::string>{"ad close"});
    std::string script;
    for (const std::string& line : lines) script += line + "\n";
    EXPECT_TRUE(
        std::holds_alternative<std::vector<replay::Action>>(replay::parse_replay(script, "recorded")));
}

// Escape (or the back button) closes the ad as its cross does, and the game under it never hears the key;
// with no ad up the key is the game's again.
TEST_F(WindowInput, EscapeClosesAFullScreenAdAndStaysFromTheGame) {
    const ui::ReferenceLayout l = ui::ReferenceLayout::fit(1280, 720);
    InputBridge bridge(sim.world(), recorder, ads);
    services::ScriptedAdNetwork& net = sim.ads();
    auto& input = sim.world().service<platform::Input>();
    net.set_ready(services::AdFormat::Interstitial, "unit", true);
    sim.world().service<services::AdMediation>().show_interstitial("unit");
    // The card stays up through both rounds: the close request is only counted here, and the ad
    // goes when raise_hidden is called below. That is why the second key finds an ad as well and
    // the count reaches 2.
    for (const SDL_Keycode code : {SDLK_ESCAPE, SDLK_AC_BACK}) {
        bridge.handle(key(SDL_KEYDOWN, code), l);
        // A frame runs between press and release, so a key that had slipped through to the game
        // would show as held.
        sim.frames(1);
        EXPECT_FALSE(input.get_key(platform::Key::Escape)) << code;
        bridge.handle(key(SDL_KEYUP, code), l);
        sim.frames(1);
    }
    EXPECT_EQ(net.count_calls(services::AdOperation::CloseShowing), 2u);
    EXPECT_EQ(lines, (std::vector<std::string>{"ad close", "ad close"}));

    // The network now reports the ad as gone, and a frame is run before the key is pressed again.
    net.raise_hidden("unit");
    sim.frames(1);
    bridge.handle(key(SDL_KEYDOWN, SDLK_ESCAPE), l);
    sim.frames(1);
    EXPECT_TRUE(input.get_key(platform::Key::Escape)) << "no ad: the game's Escape";
    // The count is still 2: this Escape went to the game and asked for no further close.
    EXPECT_EQ(net.count_calls(services::AdOperation::CloseShowing), 2u);
}

// The game hears once how long the player was away from the window, and only after being away.
TEST_F(WindowInput, RegainingTheFocusTellsTheApplicationHowLongThePlayerWasAway) {
    const ui::ReferenceLayout l = ui::ReferenceLayout::fit(1280, 720);
    InputBridge bridge(sim.world(), recorder, ads);
    auto& app = sim.world().service<platform::Application>();
    // Builds a window event with only its kind set; the two focus events are all this test needs.
    auto window_event = [](Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        return e;
    };
    bridge.handle(window_event(SDL_WINDOWEVENT_FOCUS_GAINED), l);
    EXPECT_FALSE(app.take_resumed()) << "the first focus of a window is no return";
    bridge.handle(window_event(SDL_WINDOWEVENT_FOCUS_LOST), l);
    bridge.handle(window_event(SDL_WINDOWEVENT_FOCUS_GAINED), l);
    const std::optional<double> away = app.take_resumed();
    // What counts is that a value is there, not its size: the two events follow each other at
    // once, so the time away may be close to 0.
    ASSERT_TRUE(away);
    EXPECT_GE(*away, 0.0);
    // Taking the value empties it, so the game can't react twice to one return.
    EXPECT_FALSE(app.take_resumed()) << "taken once";
}

TEST_F(WindowInput, ADragThatScrollsAMapIsRecordedWithTheMapsNewPlaceAndReplaysThere) {
    // A map wider than the screen whose first level button a drag starts on.
    testing::Sim map_sim;
    map_sim.use_fixture({"M"}, {{"M", R"({"objects": [
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Map", "components": [
          {"type": "RectTransform", "anchor_min": [0, 0], "anchor_max": [1, 0], "pivot": [0, 0], "size_delta": [0, 400]},
          {"type": "Image"}, {"type": "RectMask"}, {"type": "ScrollRect", "content": "Content"}],
         "children": [{"name": "Content", "components": [
           {"type": "RectTransform", "anchor_min": [0, 0], "anchor_max": [0, 1], "pivot": [0, 0.5], "size_delta": [4000, 0]}],
           "children": [{"name": "1", "components": [
             {"type": "RectTransform", "anchor_min": [0, 0.5], "anchor_max": [0, 0.5], "anchored_position": [200, 0],
              "size_delta": [200, 200]},
             {"type": "Image"}, {"type": "Button", "on_click": [{"target": "/Logic", "op": "Pick", "arg": 1}]}]}]}]}]},
      {"name": "Logic", "components": [{"type": "UiProbe"}]}]})"}});
    // The bridge serves the map's world but writes to the fixture's recorder, so its lines end up
    // in the same list as in the other tests.
    InputBridge bridge(map_sim.world(), recorder, ads);
    const ui::ReferenceLayout l = ui::ReferenceLayout::fit(1920, 1080);  // window pixels = reference units
    auto* map_probe = map_sim.object("/Logic").get_component<UiProbe>();
    const Vec2 start = l.to_window(ui::rect_of(map_sim.object("/Canvas/Map/Content/1")).center());
    bridge.handle(mouse(SDL_MOUSEBUTTONDOWN, start.x, start.y), l);
    // The content is 4000 units wide in a view of 1920, so it can move by 2080 and a drag of 150
    // to the left is not cut short.
    bridge.handle(mouse(SDL_MOUSEMOTION, start.x - 150, start.y), l);
    bridge.handle(mouse(SDL_MOUSEBUTTONUP, start.x - 150, start.y), l);
    EXPECT_EQ(map_probe->calls, Calls{}) << "a drag is no click";
    EXPECT_EQ(lines, std::vector<std::string>{"scroll /Canvas/Map -150 0"});
    auto* view = map_sim.object("/Canvas/Map").get_component<ui::ScrollRect>();
    const Vec2 dragged = view->content_offset();
    // Put back to the start first; otherwise the map would already be where the drag left it and
    // the replay would prove nothing.
    view->scroll_to({0, 0});
    replay::ReplayPlayer player(
        std::get<std::vector<replay::Action>>(replay::parse_replay(lines[0], "recorded")), "recorded");
    ASSERT_TRUE(player.before_frame(map_sim.world())) << player.error().value_or("");
    EXPECT_EQ(view->content_offset(), dragged) << "the replayed line puts the map where the drag left it";
    // A press and release on the spot scrolls nothing and notes nothing (it is the level's click).
    lines.clear();
    // The level button moved 150 to the left with the map, so it is pressed at its new place.
    bridge.handle(mouse(SDL_MOUSEBUTTONDOWN, start.x - 150, start.y), l);
    bridge.handle(mouse(SDL_MOUSEBUTTONUP, start.x - 150, start.y), l);
    EXPECT_EQ(map_probe->calls, Calls{"Pick 1"});
    EXPECT_EQ(lines, std::vector<std::string>{"click /Canvas/Map/Content/1"});
}

// A controller the test plugs in and pulls out: SDL's virtual joystick, seen as a game controller.
class VirtualPad {
  public:
    // SDL's game controller support must be initialised before a pad is made. If attaching or
    // opening fails, stick_ stays null, set and unplug do nothing, and ok() tells the test.
    VirtualPad() {
        index_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                           SDL_CONTROLLER_BUTTON_MAX, 0);
        if (index_ >= 0) stick_ = SDL_JoystickOpen(index_);
        // At rest the triggers sit at the bottom of their raw range.
        set(SDL_CONTROLLER_AXIS_TRIGGERLEFT, -32768);
        set(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -32768);
    }
    ~VirtualPad() { unplug(); }
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;
    bool ok() const { return stick_ != nullptr; }
    // The value is a raw axis position from -32768 to 32767. It only takes effect at SDL's next
    // joystick update, which pending_events runs, so a change reaches the bridge with the next
    // frame.
    void set(SDL_GameControllerAxis axis, Sint16 value) {
        if (stick_) SDL_JoystickSetVirtualAxis(stick_, axis, value);
    }
    // May be called more than once: stick_ is cleared on the first call, and the destructor calls
    // it again without harm. The joystick is closed before its device is detached.
    void unplug() {
        if (!stick_) return;
        SDL_JoystickClose(stick_);
        stick_ = nullptr;
        SDL_JoystickDetachVirtual(index_);
    }

  private:
    int index_ = -1;
    SDL_Joystick* stick_ = nullptr;
};

// SDL's queued events, as the window loop would poll them.
std::vector<SDL_Event> pending_events() {
    // The update turns the values set on the virtual pad into queued events; they have to be in
    // the queue before it is emptied below.
    SDL_JoystickUpdate();
    SDL_PumpEvents();
    std::vector<SDL_Event> out;
    SDL_Event e;
    while (SDL_PollEvent(&e)) out.push_back(e);
    return out;
}

// Adds SDL's game controller support to the input tests. Where it can't be started the test is
// skipped, not failed.
class WindowPad : public WindowInput {
  protected:
    void SetUp() override {
        WindowInput::SetUp();
        if (SDL_Init(SDL_INIT_GAMECONTROLLER) != 0)
            GTEST_SKIP() << "no game controller support: " << SDL_GetError();
    }
    // Runs after the test's own locals are destroyed, so the pad is closed and detached while SDL
    // is still up. It runs after a skipped set-up too, where SDL_Quit is harmless.
    void TearDown() override { SDL_Quit(); }
};

TEST_F(WindowPad, TheRightStickMovesTheShowingSlidersAndRestSpringsThemBack) {
    InputBridge bridge(sim.world(), recorder, ads);
    VirtualPad pad;
    ASSERT_TRUE(pad.ok()) << SDL_GetError();
    const ui::ReferenceLayout l = ui::ReferenceLayout::fit(1280, 720);
    Loop loop{sim.world(), bridge};
    // The pad was attached after the bridge was made, so the bridge learns of it from the device
    // event in this first frame.
    loop.frame(pending_events(), l);
    ASSERT_EQ(bridge.controllers(), 1);
    auto* s1 = sim.object("/Canvas/Lever1").get_component<ui::Slider>();
    auto* s2 = sim.object("/Canvas/Lever2").get_component<ui::Slider>();

    pad.set(SDL_CONTROLLER_AXIS_RIGHTY, -32767);  // pushed up: the first lever all the way up
    pad.set(SDL_CONTROLLER_AXIS_RIGHTX, -16384);  // half left: the second lever partly down
    loop.frame(pending_events(), l);
    EXPECT_EQ(s1->value(), 1.0f);
    // -16384 is half deflection. With a dead zone of 0.15 the remaining travel is rescaled: (0.5 -
    // 0.15) / 0.85, about 0.41, downwards.
    EXPECT_NEAR(s2->value(), -(0.5f - kStickDeadZone) / (1 - kStickDeadZone), 0.01f);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "slider /Canvas/Lever1 1"), lines.end()) << "recorded";

    // With the first lever hidden, the stick moves the next showing one.
    sim.object("/Canvas/Lever1").set_active(false);
    // The stick has not moved since the last frame; its held position is applied again to
    // whichever sliders show now. The second lever thereby goes from about -0.41 to 1, as it takes
    // over the up and down axis.
    loop.frame(pending_events(), l);
    EXPECT_EQ(s2->value(), 1.0f);
    sim.object("/Canvas/Lever1").set_active(true);
    // One frame with both levers showing puts each back under its own stick axis before the stick
    // is let go.
    loop.frame(pending_events(), l);

    pad.set(SDL_CONTROLLER_AXIS_RIGHTY, 0);
    pad.set(SDL_CONTROLLER_AXIS_RIGHTX, 0);
    loop.frame(pending_events(), l);
    EXPECT_EQ(s1->value(), 0.0f);
    EXPECT_EQ(s2->value(), 0.0f);
}

// With a controller connected its left stick tilts, and the mouse no longer does.
TEST_F(WindowPad, AConnectedControllerTiltsInsteadOfTheMouse) {
    InputBridge bridge(sim.world(), recorder, ads);
    const ui::ReferenceLayout l = ui::ReferenceLayout::fit(1280, 720);
    Loop loop{sim.world(), bridge};
    auto pad = std::make_unique<VirtualPad>();
    ASSERT_TRUE(pad->ok()) << SDL_GetError();
    loop.frame(pending_events(), l);
    ASSERT_EQ(bridge.controllers(), 1);
    // At x = 1200 the mouse alone would give full right lock, so a tilt of exactly 0 shows that it
    // is ignored.
    loop.frame({resting_mouse(1200, 300)}, l);
    auto tilt = [&] { return sim.world().find_service<platform::Input>()->get_axis("Tilt"); };
    EXPECT_EQ(tilt(), 0.0f) << "the mouse does not steer beside a controller";
    pad->set(SDL_CONTROLLER_AXIS_LEFTX, -32767);
    loop.frame(pending_events(), l);
    EXPECT_FLOAT_EQ(tilt(), -1.0f);
}

TEST_F(WindowPad, AControllerPulledOutWhileDrivingLetsTheVehicleCoastToAStop) {
    physics::VehicleController* car = nullptr;
    {
        testing::make_ground(sim.world(), 0.0f, 0.0f, 600.0f);  // room to coast
        car = testing::make_vehicle(sim.world(), "Car", {0, 0, 0});
    }
    InputBridge bridge(sim.world(), recorder, ads);
    const ui::ReferenceLayout l = ui::ReferenceLayout::fit(1280, 720);
    Loop loop{sim.world(), bridge};
    // Held by pointer so that the test can destroy the pad, and so unplug it, in the middle of the
    // drive.
    auto pad = std::make_unique<VirtualPad>();
    ASSERT_TRUE(pad->ok()) << SDL_GetError();
    pad->set(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);  // full throttle
    // Ninety steps of 1/60 second, so 1.5 game seconds at full throttle.
    for (int f = 0; f < 90; ++f) loop.frame(pending_events(), l);
    const float driving = car->speed_kmh();
    EXPECT_GT(driving, 12.0f) << "the right trigger drives";

    // The trigger is never set back first. The removal is the only notice the bridge gets, so the
    // throttle has to be dropped because of it.
    pad.reset();  // pulled out at full throttle
    loop.frame(pending_events(), l);
    EXPECT_EQ(bridge.controllers(), 0);
    EXPECT_EQ(sim.world().find_service<platform::Input>()->get_axis("Vertical"), 0.0f);
    const double before = sim.world().time_state().time;
    float last = driving;
    // Up to 60 passes of 60 frames, ending early once the vehicle has all but stopped. At least
    // one pass runs, because the speed was above 12 if the check above held.
    for (int s = 0; s < 60 && last > 0.5f; ++s) {  // game seconds
        for (int f = 0; f < 60; ++f) loop.frame(pending_events(), l);
        // The speed is compared once per game second, with 0.1 km/h to spare for small wobbles of
        // the simulation.
        EXPECT_LE(car->speed_kmh(), last + 0.1f) << "coasting never speeds up";
        last = car->speed_kmh();
    }
    EXPECT_LT(last, 0.5f) << "the vehicle stops without a controller";
    EXPECT_GT(sim.world().time_state().time, before + 1.0) << "the game keeps running";
}

}  // namespace
}  // namespace trackbed::engine::frontend::window
