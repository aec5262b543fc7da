/*
 * Reads a vehicle's bar values from scene JSON, accepting only an object whose single key is
 * "Values".
 */
#include "game/menus/VehicleProperties.hpp"

namespace trackbed::engine::reflect {

void FieldCodec<game::VehicleProperties>::read(const nlohmann::json& j, game::VehicleProperties& v,
                                               ReadContext& ctx) {
    if (!j.is_object()) ctx.fail("expected an object {\"Values\": [...]}, got " + json_type_name(j));
    // Unknown keys are checked before the missing one, so a misspelt "Values" is first reported
    // under the name actually written.
    for (auto k = j.begin(); k != j.end(); ++k)
        if (k.key() != "Values") {
            ReadContext::Scope s(ctx, k.key());
            ctx.fail("unknown field '" + k.key() + "' of VehicleProperties");
        }
    if (!j.contains("Values")) ctx.fail("VehicleProperties needs \"Values\"");
    ReadContext::Scope s(ctx, "Values");
    FieldCodec<std::vector<int>>::read(j["Values"], v.Values, ctx);
}

}  // namespace trackbed::engine::reflect
