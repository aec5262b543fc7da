#include "engine/frontend/window/browser_page.hpp"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "engine/core/log.hpp"
#include "engine/physics/vehicle_controller.hpp"
#include "engine/platform/input.hpp"
#include "engine/prefs/store.hpp"

namespace trackbed::engine::frontend::window {
namespace {

std::uint64_t saved_writes = 0;
bool refusal_said = false;

// The page's answers, asked for each frame (the page never calls into the game).
double page_tilt() {
    return EM_ASM_DOUBLE({ return Module.trackbedTilt ? Module.trackbedTilt() : NaN; });
}

void page_save() {
    EM_ASM({
        if (Module.trackbedSave) Module.trackbedSave();
    });
}

// The browser's reason when it refused to keep the store (quota, private mode), or "".
std::string page_save_refusal() {
    char text[256] = {};
    const int refused = EM_ASM_INT(
        {
            const why = Module.trackbedSaveRefusal ? Module.trackbedSaveRefusal() : "";
            if (!why) return 0;
            stringToUTF8(why, $0, $1);
            return 1;
        },
        text, static_cast<int>(sizeof text));
    return refused ? std::string(text) : std::string();
}

// With `probe` in the page's address the page shows, each frame, what the driven vehicle's controller
// took from its driver, so that a test can tell tilt and a gamepad reached the wheels. Asked once: the
// page never gains the hook later.
bool page_probes() {
    static const bool probes = EM_ASM_INT({ return Module.trackbedProbe ? 1 : 0; }) != 0;
    return probes;
}

void probe_vehicle(const World& world) {
    for (const auto* v : world.find_objects_of_type<physics::VehicleController>()) {
        if (!v->enabled() || !v->is_switched_on()) continue;
        EM_ASM({ Module.trackbedProbe($0, $1, $2, $3); }, v->steer_input(), v->throttle_input(),
               v->brake_input(), v->control_scheme);
        return;
    }
}

}  // namespace

std::string page_renderer() {
    char text[256] = {};
    EM_ASM(
        {
            const gl = Module.ctx;  // the page's WebGL context, once the window has made it
            const info = gl && gl.getExtension("WEBGL_debug_renderer_info");
            const name = info ? gl.getParameter(info.UNMASKED_RENDERER_WEBGL) : "";
            stringToUTF8(String(name || ""), $0, $1);
        },
        text, static_cast<int>(sizeof text));
    return text;
}

void page_frame(World& world) {
    const prefs::Store& store = world.prefs();
    if (store.file_writes() != saved_writes) {
        saved_writes = store.file_writes();
        page_save();
    }
    if (!refusal_said) {
        if (const std::string why = page_save_refusal(); !why.empty()) {
            refusal_said = true;
            Log::error("prefs: the browser does not keep the store (" + why +
                       "); playing on from memory: progress made in this run will not be kept");
        }
    }
    if (const double tilt = page_tilt(); std::isfinite(tilt))
        if (auto* input = world.find_service<platform::Input>())
            input->set_axis("Tilt", static_cast<float>(tilt));
    if (page_probes()) probe_vehicle(world);
}

void page_ended(int code) {
    EM_ASM(
        {
            if (Module.trackbedEnded) Module.trackbedEnded($0);
        },
        code);
}

}  // namespace trackbed::engine::frontend::window
#endif
