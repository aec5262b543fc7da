/*
 * Registers the engine's component types by calling the render, physics, interface and audio
 * registration functions one after another.
 */
#include "engine/register_engine.hpp"

#include "engine/audio/register_audio.hpp"
#include "engine/physics/register_physics.hpp"
#include "engine/render/shape.hpp"
#include "engine/ui/register_ui.hpp"

namespace trackbed::engine {

void register_engine_types() {
    render::register_types();
    physics::register_types();
    ui::register_types();
    audio::register_types();
}

}  // namespace trackbed::engine
