// [SECTION] Start-up checks (display, screenshot path)
// [SECTION] Session (SDL, GL context, ImGui, audio) and its teardown
// [SECTION] Frame-time overlay
// [SECTION] The loop
#include "engine/frontend/window/window_frontend.hpp"

#include <SDL.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>
#include <unistd.h>

#include "engine/frontend/window/gl.hpp"
#if defined(__EMSCRIPTEN__)
#include <emscripten.h>

#include "engine/frontend/window/browser_page.hpp"
#else
#include <malloc.h>
#endif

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
#if defined(__EMSCRIPTEN__)
    return true;  // the page's canvas is the one display
#endif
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
    bool imgui = false, imgui_sdl = false;
    GLuint font_texture = 0;
    bool audio_installed = false;
    std::unique_ptr<SceneRenderer> renderer;
    std::unique_ptr<UiCache> ui_cache;

    explicit Session(World& w) : world(w) {}
    ~Session() {
        if (audio_installed) audio::mixer(world).set_backend(std::make_unique<audio::SilentBackend>());
        renderer.reset();
        ui_cache.reset();
        if (font_texture) glDeleteTextures(1, &font_texture);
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

#if defined(__EMSCRIPTEN__)
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);  // WebGL 2
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
#endif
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
#if !defined(__EMSCRIPTEN__)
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
#endif
    SDL_GL_SetSwapInterval(o.vsync ? 1 : 0);

    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    s.imgui = true;
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // no imgui.ini next to the player's working directory
    io.LogFilename = nullptr;
    s.imgui_sdl = ImGui_ImplSDL2_InitForOpenGL(s.window, s.context);
    // The interface renderer draws the lists, offsets into large vertex buffers included.
    io.BackendRendererName = "trackbed_ui_renderer";
    io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
    if (!s.imgui_sdl) {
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

// The font atlas's texture is made here, not by Dear ImGui's own GL renderer, whose program the game
// never drew with (the interface renderer draws the lists) and which cost a program link and a white
// RGBA copy of the atlas. On the desktop it is one channel of coverage read back as (1, 1, 1, coverage):
// the same texels to the shader at a quarter of the driver's copy (8 MB to 2 MB at the interface's font
// sizes). WebGL has no swizzles: the page uploads the white RGBA texels. The atlas's pixels on this side
// and the font files read to build it (six megabytes) are not read again.
GLuint upload_font_atlas() {
    ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
    unsigned char* pixels = nullptr;
    int width = 0, height = 0;
#if defined(__EMSCRIPTEN__)
    atlas.GetTexDataAsRGBA32(&pixels, &width, &height);
#else
    atlas.GetTexDataAsAlpha8(&pixels, &width, &height);
#endif
    GLint bound = 0, unpack = 4;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &unpack);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
#if defined(__EMSCRIPTEN__)
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
#else
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, pixels);
    const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
#endif
    glPixelStorei(GL_UNPACK_ALIGNMENT, unpack);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
    atlas.SetTexID(reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(texture)));
    atlas.ClearTexData();
    atlas.ClearInputData();  // the glyphs stay; only what built them goes
    return texture;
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

// The video subsystem stays up once started: the window opens on it next, and starting it again cost
// a second connection to the display with its keyboard and input-method set-up (a tenth of the time to
// the first frame). The window's run shuts SDL down; a process that only asked exits.
bool display_available(std::string* why) {
    return SDL_WasInit(SDL_INIT_VIDEO) != 0 || start_video(why);
}

// -----------------------------------------------------------------------------------------------------
// [SECTION] The loop
// -----------------------------------------------------------------------------------------------------

