// [SECTION] Start-up checks (display, screenshot path)
// [SECTION] Session (SDL, GL context, ImGui, audio) and its teardown
// [SECTION] Frame-time overlay
// [SECTION] The loop
#include "engine/frontend/window/window_frontend.hpp"

#include <GL/glew.h>
#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>
#include <malloc.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>

#include "engine/audio/mixer.hpp"
#include "engine/audio/silent_backend.hpp"
#include "engine/core/log.hpp"
#include "engine/frontend/replay/replay.hpp"
#include "engine/frontend/window/ad_card.hpp"
#include "engine/frontend/window/adaptive_quality.hpp"
#include "engine/frontend/window/input_bridge.hpp"
#include "engine/frontend/window/png.hpp"
#include "engine/frontend/window/render_quality.hpp"
#include "engine/frontend/window/replay_recorder.hpp"
#include "engine/frontend/window/resident_set.hpp"
#include "engine/frontend/window/scene_renderer.hpp"
#include "engine/frontend/window/sdl_audio.hpp"
#include "engine/frontend/window/ui_cache.hpp"
#include "engine/frontend/window/ui_painter.hpp"
#include "engine/platform/application.hpp"
#include "engine/platform/clipboard.hpp"
#include "engine/ui/reference_layout.hpp"
#include "engine/ui/screen.hpp"

namespace trackbed::engine::frontend::window {
namespace {

using Clock = std::chrono::steady_clock;

double ms_since(Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

void say(const std::string& line) {
    std::cerr << "trackbed: " << line << "\n";
}

// -----------------------------------------------------------------------------------------------------
// [SECTION] Start-up checks (display, screenshot path)
// -----------------------------------------------------------------------------------------------------

// SDL falls back to its off-screen driver when no display is reachable, which opens "windows" nobody
// sees (and whose contexts GLEW cannot load). Unless the player named a driver, only drivers that show
// something are tried: Wayland and X11 where their sockets are announced, then the console's KMS.
// Returns false when only the console is left to try.
bool choose_video_driver() {
    if (const char* chosen = std::getenv("SDL_VIDEODRIVER"); chosen && *chosen) return true;
    std::string list;
    if (const char* w = std::getenv("WAYLAND_DISPLAY"); w && *w) list += "wayland,";
    if (const char* x = std::getenv("DISPLAY"); x && *x) list += "x11,";
    const bool announced = !list.empty();
    list += "KMSDRM";
    SDL_SetHint(SDL_HINT_VIDEODRIVER, list.c_str());
    return announced;
}

// `why` gets the reason alone ("DISPLAY and WAYLAND_DISPLAY are not set", or SDL's words).
bool start_video(std::string* why) {
    const bool announced = choose_video_driver();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        if (why) *why = announced ? std::string(SDL_GetError()) : "DISPLAY and WAYLAND_DISPLAY are not set";
        return false;
    }
    return true;
}

// Refuses a screenshot path before the run rather than after it: a missing folder, a folder given as the
// file, or a folder we may not write to.
bool screenshot_path_usable(const std::string& path, std::string* why) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path p(path);
    auto fail = [&](const std::string& reason) {
        *why = "cannot write screenshot '" + path + "': " + reason;
        return false;
    };
    if (p.filename().empty()) return fail("the path names a folder, not a file");
    if (fs::is_directory(p, ec)) return fail("it is a folder");
    const fs::path dir = p.has_parent_path() ? p.parent_path() : fs::path(".");
    if (!fs::is_directory(dir, ec)) return fail("the folder '" + dir.string() + "' does not exist");
    if (::access(dir.c_str(), W_OK) != 0) return fail("the folder '" + dir.string() + "' is not writable");
    if (fs::exists(p, ec) && ::access(p.c_str(), W_OK) != 0) return fail("the file is not writable");
    return true;
}

Image read_back(int width, int height) {
    Image img;
    img.width = width;
    img.height = height;
    img.channels = 3;
    const std::size_t row = static_cast<std::size_t>(width) * 3;
    std::vector<std::uint8_t> gl(row * static_cast<std::size_t>(height));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, gl.data());
    img.pixels.resize(gl.size());
    for (int y = 0; y < height; ++y)  // GL rows run bottom to top, PNG rows top to bottom
        std::copy_n(gl.data() + row * static_cast<std::size_t>(height - 1 - y), row,
                    img.pixels.data() + row * static_cast<std::size_t>(y));
    return img;
}

