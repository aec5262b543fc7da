/*
 * Turns the outcomes of the engine's UI actions into gtest results, so a test sees the engine's
 * own reason when an action fails. Actions return an assertion result for the caller to check,
 * while the readers record a failure themselves and still return a value. The probe's operations
 * are registered by name and log their calls as text.
 */
#include "tests/support/ui_harness.hpp"

#include <cmath>
#include <sstream>

#include "engine/audio/mixer.hpp"
#include "engine/reflect/registry.hpp"
#include "engine/ui/ui_actions.hpp"

namespace trackbed::testing {
namespace {

::testing::AssertionResult result(const engine::ui::ActionError& error) {
    // An empty error means the action was done; otherwise it holds the reason.
    if (!error) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << *error;
}

}  // namespace

void UiProbe::Level(float v) {
    // Stream formatting keeps the text short: 0.5 gives "Level 0.5", where std::to_string would
    // give "0.500000".
    std::ostringstream out;
    out << "Level " << v;
    calls.push_back(out.str());
}

void register_ui_test_types() {
    engine::reflect::Registry::instance()
        .add<UiProbe>("UiProbe")
        .op("Hit", &UiProbe::Hit)
        .op("Pick", &UiProbe::Pick)
        .op("Level", &UiProbe::Level)
        .op("Flag", &UiProbe::Flag)
        .op("Say", &UiProbe::Say)
        .op("Show", &UiProbe::Show);
}

::testing::AssertionResult click(engine::World& world, const std::string& path) {
    return result(engine::ui::click(world, path));
}

::testing::AssertionResult set_slider(engine::World& world, const std::string& path, float value) {
    return result(engine::ui::set_slider(world, path, value));
}

std::string text_of(engine::World& world, const std::string& path) {
    std::string error;
    if (auto t = engine::ui::text_of(world, path, &error)) return *t;
    ADD_FAILURE() << error;
    return "";
}

float fill_of(engine::World& world, const std::string& path) {
    std::string error;
    if (auto f = engine::ui::fill_of(world, path, &error)) return *f;
    ADD_FAILURE() << error;
    // NaN equals nothing, so a comparison with an expected fill fails too.
    return std::nanf("");
}

engine::audio::SilentBackend& heard(engine::World& world) {
    engine::audio::SilentBackend* silent = engine::audio::mixer(world).silent();
    // ADD_FAILURE does not stop the test, so a silent backend is still needed for the returned
    // reference.
    if (!silent) {
        ADD_FAILURE() << "the world's audio backend is not the silent one";
        engine::audio::mixer(world).set_backend(nullptr);  // falls back to a silent one
        silent = engine::audio::mixer(world).silent();
    }
    return *silent;
}

}  // namespace trackbed::testing