namespace {

// One run of the window: what the loop keeps from frame to frame, and the frame itself. The desktop
// calls frame() until it gives an exit code; the browser calls it from the page's animation frames.
class Loop {
  public:
    Loop(World& world, const WindowOptions& o)
        : world_(world), o_(o), s_(world), recorder_(o.record), input_(world, recorder_, ads_) {}
    ~Loop() {
        if (clipboard_) clipboard_->set_writer(nullptr);
    }
    Loop(const Loop&) = delete;
    Loop& operator=(const Loop&) = delete;

    // Opens the window, its GL context and the sound; an exit code when the run cannot start.
    std::optional<int> start();
    // One frame: events, the world's steps, the picture; an exit code when the run ends.
    std::optional<int> frame();
    const std::function<void(int)>& ended() const { return o_.ended; }

  private:
    struct Sizes {
        int win_w = 0, win_h = 0, fb_w = 0, fb_h = 0;
        ui::ReferenceLayout layout;
    };
    Sizes sizes() const;
    bool take_events(const ui::ReferenceLayout& layout);  // false: the player closed the window
    void follow_sleep_setting(const platform::Application* app);
    // Runs the world's steps for the real time that passed; false when the hook ended the run.
    bool step_world(FrameTiming& timing, bool& stop);
    void draw(const Sizes& z, FrameTiming& timing);
    void adapt_quality_level(platform::Application* app, bool drew_3d, double frame_ms);
    void log_quality_level(const platform::Application& app);
    void give_back_memory_when_due();
    void pace(const platform::Application* app, Clock::time_point frame_start) const;

    World& world_;
    const WindowOptions o_;
    Session s_;
    UiPainter painter_;
    AdCard ads_;
    ReplayRecorder recorder_;  // waits count on `clock_` below, from 0
    InputBridge input_;
    FrameStats stats_;
    ui::Screen* screen_ = nullptr;
    platform::Clipboard* clipboard_ = nullptr;  // handed SDL's clipboard for the run
    bool overlay_ = false;
    bool fullscreen_ = false;
    int windowed_w_ = 64, windowed_h_ = 64;
    int sleep_setting_ = platform::Application::kSystemSleep;
    std::string scene_shown_;  // the scene last announced to the log
    int frames_in_scene_ = 0;
    // With no level chosen (or AUTO chosen), the window's own frame times pick one for each scene; a
    // choice stops it.
    std::optional<SceneQualities> adaptive_;
    int start_level_ = 0;  // the level a scene drawn for the first time starts at
    double clock_ = 0;     // the replay clock: game seconds, or real seconds while the game is frozen
    long frames_run_ = 0;
    double behind_ = 0;  // fixed step: real seconds not yet run as frames
    Clock::time_point last_ = Clock::now();
    double interval_ms_ = 0;  // from the last frame's start to this one's
};

// What a scene's loading and first frames freed is given back after its first frame (which compiles
// most of its shader variants) and once more when it has been drawn for a while; from then on the
// frame-to-frame churn reuses what stays, and no later frame pays for a trim.
constexpr int kGiveBackAgainAfterFrames = 90;

std::optional<int> Loop::start() {
    std::string why;
    if (!o_.screenshot_path.empty() && !screenshot_path_usable(o_.screenshot_path, &why)) {
        say(why);
        return 2;
    }
    if (auto code = open_window(s_, o_)) return *code;
    if (o_.after_open)
        if (auto code = o_.after_open(world_)) return *code;
    if (auto* app = world_.find_service<platform::Application>()) {
#if defined(__EMSCRIPTEN__)
        const std::string renderer = page_renderer();
#else
        const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
        const std::string renderer = name ? name : "";
#endif
        const int level = starting_quality_level(renderer, app->quality_level(),
                                                 static_cast<int>(app->quality_level_names().size()));
        start_level_ = level;
        if (level != app->quality_level() && app->suggest_quality_level(level))
            Log::info("window: renderer " + renderer + " draws on the processor: quality level " +
                      std::to_string(level) + " (" +
                      app->quality_level_names()[static_cast<std::size_t>(level)] +
                      ") until the player picks one");
    }
    if (!painter_.load_fonts(&why)) Log::error(why);
    open_audio(s_);
    // The game's COPY buttons reach the desktop's clipboard while the window is up.
    clipboard_ = world_.find_service<platform::Clipboard>();
    if (clipboard_)
        clipboard_->set_writer(
            [](const std::string& text) { return SDL_SetClipboardText(text.c_str()) == 0; });
    screen_ = world_.find_service<ui::Screen>() ? &world_.service<ui::Screen>()
                                                : &world_.provide(std::make_unique<ui::Screen>());
    overlay_ = o_.overlay;
    fullscreen_ = o_.fullscreen;
    windowed_w_ = std::max(o_.width, 64);
    windowed_h_ = std::max(o_.height, 64);
    if (fullscreen_) set_fullscreen(s_.window, true, windowed_w_, windowed_h_);
    last_ = Clock::now();
    return std::nullopt;
}

Loop::Sizes Loop::sizes() const {
    Sizes z;
    SDL_GetWindowSize(s_.window, &z.win_w, &z.win_h);
    SDL_GL_GetDrawableSize(s_.window, &z.fb_w, &z.fb_h);
    z.layout = ui::ReferenceLayout::fit(static_cast<float>(z.win_w), static_cast<float>(z.win_h));
    return z;
}

bool Loop::take_events(const ui::ReferenceLayout& layout) {
    input_.set_clock(clock_);
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        ImGui_ImplSDL2_ProcessEvent(&e);
        if (e.type == SDL_QUIT) return false;
        input_.handle(e, layout);
    }
    if (input_.overlay_requested()) overlay_ = !overlay_;
    if (input_.fullscreen_requested()) {
        fullscreen_ = !fullscreen_;
        set_fullscreen(s_.window, fullscreen_, windowed_w_, windowed_h_);
    }
    return true;
}