// -----------------------------------------------------------------------------------------------------
// [SECTION] Session (SDL, GL context, ImGui, audio) and its teardown
// -----------------------------------------------------------------------------------------------------

// Everything the window opens, closed in reverse order whatever way the run ends.
struct Session {
    World& world;
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool imgui = false, imgui_sdl = false, imgui_gl = false;
    bool audio_installed = false;
    std::unique_ptr<SceneRenderer> renderer;
    std::unique_ptr<UiCache> ui_cache;

    explicit Session(World& w) : world(w) {}
    ~Session() {
        if (audio_installed) audio::mixer(world).set_backend(std::make_unique<audio::SilentBackend>());
        renderer.reset();
        ui_cache.reset();
        if (imgui_gl) ImGui_ImplOpenGL3_Shutdown();
        if (imgui_sdl) ImGui_ImplSDL2_Shutdown();
        if (imgui) ImGui::DestroyContext();
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
};

// Desktop fullscreen and back. Without a window manager (a bare X server) SDL only marks the window
// fullscreen and the picture stays at the old size in a corner, so the window is also moved and sized
// to the display; leaving restores the size it had.
void set_fullscreen(SDL_Window* window, bool on, int& windowed_w, int& windowed_h) {
    if (on) {
        SDL_GetWindowSize(window, &windowed_w, &windowed_h);
        SDL_Rect bounds{};
        if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window)), &bounds) == 0) {
            SDL_SetWindowPosition(window, bounds.x, bounds.y);
            SDL_SetWindowSize(window, bounds.w, bounds.h);
        }
        SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    } else {
        SDL_SetWindowFullscreen(window, 0);
        SDL_SetWindowSize(window, windowed_w, windowed_h);
        SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
}

// One line on what failed, exit 1. The message names the missing capability so that the player knows
// what to install or enable.
std::optional<int> open_window(Session& s, const WindowOptions& o) {
    std::string why;
    if (SDL_Init(SDL_INIT_EVENTS) != 0 || !start_video(&why)) {
        say("no display: " + (why.empty() ? std::string(SDL_GetError()) : why));
        return 1;
    }
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        Log::info(std::string("game controllers unavailable: ") + SDL_GetError());

    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);  // the round radar inset is cut out with the stencil

    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    s.window = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                std::max(o.width, 64), std::max(o.height, 64), flags);
    if (!s.window) {
        say(std::string("cannot open an OpenGL window: ") + SDL_GetError());
        return 1;
    }
    s.context = SDL_GL_CreateContext(s.window);
    if (!s.context) {
        say(std::string("no OpenGL 3.3 core context: ") + SDL_GetError());
        return 1;
    }
    SDL_GL_MakeCurrent(s.window, s.context);
    glewExperimental = GL_TRUE;  // core profiles hide the extension strings GLEW would otherwise check
    // On Wayland the context is EGL's: GLEW loads the GL functions and then misses a GLX display, which
    // only its GLX extras need.
    if (const GLenum err = glewInit();
        err != GLEW_OK && !(err == GLEW_ERROR_NO_GLX_DISPLAY && glGenVertexArrays)) {
        say(std::string("no OpenGL 3.3 core context: GLEW: ") +
            reinterpret_cast<const char*>(glewGetErrorString(err)));
        return 1;
    }
    while (glGetError() != GL_NO_ERROR) {
    }  // glewInit leaves GL_INVALID_ENUM behind on core profiles
    GLint major = 0, minor = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    if (major * 10 + minor < 33) {
        say("no OpenGL 3.3 core context: the driver gives " + std::to_string(major) + "." +
            std::to_string(minor));
        return 1;
    }
    SDL_GL_SetSwapInterval(o.vsync ? 1 : 0);

    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    s.imgui = true;
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // no imgui.ini next to the player's working directory
    io.LogFilename = nullptr;
    s.imgui_sdl = ImGui_ImplSDL2_InitForOpenGL(s.window, s.context);
    s.imgui_gl = ImGui_ImplOpenGL3_Init("#version 330 core");
    if (!s.imgui_sdl || !s.imgui_gl) {
        say("no OpenGL 3.3 core context: the interface renderer did not start");
        return 1;
    }

    s.renderer = std::make_unique<SceneRenderer>();
    if (!s.renderer->init(&why)) {
        say("the OpenGL 3.3 driver cannot run the scene renderer: " + why);
        return 1;
    }
    return std::nullopt;
}

