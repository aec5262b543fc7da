// Index: finding things in the mission scene / the player's inputs / one stage / the run.
#include "game/autopilot/Autopilot.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/physics/vehicle_controller.hpp"
#include "engine/platform/input.hpp"
#include "engine/prefs/store.hpp"
#include "engine/services/ad_mediation.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/ui_actions.hpp"
#include "game/autopilot/AutopilotPlan.hpp"
#include "game/autopilot/WaypointDriver.hpp"
#include "game/menus/MessageCard.hpp"
#include "game/mission/GamePlayScript.hpp"
#include "game/mission/LevelsHandlerScript.hpp"
#include "game/mission/ObjectiveScript.hpp"
#include "game/progress/MissionIndex.hpp"
#include "game/progress/ProgressKeys.hpp"
#include "game/vehicles/ControlKeys.hpp"
#include "game/vehicles/SliderHandler.hpp"
#include "game/vehicles/SliderKeys.hpp"

namespace trackbed::game {

namespace {

using engine::GameObject;
using engine::physics::VehicleController;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kMode1Levels = 20;
constexpr int kMode2Levels = 7;
constexpr int kMaxSetUpFrames = 600;  // frames to wait for the scene and its objective dialog

bool is_mission(const MissionChoice& m) {
    const int last = m.mode == 1 ? kMode1Levels : m.mode == 2 ? kMode2Levels : 0;
    return m.level >= 1 && m.level <= last;
}

// ---- finding things in the mission scene ----------------------------------------------------------

void walk(GameObject* o, const std::function<void(GameObject&)>& f) {
    if (!o) return;
    f(*o);
    for (std::size_t i = 0; i < o->child_count(); ++i) walk(o->child(i), f);
}

// The objective dialog's confirm button: the button under the dialog that calls OKClicked.
engine::ui::Button* ok_button(engine::World& world) {
    auto* objective = world.find_object_of_type<ObjectiveScript>(true);
    if (!objective) return nullptr;
    engine::ui::Button* found = nullptr;
    walk(objective->ObjDialouge.get(), [&](GameObject& o) {
        if (found) return;
        for (auto* b : o.get_components<engine::ui::Button>())
            for (const auto& binding : b->on_click.bindings)
                if (binding.op == "OKClicked" && !found) found = b;
    });
    return found;
}

// The player closes a full-screen ad as soon as it lets them.
void close_ads(engine::World& world) {
    if (auto* ads = world.find_service<engine::services::AdMediation>(); ads && ads->showing())
        ads->close_showing();
}

bool shown(const engine::Ref<GameObject>& o) {
    return o && o->active_in_hierarchy();
}

VehicleController* controller_of(const AutopilotStage& stage) {
    return stage.vehicle ? stage.vehicle->get_component<VehicleController>() : nullptr;
}

// The vehicle is the one the player drives now: there, active and switched on.
bool drivable(const AutopilotStage& stage) {
    VehicleController* c = controller_of(stage);
    return c && c->game_object().active_in_hierarchy() && c->enabled() && c->is_switched_on();
}

// ---- the player's inputs --------------------------------------------------------------------------

// Gives the inputs a player would (clicks, slider moves, keys) and reports each to the recorder.
class Inputs {
  public:
    explicit Inputs(const AutopilotOptions& options, engine::platform::Input* input)
        : options_(options), input_(input) {}

    bool keys() const { return options_.keys && input_; }
    void set_frame(long frame) { frame_ = frame; }

    engine::ui::ActionError click(engine::World& world, const std::string& path) {
        if (auto e = engine::ui::click(world, path)) return e;
        report({AutopilotInput::Kind::Click, frame_, path, 0, {}});
        return std::nullopt;
    }
    engine::ui::ActionError slider(engine::World& world, const std::string& path, float value) {
        if (keys() && slider_by_keys(world, path, value)) return std::nullopt;
        if (auto e = engine::ui::set_slider(world, path, value)) return e;
        report({AutopilotInput::Kind::Slider, frame_, path, value, {}});
        return std::nullopt;
    }
    // The player closes the full-screen ad that shows, if any.
    void close_ad(engine::World& world) {
        auto* ads = world.find_service<engine::services::AdMediation>();
        if (!ads || !ads->showing()) return;
        ads->close_showing();
        report({AutopilotInput::Kind::AdClose, frame_, {}, 0, {}});
    }