void Loop::follow_sleep_setting(const platform::Application* app) {
    if (!app || app->sleep_timeout() == sleep_setting_) return;
    sleep_setting_ = app->sleep_timeout();
    sleep_setting_ == platform::Application::kNeverSleep ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
}

bool Loop::step_world(FrameTiming& timing, bool& stop) {
    // The measured frame time drives the world; the world caps it (a stalled frame is not a leap).
    // With a fixed step the world runs whole 1/60 s frames, as many as the real time that passed
    // (at most a third of a second's worth per drawn frame), so a slow display slows nothing but the
    // picture and every step is a headless frame.
    const Clock::time_point now = Clock::now();
    const float measured = std::chrono::duration<float>(now - last_).count();
    last_ = now;
    interval_ms_ = 1000.0 * static_cast<double>(measured);
    int steps = 1;
    float dt = measured;
    if (o_.fixed_step > 0) {
        behind_ = std::min(behind_ + static_cast<double>(measured), 1.0 / 3.0);
        // A display faster than 60 Hz draws some frames without a step rather than fast-forwarding.
        steps = frames_run_ == 0 ? 1 : static_cast<int>(behind_ / o_.fixed_step);  // the first frame steps
        behind_ = std::max(0.0, behind_ - steps * static_cast<double>(o_.fixed_step));
        dt = o_.fixed_step;
    }
    const Clock::time_point t0 = Clock::now();
    for (int i = 0; i < steps && !stop; ++i) {
        if (o_.before_frame && !o_.before_frame(world_)) return false;
        world_.step(dt);
        const Time& time = world_.time_state();
        timing.fixed_steps += time.fixed_steps_this_frame;
        clock_ += replay::replay_clock_step(time);
        ++frames_run_;
        stop = (o_.frames && frames_run_ >= *o_.frames) || (o_.seconds && clock_ + 1e-6 >= *o_.seconds);
    }
    timing.simulation_ms = ms_since(t0);
    if (world_.active_scene() != scene_shown_) {
        scene_shown_ = world_.active_scene();
        frames_in_scene_ = 0;
        Log::info("window: scene " + scene_shown_);
        auto* app = world_.find_service<platform::Application>();
        if (adaptive_ && app && !app->quality_level_chosen()) {
            const int level = adaptive_->enter(scene_shown_);
            if (level != app->quality_level() && app->suggest_quality_level(level)) log_quality_level(*app);
        }
    }
    return true;
}

