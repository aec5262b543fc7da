// CheckpointRun: it only reads pointScript's outcome and asks it to clear a finished run, so the
// vehicle's checkpoint rules stay in one place.
#include "game/mission/CheckpointRun.hpp"

#include <cmath>
#include <cstdio>

#include "engine/core/world.hpp"
#include "game/mission/pointScript.hpp"

namespace trackbed::game {

namespace {
// One decimal and a unit, so 12.34 gives "12.3 S". The 32-byte buffer bounds the output, as
// snprintf cuts off anything longer.
std::string seconds_text(float s) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f S", static_cast<double>(s));
    return buf;
}
}  // namespace

void CheckpointRun::start() {
    if (auto* banner = Banner.get()) banner->set_active(false);
}

void CheckpointRun::Show(std::string text) {
    if (auto* banner = Banner.get()) banner->set_active(true);
    if (auto* status = StatusText.get()) status->text = std::move(text);
}

// Entry is an edge: outside last frame, inside now. A missing player or gate counts as outside, so
// finding them again within the radius is a new entry. Entering during a run restarts its clock.
void CheckpointRun::update() {
    const float dt = world().time_state().delta_time;
    engine::GameObject* player = world().find_with_tag("Player");
    const engine::GameObject* gate = StartGate.get();
    bool inside = false;
    if (player && gate) {
        engine::Vec3 d = player->transform().position() - gate->transform().position();
        d.y = 0.0f;
        inside = glm::length(d) <= StartRadius;
    }
    // A run starts on entering the gate, not on standing in it.
    if (inside && !inside_start_) {
        if (auto* checkpoints = player->get_component<pointScript>()) {
            // This must precede the test of over further down, otherwise the previous run's end
            // would finish the new run in this same update.
            if (pointScript::over) checkpoints->GameOverCall();
            pointScript::lastEnd = pointScript::End::None;
            running_ = true;
            elapsed_ = 0.0f;
            if (auto* sound = StartSound.get()) sound->play();
            Show("GO! THROUGH THE ARCH, CLEAR OF THE HURDLES");
        }
    }
    inside_start_ = inside;

    if (running_) {
        elapsed_ += dt;
        if (!pointScript::over) {
            // The start message stays for the first two seconds, then the clock replaces it.
            if (elapsed_ > 2.0f) Show("RUN  " + seconds_text(elapsed_));
            return;
        }
        running_ = false;
        result_left_ = ResultSeconds;
        if (pointScript::lastEnd == pointScript::End::Finish) {
            if (auto* sound = WinSound.get()) sound->play();
            Show("RUN COMPLETE IN " + seconds_text(elapsed_) + "!");
        } else {
            Show("HURDLE HIT! DRIVE BACK TO THE START GATE");
        }
        return;
    }
    // Reached only when no run is going. A run started while a result is showing pauses this
    // timer, and that run's end sets it afresh.
    if (result_left_ > 0.0f) {
        result_left_ -= dt;
        if (result_left_ <= 0.0f)
            if (auto* banner = Banner.get()) banner->set_active(false);
    }
}

}  // namespace trackbed::game