void open_audio(Session& s) {
    std::string why;
    std::unique_ptr<SdlAudioBackend> backend = SdlAudioBackend::open(&why);
    if (!backend) {
        Log::error(why + " (sound is off)");
        return;
    }
    audio::mixer(s.world).set_backend(std::move(backend));
    s.audio_installed = true;
}

// -----------------------------------------------------------------------------------------------------
// [SECTION] Frame-time overlay
// -----------------------------------------------------------------------------------------------------

// Averages over the last second or so, so that the figures can be read.
class FrameStats {
  public:
    void add(const FrameTiming& t) {
        ring_[next_] = t;
        next_ = (next_ + 1) % ring_.size();
        count_ = std::min(count_ + 1, ring_.size());
    }
    FrameTiming average() const {
        FrameTiming a;
        if (count_ == 0) return a;
        double steps = 0, calls = 0;
        for (std::size_t i = 0; i < count_; ++i) {
            const FrameTiming& t = ring_[i];
            a.frame_ms += t.frame_ms;
            a.simulation_ms += t.simulation_ms;
            a.scene_ms += t.scene_ms;
            a.interface_ms += t.interface_ms;
            steps += t.fixed_steps;
            calls += t.draw_calls;
        }
        const double n = static_cast<double>(count_);
        a.frame_ms /= n;
        a.simulation_ms /= n;
        a.scene_ms /= n;
        a.interface_ms /= n;
        a.fixed_steps = static_cast<int>(steps / n + 0.5);
        a.draw_calls = static_cast<int>(calls / n + 0.5);
        return a;
    }
    const FrameTiming& last() const { return ring_[(next_ + ring_.size() - 1) % ring_.size()]; }

  private:
    std::array<FrameTiming, 60> ring_{};
    std::size_t next_ = 0, count_ = 0;
};

void draw_overlay(const FrameStats& stats) {
    const FrameTiming a = stats.average();
    const FrameTiming& last = stats.last();
    ImGui::SetNextWindowPos({10, 10});
    ImGui::SetNextWindowBgAlpha(0.65f);
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoInputs |
                                   ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoSavedSettings |
                                   ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoNav;
    if (ImGui::Begin("frame time", nullptr, flags)) {
        ImGui::Text("frame       %6.2f ms  (%.0f fps)", a.frame_ms,
                    a.frame_ms > 0 ? 1000.0 / a.frame_ms : 0.0);
        ImGui::Text("simulation  %6.2f ms", a.simulation_ms);
        ImGui::Text("scene       %6.2f ms", a.scene_ms);
        ImGui::Text("interface   %6.2f ms", a.interface_ms);
        ImGui::Text("fixed steps %d this frame (avg %d)", last.fixed_steps, a.fixed_steps);
        ImGui::Text("draw calls  %d", last.draw_calls);
    }
    ImGui::End();
}

// The interface renderer uploads the font atlas as white RGBA pixels whose alpha is the glyphs'
// coverage. Once it is in its texture, the texture is made one channel of coverage read back as
// (1, 1, 1, coverage): the same texels to the shader at a quarter of the driver's copy (8 MB to 2 MB
// at the interface's font sizes). The atlas's pixels on this side (two copies) and the font files read
// to build it (six megabytes) are not read again.
void keep_font_atlas_as_coverage() {
    ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
    if (!atlas.TexPixelsAlpha8 && !atlas.TexPixelsRGBA32) return;
    const auto texture = static_cast<GLuint>(reinterpret_cast<std::uintptr_t>(atlas.TexID));
    if (texture && atlas.TexPixelsAlpha8) {
        GLint bound = 0, unpack = 4;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
        glGetIntegerv(GL_UNPACK_ALIGNMENT, &unpack);
        glBindTexture(GL_TEXTURE_2D, texture);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas.TexWidth, atlas.TexHeight, 0, GL_RED, GL_UNSIGNED_BYTE,
                     atlas.TexPixelsAlpha8);
        const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
        glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
        glPixelStorei(GL_UNPACK_ALIGNMENT, unpack);
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
    }
    atlas.ClearTexData();
    atlas.ClearInputData();  // the glyphs stay; only what built them goes
}