void Loop::draw(const Sizes& z, FrameTiming& timing) {
    const bool exact = o_.exact_timing || overlay_;
    Clock::time_point t0 = Clock::now();
    RenderStats rs;
    // The interface's 16:9 area in drawable pixels, bottom-left origin, for the insets.
    const ui::Rect safe =
        ui::ReferenceLayout::fit(static_cast<float>(z.fb_w), static_cast<float>(z.fb_h)).safe_area();
    const PixelRect inset_area{static_cast<int>(std::lround(safe.x)),
                               static_cast<int>(std::lround(static_cast<float>(z.fb_h) - safe.bottom())),
                               static_cast<int>(std::lround(safe.width)),
                               static_cast<int>(std::lround(safe.height))};
    s_.renderer->render(world_, z.fb_w, z.fb_h, inset_area, rs);
    if (exact) glFinish();
    timing.scene_ms = ms_since(t0);
    timing.draw_calls = rs.draw_calls;

    t0 = Clock::now();
    if (!s_.font_texture) s_.font_texture = upload_font_atlas();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    ImDrawList* dl = ImGui::GetBackgroundDrawList();
    ring_insets(dl, rs, z.fb_h,
                z.win_w > 0 ? static_cast<float>(z.fb_w) / static_cast<float>(z.win_w) : 1.0f);
    painter_.paint(world_, dl, z.layout);
    // Ads cover the game and its interface, bars included.
    ads_.paint(world_, ImGui::GetForegroundDrawList(), z.layout, painter_);
    if (overlay_) draw_overlay(stats_);
    ImGui::Render();
    timing.interface_paint_ms = ms_since(t0);
    glViewport(0, 0, z.fb_w, z.fb_h);
    if (!s_.ui_cache) s_.ui_cache = std::make_unique<UiCache>();
    timing.interface_draw_calls = s_.ui_cache->draw(ImGui::GetDrawData(), z.fb_w, z.fb_h);
    if (exact) glFinish();
    timing.interface_ms = ms_since(t0);
}

// Only frames that draw a 3D view say what a level costs: a menu's frame is its interface.
void Loop::adapt_quality_level(platform::Application* app, bool drew_3d, double frame_ms) {
    if (!app) return;
    if (app->quality_level_chosen()) {
        adaptive_.reset();
        return;
    }
    if (!adaptive_) {
        // AUTO picked again starts over from where the run started, as every scene's first frames do.
        const int levels = static_cast<int>(app->quality_level_names().size());
        AdaptiveQuality::Options options;
        options.step_guesses = quality_step_guesses(levels);
        adaptive_.emplace(start_level_, levels, options);
        adaptive_->enter(scene_shown_);
    }
    if (!drew_3d) return;
    if (adapt_quality(adaptive_->current(), *app, frame_ms)) log_quality_level(*app);
}

void Loop::log_quality_level(const platform::Application& app) {
    char line[128];
    std::snprintf(line, sizeof line, "window: quality level %d (%s) for the frames measured",
                  app.quality_level(),
                  app.quality_level_names()[static_cast<std::size_t>(app.quality_level())].c_str());
    Log::info(line);
}

void Loop::give_back_memory_when_due() {
    if (frames_in_scene_ <= kGiveBackAgainAfterFrames) ++frames_in_scene_;
    if (frames_in_scene_ != 1 && frames_in_scene_ != kGiveBackAgainAfterFrames) return;
    const Clock::time_point t = Clock::now();
    const long kib = give_back_idle_memory();
    char line[96];
    std::snprintf(line, sizeof line, "window: gave back %.1f MB in %.1f ms",
                  static_cast<double>(kib) / 1024.0, ms_since(t));
    Log::info(line);
}