    // The driver's command as keys. Throttle and brake are on or off; the keys have a little hysteresis
    // so that they are not tapped every frame and the wheels do not flick from lock to lock.
    void drive_keys(const autopilot::DriveCommand& cmd) {
        using engine::platform::Key;
        // Throttle: on below the wanted speed by some margin, held until it is reached (the driver's
        // throttle falls to 0 there), so that the key is not tapped every few frames.
        const bool gas = held(Key::W) ? cmd.throttle > 0.0f : cmd.throttle > 0.45f;
        set(Key::W, gas && cmd.brake == 0.0f);
        set(Key::S, cmd.brake > 0.35f);
        set(Key::Space, cmd.handbrake);
        const bool right = held(Key::D) ? cmd.steer > 0.08f : cmd.steer > 0.2f;
        const bool left = held(Key::A) ? cmd.steer < -0.08f : cmd.steer < -0.2f;
        set(Key::D, right);
        set(Key::A, left);
    }
    // Lets go of every key (a stage ended, or the run did).
    void release_keys() {
        for (engine::platform::Key k : kDriveKeys) set(k, false);
        for (int a = 0; a < ControlKeys::kActions; ++a) set(part_key(a), false);
    }

  private:
    static constexpr std::array<engine::platform::Key, 5> kDriveKeys{
        engine::platform::Key::W, engine::platform::Key::S, engine::platform::Key::A,
        engine::platform::Key::D, engine::platform::Key::Space};

    engine::platform::Key part_key(int action) const {
        return world_prefs_ ? ControlKeys::KeyFor(*world_prefs_, action) : ControlKeys::DefaultKey(action);
    }
    // A push to either end of the slider's range, or the let-go back to rest, as the part's keys give it;
    // false when the slider has no keys now or the value lies between (the pointer then moves it).
    bool slider_by_keys(engine::World& world, const std::string& path, float value) {
        engine::GameObject* o = world.find(path);
        auto* s = o ? o->get_component<engine::ui::Slider>() : nullptr;
        const int part = s ? SliderKeys::PartOf(world, *s) : -1;
        if (part < 0) return false;
        world_prefs_ = &world.prefs();
        const engine::platform::Key up = part_key(2 * part), down = part_key(2 * part + 1);
        const float v = s->constrain(value);
        if (v == s->constrain(s->max_value)) {
            set(down, false);
            set(up, true);
        } else if (v == s->constrain(s->min_value)) {
            set(up, false);
            set(down, true);
        } else if (v == s->constrain(s->rest_value) && s->spring_back) {
            set(up, false);
            set(down, false);
        } else {
            return false;
        }
        return true;
    }

    bool& held(engine::platform::Key k) { return held_[static_cast<std::size_t>(k)]; }
    void set(engine::platform::Key k, bool down) {
        if (!input_) return;
        bool& h = held(k);
        if (h == down) return;
        h = down;
        if (down)
            input_->press(k);
        else
            input_->release(k);
        report({down ? AutopilotInput::Kind::KeyDown : AutopilotInput::Kind::KeyUp,
                frame_,
                {},
                0,
                std::string(engine::platform::key_name(k))});
    }
    void report(AutopilotInput in) {
        if (options_.record) options_.record(in);
    }

    const AutopilotOptions& options_;
    engine::platform::Input* input_;
    const engine::prefs::Store* world_prefs_ = nullptr;
    long frame_ = 0;
    std::array<bool, engine::platform::kKeyCount> held_{};  // the keys this run holds down
};

// ---- one stage ----------------------------------------------------------------------------------

struct SliderRun {
    const AutopilotSliderAction* action = nullptr;
    enum { Waiting, Holding, Done } state = Waiting;
};

struct StageRun {
    const AutopilotStage* stage = nullptr;
    std::vector<autopilot::WaypointDriver> legs;  // the stage's waypoints, then its further legs
    std::vector<float> after;                     // per leg: seconds to wait once the one before stopped
    std::vector<std::size_t> first;               // per leg: the index of its first waypoint in the stage
    std::size_t leg = 0;
    double leg_ready_at = -1;  // game time the next leg may start (-1: not yet known)
    std::vector<SliderRun> sliders;
    bool begun = false;
    bool seen_drivable = false;      // drivable in the frame before
    double began_at = 0;             // game time
    std::vector<double> reached_at;  // game time each waypoint was reached (-1: not yet)

