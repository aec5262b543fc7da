/*
 * Adds AutopilotPlan to the shared reflection registry under its own name, with stages and
 * budget_seconds as its named fields.
 */
#include "game/autopilot/register.hpp"

#include "engine/reflect/registry.hpp"
#include "game/autopilot/AutopilotPlan.hpp"

namespace trackbed::game::autopilot {

void register_types() {
    engine::reflect::Registry::instance()
        .add<AutopilotPlan>("AutopilotPlan")
        .field("stages", &AutopilotPlan::stages)
        .field("budget_seconds", &AutopilotPlan::budget_seconds);
}

}  // namespace trackbed::game::autopilot
