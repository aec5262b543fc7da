#include "engine/register_engine.hpp"

#include "engine/physics/register_physics.hpp"
#include "engine/render/shape.hpp"

namespace trackbed::engine {

void register_engine_types() {
    render::register_types();
    physics::register_types();
}

}  // namespace trackbed::engine