    explicit StageRun(const AutopilotStage& s) : stage(&s), reached_at(s.waypoint_count(), -1.0) {
        legs.emplace_back(s.waypoints, s.speed, s.arrive_radius);
        after.push_back(0.0f);
        first.push_back(0);
        std::size_t n = s.waypoints.size();
        for (const AutopilotLeg& l : s.legs) {
            legs.emplace_back(l.waypoints, l.speed > 0 ? l.speed : s.speed, s.arrive_radius,
                              autopilot::DriverTuning{}, l.reverse);
            after.push_back(l.after);
            first.push_back(n);
            n += l.waypoints.size();
        }
        for (const auto& a : s.sliders) sliders.push_back({&a});
    }

    // A leg without waypoints (a stage that only works its sliders) is done from the start.
    bool leg_done(std::size_t l) const { return legs[l].empty() || legs[l].arrived(); }

    // Moves the stage's sliders as their times come; an error names the slider that could not be moved.
    engine::ui::ActionError run_sliders(engine::World& world, double now, Inputs& inputs) {
        // When each waypoint was first reached: passed, or for the last one of a leg, stopped on.
        for (std::size_t l = 0; l <= leg && l < legs.size(); ++l) {
            const std::size_t count =
                l + 1 < first.size() ? first[l + 1] - first[l] : reached_at.size() - first[l];
            for (std::size_t j = 0; j < count; ++j) {
                const bool reached = l < leg || leg_done(l) || (j + 1 < count && legs[l].next_waypoint() > j);
                double& at = reached_at[first[l] + j];
                if (reached && at < 0) at = now;
            }
        }
        for (SliderRun& r : sliders) {
            const AutopilotSliderAction& a = *r.action;
            double from = began_at;
            if (a.from_waypoint >= 0) {
                const auto i = static_cast<std::size_t>(a.from_waypoint);
                if (i >= reached_at.size() || reached_at[i] < 0) continue;
                from = reached_at[i];
            }
            const double t = now - from;
            const std::string path = a.slider ? a.slider->path() : std::string("(missing slider)");
            if (r.state == SliderRun::Waiting && t >= a.at) {
                if (auto e = inputs.slider(world, path, a.value)) return "slider " + path + ": " + *e;
                r.state = SliderRun::Holding;
            }
            if (r.state == SliderRun::Holding && t >= a.at + a.hold) {
                if (auto e = inputs.slider(world, path, a.rest)) return "slider " + path + ": " + *e;
                r.state = SliderRun::Done;
            }
        }
        return std::nullopt;
    }