// Holds the world's frame rate when it asks for one; otherwise a little above the display's, so that a
// display without vsync (a virtual one) does not spin.
void Loop::pace(const platform::Application* app, Clock::time_point frame_start) const {
    int target = app ? app->target_frame_rate() : platform::Application::kPlatformFrameRate;
    if (target <= 0 && o_.vsync) {
        SDL_DisplayMode mode{};
        const int display = SDL_GetWindowDisplayIndex(s_.window);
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
}

std::optional<int> Loop::frame() {
    const Clock::time_point frame_start = Clock::now();
    const Sizes z = sizes();
    screen_->size = {static_cast<float>(z.win_w), static_cast<float>(z.win_h)};
    if (!take_events(z.layout)) return 0;
    auto* app = world_.find_service<platform::Application>();
    if (app && app->quit_requested()) return 0;
    input_.read_pads();
    input_.drive_sliders();
    follow_sleep_setting(app);

    FrameTiming timing;
    bool stop = false;
    if (!step_world(timing, stop)) return 0;
    draw(z, timing);

    if (!o_.screenshot_path.empty() && clock_ + 1e-6 >= o_.screenshot_after) {
        std::string why;
        const Image shot = read_back(z.fb_w, z.fb_h);
        if (!write_png(o_.screenshot_path, shot, &why)) {
            say(why);
            return 2;
        }
        Log::info("screenshot written to " + o_.screenshot_path);
        return 0;
    }
    // The frame's work: with vsync the swap waits for the display, so the time before it is the one
    // that says whether the level holds.
    const double work_before_swap = ms_since(frame_start);
    SDL_GL_SwapWindow(s_.window);
    if (stop) return 0;
#if defined(__EMSCRIPTEN__)
    adapt_quality_level(app, timing.draw_calls > 0, page_frame_cost(work_before_swap, interval_ms_));
#else
    adapt_quality_level(app, timing.draw_calls > 0, o_.vsync ? work_before_swap : ms_since(frame_start));
#endif
#if defined(__EMSCRIPTEN__)
    page_frame(world_);  // the browser paces the frames and keeps the memory
#else
    give_back_memory_when_due();
    pace(app, frame_start);
#endif
    timing.frame_ms = ms_since(frame_start);
    stats_.add(timing);
    if (o_.frame_timing) o_.frame_timing(timing);
    return std::nullopt;
}

#if defined(__EMSCRIPTEN__)
// The page calls this once per animation frame; the run ends by leaving the page's loop.
void browser_frame(void* arg) {
    auto* loop = static_cast<Loop*>(arg);
    if (auto code = loop->frame()) {
        emscripten_cancel_main_loop();
        const std::function<void(int)> ended = loop->ended();
        delete loop;
        if (ended) ended(*code);
        page_ended(*code);
    }
}
#endif

}  // namespace

int run(World& world, const WindowOptions& o) {
#if !defined(__EMSCRIPTEN__)
    // The software GL driver and the frame's own lists free and take back a few megabytes every
    // frame; with the C library's default it handed them to the system and faulted them in again each
    // time (a quarter of the main thread's time on two cores). Keep them instead.
    mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
    Loop loop(world, o);
    if (auto code = loop.start()) return *code;
    for (;;)
        if (auto code = loop.frame()) return *code;
#else
    auto* loop = new Loop(world, o);
    if (auto code = loop->start()) {
        delete loop;
        return *code;
    }
    // Never returns: the page runs the frames from here on, and `o.ended` hears how the run ended.
    emscripten_set_main_loop_arg(browser_frame, loop, 0, 1);
    return 0;
#endif
}

}  // namespace trackbed::engine::frontend::window