void ring_insets(ImDrawList* dl, const RenderStats& rs, int drawable_h, float fb_scale) {
    for (const PixelRect& r : rs.round_insets) {
        const float side = static_cast<float>(r.width) / fb_scale;
        const ImVec2 c{(static_cast<float>(r.x) + r.width * 0.5f) / fb_scale,
                       (static_cast<float>(drawable_h - r.y) - r.height * 0.5f) / fb_scale};
        dl->AddCircle(c, side * 0.5f, IM_COL32(20, 24, 28, 170), 96, std::max(2.0f, side * 0.02f));
    }
}

}  // namespace

bool display_available(std::string* why) {
    const bool was_up = SDL_WasInit(SDL_INIT_VIDEO) != 0;
    if (!was_up && !start_video(why)) return false;
    if (!was_up) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return true;
}

// -----------------------------------------------------------------------------------------------------
// [SECTION] The loop
// -----------------------------------------------------------------------------------------------------

int run(World& world, const WindowOptions& o) {
    // The software GL driver and the frame's own lists free and take back a few megabytes every
    // frame; with the C library's default it handed them to the system and faulted them in again each
    // time (a quarter of the main thread's time on two cores). Keep them instead.
    mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
    // What a scene's loading and first frames freed is given back after its first frame (which
    // compiles most of its shader variants) and once more when it has been drawn for a while; from
    // then on the frame-to-frame churn reuses what stays, and no later frame pays for a trim.
    constexpr int kGiveBackAgainAfterFrames = 90;
    int frames_in_scene = 0;
    std::string why;
    if (!o.screenshot_path.empty() && !screenshot_path_usable(o.screenshot_path, &why)) {
        say(why);
        return 2;
    }
    Session s(world);
    if (auto code = open_window(s, o)) return *code;
    if (auto* app = world.find_service<platform::Application>()) {
        const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
        const std::string renderer = name ? name : "";
        const int level = starting_quality_level(renderer, app->quality_level(),
                                                 static_cast<int>(app->quality_level_names().size()));
        if (level != app->quality_level() && app->suggest_quality_level(level))
            Log::info("window: renderer " + renderer + " draws on the processor: quality level " +
                      std::to_string(level) + " (" +
                      app->quality_level_names()[static_cast<std::size_t>(level)] +
                      ") until the player picks one");
    }
    // With no level chosen (or AUTO chosen), the window's own frame times pick one; a choice stops it.
    std::optional<AdaptiveQuality> adaptive;
    UiPainter painter;
    if (!painter.load_fonts(&why)) Log::error(why);
    open_audio(s);

    // The game's COPY buttons reach the desktop's clipboard while the window is up.
    auto* clipboard = world.find_service<platform::Clipboard>();
    if (clipboard)
        clipboard->set_writer(
            [](const std::string& text) { return SDL_SetClipboardText(text.c_str()) == 0; });
    struct ClipboardRelease {
        platform::Clipboard* c;
        ~ClipboardRelease() {
            if (c) c->set_writer(nullptr);
        }
    } clipboard_release{clipboard};

    AdCard ads;
    ui::Screen& screen = world.find_service<ui::Screen>() ? world.service<ui::Screen>()
                                                          : world.provide(std::make_unique<ui::Screen>());
    ReplayRecorder recorder(o.record);  // waits count on `clock` below, from 0
    InputBridge input(world, recorder, ads);
    FrameStats stats;
    bool overlay = o.overlay;
    bool fullscreen = o.fullscreen;
    int windowed_w = std::max(o.width, 64), windowed_h = std::max(o.height, 64);
    if (fullscreen) set_fullscreen(s.window, true, windowed_w, windowed_h);
    int sleep_setting = platform::Application::kSystemSleep;
    std::string scene_shown;  // the scene last announced to the log
    double clock = 0;         // the replay clock: game seconds, or real seconds while the game is frozen
    long frames_run = 0;
    double behind = 0;  // fixed step: real seconds not yet run as frames
    Clock::time_point last = Clock::now();

    for (;;) {
        const Clock::time_point frame_start = Clock::now();
        int win_w = 0, win_h = 0, fb_w = 0, fb_h = 0;
        SDL_GetWindowSize(s.window, &win_w, &win_h);
        SDL_GL_GetDrawableSize(s.window, &fb_w, &fb_h);
        const ui::ReferenceLayout layout =
            ui::ReferenceLayout::fit(static_cast<float>(win_w), static_cast<float>(win_h));
        screen.size = {static_cast<float>(win_w), static_cast<float>(win_h)};

        input.set_clock(clock);
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            ImGui_ImplSDL2_ProcessEvent(&e);
            if (e.type == SDL_QUIT) return 0;
            input.handle(e, layout);
        }
        if (input.overlay_requested()) overlay = !overlay;
        if (input.fullscreen_requested()) {
            fullscreen = !fullscreen;
            set_fullscreen(s.window, fullscreen, windowed_w, windowed_h);
        }

        auto* app = world.find_service<platform::Application>();
        if (app && app->quit_requested()) return 0;
        input.drive_sliders();
        if (app && app->sleep_timeout() != sleep_setting) {
            sleep_setting = app->sleep_timeout();
            sleep_setting == platform::Application::kNeverSleep ? SDL_DisableScreenSaver()
                                                                : SDL_EnableScreenSaver();
        }

        // The measured frame time drives the world; the world caps it (a stalled frame is not a leap).
        // With a fixed step the world runs whole 1/60 s frames, as many as the real time that passed
        // (at most a third of a second's worth per drawn frame), so a slow display slows nothing but the
        // picture and every step is a headless frame.
        const Clock::time_point now = Clock::now();
        const float measured = std::chrono::duration<float>(now - last).count();
        last = now;
        int steps = 1;
        float dt = measured;
        if (o.fixed_step > 0) {
            behind = std::min(behind + static_cast<double>(measured), 1.0 / 3.0);
            // A display faster than 60 Hz draws some frames without a step rather than fast-forwarding.
            steps = frames_run == 0 ? 1 : static_cast<int>(behind / o.fixed_step);  // the first frame steps
            behind = std::max(0.0, behind - steps * static_cast<double>(o.fixed_step));
            dt = o.fixed_step;
        }
        FrameTiming timing;
        const bool exact = o.exact_timing || overlay;
        Clock::time_point t0 = Clock::now();
        bool stop = false;
        for (int i = 0; i < steps && !stop; ++i) {
            if (o.before_frame && !o.before_frame(world)) return 0;
            world.step(dt);
            const Time& time = world.time_state();
            timing.fixed_steps += time.fixed_steps_this_frame;
            clock += replay::replay_clock_step(time);
            ++frames_run;
            stop = (o.frames && frames_run >= *o.frames) || (o.seconds && clock + 1e-6 >= *o.seconds);
        }
        timing.simulation_ms = ms_since(t0);
        if (world.active_scene() != scene_shown) {
            scene_shown = world.active_scene();
            frames_in_scene = 0;
            Log::info("window: scene " + scene_shown);
            if (adaptive) adaptive->restart();
        }

        t0 = Clock::now();
        RenderStats rs;
        // The interface's 16:9 area in drawable pixels, bottom-left origin, for the insets.
        const ui::Rect safe =
            ui::ReferenceLayout::fit(static_cast<float>(fb_w), static_cast<float>(fb_h)).safe_area();
        const PixelRect inset_area{static_cast<int>(std::lround(safe.x)),
                                   static_cast<int>(std::lround(static_cast<float>(fb_h) - safe.bottom())),
                                   static_cast<int>(std::lround(safe.width)),
                                   static_cast<int>(std::lround(safe.height))};
        s.renderer->render(world, fb_w, fb_h, inset_area, rs);
        if (exact) glFinish();
        timing.scene_ms = ms_since(t0);
        timing.draw_calls = rs.draw_calls;

        t0 = Clock::now();
        ImGui_ImplOpenGL3_NewFrame();
        keep_font_atlas_as_coverage();
        ImGui_ImplSDL2_NewFrame();
        ImGui::NewFrame();
        ImDrawList* dl = ImGui::GetBackgroundDrawList();
        ring_insets(dl, rs, fb_h, win_w > 0 ? static_cast<float>(fb_w) / static_cast<float>(win_w) : 1.0f);
        painter.paint(world, dl, layout);
        // Ads cover the game and its interface, bars included.
        ads.paint(world, ImGui::GetForegroundDrawList(), layout, painter);
        if (overlay) draw_overlay(stats);
        ImGui::Render();
        timing.interface_paint_ms = ms_since(t0);
        glViewport(0, 0, fb_w, fb_h);
        if (!s.ui_cache) s.ui_cache = std::make_unique<UiCache>();
        timing.interface_draw_calls = s.ui_cache->draw(ImGui::GetDrawData(), fb_w, fb_h);
        if (exact) glFinish();
        timing.interface_ms = ms_since(t0);

        if (!o.screenshot_path.empty() && clock + 1e-6 >= o.screenshot_after) {
            const Image shot = read_back(fb_w, fb_h);
            if (!write_png(o.screenshot_path, shot, &why)) {
                say(why);
                return 2;
            }
            Log::info("screenshot written to " + o.screenshot_path);
            return 0;
        }
        // The frame's work: with vsync the swap waits for the display, so the time before it is the one
        // that says whether the level holds.
        const double work_before_swap = ms_since(frame_start);
        SDL_GL_SwapWindow(s.window);
        if (stop) return 0;
        // Only frames that draw a 3D view say what a level costs: a menu's frame is its interface.
        if (app && !app->quality_level_chosen() && !adaptive)
            adaptive.emplace(app->quality_level(), static_cast<int>(app->quality_level_names().size()));
        if (app && app->quality_level_chosen()) adaptive.reset();
        if (adaptive && app && rs.draw_calls > 0) {
            if (const auto next =
                    adapt_quality(*adaptive, *app, o.vsync ? work_before_swap : ms_since(frame_start))) {
                char line[128];
                std::snprintf(line, sizeof line, "window: quality level %d (%s) for the frames measured",
                              *next, app->quality_level_names()[static_cast<std::size_t>(*next)].c_str());
                Log::info(line);
            }
        }
        if (frames_in_scene <= kGiveBackAgainAfterFrames) ++frames_in_scene;
        if (frames_in_scene == 1 || frames_in_scene == kGiveBackAgainAfterFrames) {
            const Clock::time_point t = Clock::now();
            const long kib = give_back_idle_memory();
            char line[96];
            std::snprintf(line, sizeof line, "window: gave back %.1f MB in %.1f ms",
                          static_cast<double>(kib) / 1024.0, ms_since(t));
            Log::info(line);
        }

        // Hold the world's frame rate when it asks for one; otherwise a little above the display's, so
        // that a display without vsync (a virtual one) does not spin.
        int target = app ? app->target_frame_rate() : platform::Application::kPlatformFrameRate;
        if (target <= 0 && o.vsync) {
            SDL_DisplayMode mode{};
            const int display = SDL_GetWindowDisplayIndex(s.window);
            target = (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0
                          ? mode.refresh_rate
                          : 60) +
                     2;
        }
        if (target > 0) {
            const double budget = 1000.0 / target;
            const double spent = ms_since(frame_start);
            if (spent + 1.0 < budget) SDL_Delay(static_cast<Uint32>(budget - spent));
        }
        timing.frame_ms = ms_since(frame_start);
        stats.add(timing);
        if (o.frame_timing) o.frame_timing(timing);
    }
}

}  // namespace trackbed::engine::frontend::window