    void drive(VehicleController& c, Inputs& inputs, double now) {
        // The next leg starts its wait when this one has stopped at its end.
        if (leg + 1 < legs.size() && leg_done(leg)) {
            if (leg_ready_at < 0) leg_ready_at = now + after[leg + 1];
            if (now >= leg_ready_at) {
                ++leg;
                leg_ready_at = -1;
            }
        }
        const engine::Transform& t = c.transform();
        const auto cmd =
            legs[leg].step(t.position(), t.forward(), c.forward_speed_kmh(), c.max_steer_angle, kFrame);
        if (inputs.keys())
            inputs.drive_keys(cmd);
        else
            c.set_inputs(cmd.throttle, cmd.brake, cmd.steer, false, cmd.handbrake);
    }
};

// ---- the run ------------------------------------------------------------------------------------

// Ended as complete: the banner or the dialog of success shows, or the reward has been paid.
bool ended_complete(const GamePlayScript* gp, engine::World& world, int cash_before) {
    if (gp && (shown(gp->failedImg) || shown(gp->FailDialog))) return false;
    if (gp && (shown(gp->completeImg) || shown(gp->CompleteDialog))) return true;
    return world.prefs().get_int(ProgressKeys::Cash, 0) == cash_before + GamePlayScript::kReward;
}

}  // namespace

std::optional<MissionChoice> parse_mission(std::string_view text) {
    auto number = [](std::string_view t, int& out) {
        if (t.empty() || t.size() > 2) return false;
        out = 0;
        for (char ch : t) {
            if (ch < '0' || ch > '9') return false;
            out = out * 10 + (ch - '0');
        }
        return true;
    };
    MissionChoice m;
    const auto dash = text.find('-');
    if (dash == std::string_view::npos) {
        if (!number(text, m.level)) return std::nullopt;
    } else if (!number(text.substr(0, dash), m.mode) || !number(text.substr(dash + 1), m.level)) {
        return std::nullopt;
    }
    if (!is_mission(m)) return std::nullopt;
    return m;
}

std::string mission_name(const MissionChoice& mission) {
    return std::to_string(mission.mode) + "-" + std::to_string(mission.level);
}

std::vector<MissionChoice> all_missions() {
    std::vector<MissionChoice> out;
    for (int l = 1; l <= kMode1Levels; ++l) out.push_back({1, l});
    for (int l = 1; l <= kMode2Levels; ++l) out.push_back({2, l});
    return out;
}

std::vector<float> mission_time_limits(const engine::scene_io::Content& content) {
    const nlohmann::json* scene = content.scene_json("GamePlay");
    if (!scene || !scene->is_object()) return {};
    const auto objects = scene->find("objects");
    if (objects == scene->end() || !objects->is_array()) return {};
    // The controller sits on a top-level object.
    for (const nlohmann::json& o : *objects) {
        const auto components = o.find("components");
        if (!o.is_object() || components == o.end() || !components->is_array()) continue;
        for (const nlohmann::json& c : *components) {
            if (!c.is_object() || c.value("type", std::string()) != "GamePlayScript") continue;
            const auto times = c.find("LevelTime");
            if (times == c.end() || !times->is_array()) return {};
            std::vector<float> out;
            for (const nlohmann::json& t : *times) out.push_back(t.is_number() ? t.get<float>() : 0.0f);
            return out;
        }
    }
    return {};
}

std::optional<AutopilotResult> run_autopilot(engine::World& world, int level) {
    return run_autopilot(world, MissionChoice{1, level}, AutopilotOptions{});
}

std::optional<AutopilotResult> run_autopilot(engine::World& world, int level,
                                             const AutopilotOptions& options) {
    return run_autopilot(world, MissionChoice{1, level}, options);
}

std::optional<AutopilotResult> run_autopilot(engine::World& world, const MissionChoice& mission,
                                             const AutopilotOptions& options) {
    AutopilotResult result;
    const int level = mission.level;
    if (!is_mission(mission)) {
        result.message =
            "no such mission " + mission_name(mission) + " (mode-1 levels are 1..20, mode-2 levels 1..7)";
        return result;
    }
    const int cash_before = world.prefs().get_int(ProgressKeys::Cash, 0);
    if (!options.from_objective) {
        // What the level selection stores before it loads the mission.
        world.prefs().set_int(ProgressKeys::TrainCurrentMode, mission.mode);
        world.prefs().set_int(mission.mode == 1 ? ProgressKeys::C_Level : ProgressKeys::TrainCurrentLevel,
                              level);
        SliderHandler::ResetValues();  // every working part at rest, as after a fresh start
        world.load_scene("GamePlay");
        world.step(kFrame);
    }
    if (world.active_scene() != "GamePlay") {
        result.message = "the scene \"GamePlay\" is not loaded (" + world.active_scene() + " is)";
        return result;
    }
    AutopilotPlan* plan = world.find_object_of_type<AutopilotPlan>();
    if (!plan) return std::nullopt;

    // The objective dialog opens frozen; the player reads it and presses OK. A freshly loaded scene
    // shows the button before its controller has started (and reset the last mission's flags), so
    // the first frame runs before any click.
    // The dialog's button is looked for until found, then kept (a search every frame walked the scene).
    engine::Ref<engine::ui::Button> ok_found;
    auto find_ok = [&]() -> engine::ui::Button* {
        if (!ok_found) ok_found = ok_button(world);
        return ok_found.get();
    };
    engine::ui::Button* ok = options.from_objective ? find_ok() : nullptr;
    for (int i = 0; !options.from_objective && i < kMaxSetUpFrames && !(ok && ok->clickable()); ++i) {
        world.step(kFrame);
        if (options.close_ads) close_ads(world);
        ok = find_ok();
    }
    if (!ok || !ok->clickable()) {
        result.message = "the objective dialog's OK button never became clickable";
        return result;
    }
    auto* input = world.find_service<engine::platform::Input>();
    if (options.keys && !input) {
        result.message = "driving with the keys needs an input service in the world";
        return result;
    }
    Inputs inputs(options, input);
    if (auto e = inputs.click(world, ok->game_object().path())) {
        result.message = "clicking the objective's OK: " + *e;
        return result;
    }
    const double started = world.time().time;

    std::vector<StageRun> stages;
    for (const AutopilotStage& s : plan->stages) stages.emplace_back(s);
    std::size_t current = 0;
    const double budget = plan->budget_seconds;
    const auto frame_cap = static_cast<long>(budget / kFrame) * 4 + kMaxSetUpFrames;

    for (long frame = 0;; ++frame) {
        const double now = world.time().time;
        result.game_seconds = now - started;
        inputs.set_frame(frame);
        if (options.on_frame) options.on_frame(world, result.game_seconds);
        if (GamePlayScript::GameComplete) {
            result.completed = ended_complete(GamePlayScript::instance.get(), world, cash_before);
            if (!result.completed) result.message = "the mission failed";
            break;
        }
        if (result.game_seconds > budget) {
            result.message = "no result within the budget of " + std::to_string(budget) +
                             " game seconds (stage " + std::to_string(current + 1) + " of " +
                             std::to_string(stages.size()) + ")";
            break;
        }
        if (frame > frame_cap) {
            result.message =
                "the game stayed frozen (time scale " + std::to_string(world.time().time_scale) + ")";
            break;
        }

        // A stage is over once its vehicle has been handed over.
        while (current + 1 < stages.size()) {
            StageRun& s = stages[current];
            const bool next_on = drivable(*stages[current + 1].stage);
            if (next_on || (s.begun && !drivable(*s.stage))) {
                if (VehicleController* c = controller_of(*s.stage)) c->clear_inputs();
                inputs.release_keys();
                ++current;
            } else {
                break;
            }
        }
        // A full-screen ad (the hand-over's interstitial) is closed, and a reopened objective (the next
        // stage's text) confirmed, as the player would.
        if (options.close_ads) inputs.close_ad(world);
        if (engine::ui::Button* again = find_ok(); again && again->clickable())
            if (auto e = inputs.click(world, again->game_object().path())) {
                result.message = "clicking the objective's OK again: " + *e;
                break;
            }
        // The controls card of a vehicle met for the first time is read and closed, as the player would.
        if (MessageCard* card = MessageCard::Shared(world); card && card->IsOpen() && card->FirstButton)
            if (auto e = inputs.click(world, card->FirstButton->path())) {
                result.message = "closing the controls card: " + *e;
                break;
            }

        if (!stages.empty()) {
            StageRun& s = stages[current];
            // A vehicle switched on in this frame has not started yet (nor shown its panel): the stage
            // begins the frame after, as a player's first touch would.
            const bool ready = drivable(*s.stage) && s.seen_drivable;
            s.seen_drivable = drivable(*s.stage);
            if (!s.begun && ready) {
                s.begun = true;
                s.began_at = now;
                engine::Log::info("Autopilot: stage " + std::to_string(current + 1) + " of " +
                                  std::to_string(stages.size()) + " (" + s.stage->vehicle->path() +
                                  ") from " + std::to_string(now - started) + " s");
            }
            if (s.begun) {
                if (auto e = s.run_sliders(world, now, inputs)) {
                    result.message = *e;
                    break;
                }
                if (VehicleController* c = controller_of(*s.stage); c && drivable(*s.stage))
                    s.drive(*c, inputs, now);
            }
        }
        world.step(kFrame);
    }
    for (StageRun& s : stages)
        if (VehicleController* c = controller_of(*s.stage)) c->clear_inputs();
    inputs.release_keys();
    if (!result.completed)
        engine::Log::info("Autopilot: level " + mission_name(mission) + " not completed: " + result.message);
    return result;
}

}  // namespace trackbed::game
