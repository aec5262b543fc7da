/*
 * Reads the autopilot's stages, legs and slider actions from mission JSON and copies them between
 * objects. A stage's read takes in its nested legs and slider actions through their own codecs,
 * then checks what needs the whole stage at hand. Each read fills the fields first and tests
 * ranges afterwards, so a key left out is judged by the value already in the struct. The copies
 * pass object references through the Ref codec with the caller's remap, and the rest is assigned
 * plainly.
 */
#include "game/autopilot/AutopilotPlan.hpp"

#include <string>

#include "engine/reflect/record_codec.hpp"

namespace trackbed::engine::reflect {

void FieldCodec<game::AutopilotSliderAction>::read(const nlohmann::json& j, game::AutopilotSliderAction& v,
                                                   ReadContext& ctx) {
    read_keys(j, ctx, "a slider action",
              {{"slider", into(v.slider, ctx)},
               {"value", into(v.value, ctx)},
               {"at", into(v.at, ctx)},
               {"hold", into(v.hold, ctx)},
               {"rest", into(v.rest, ctx)},
               {"from_waypoint", into(v.from_waypoint, ctx)}});
    // Tests for the key itself, since the field has no default that could stand in for it.
    if (!j.contains("slider")) ctx.fail("a slider action needs \"slider\": the path of the on-screen slider");
    if (v.hold < 0 || v.at < 0) ctx.fail("a slider action's \"at\" and \"hold\" are game seconds, 0 or more");
    if (v.from_waypoint < -1)
        ctx.fail("a slider action's \"from_waypoint\" is a waypoint's index, or -1 for the stage's start");
}

void FieldCodec<game::AutopilotSliderAction>::copy(const game::AutopilotSliderAction& s,
                                                   game::AutopilotSliderAction& d, const Remap& r) {
    // The plain assignment also copies the source's slider reference, so the remapped copy has to
    // come after it.
    d = s;
    FieldCodec<Ref<GameObject>>::copy(s.slider, d.slider, r);
}

void FieldCodec<game::AutopilotLeg>::read(const nlohmann::json& j, game::AutopilotLeg& v, ReadContext& ctx) {
    read_keys(j, ctx, "a leg",
              {{"waypoints", into(v.waypoints, ctx)},
               {"reverse", into(v.reverse, ctx)},
               {"after", into(v.after, ctx)},
               {"speed", into(v.speed, ctx)}});
    // A missing key and an empty list both end up here.
    if (v.waypoints.empty()) ctx.fail("a leg needs \"waypoints\": at least one world position");
    if (v.after < 0 || v.speed < 0)
        ctx.fail("a leg's \"after\" (game seconds) and \"speed\" (km/h) are 0 or more");
}

void FieldCodec<game::AutopilotStage>::read(const nlohmann::json& j, game::AutopilotStage& v,
                                            ReadContext& ctx) {
    read_keys(j, ctx, "a stage",
              {{"vehicle", into(v.vehicle, ctx)},
               {"waypoints", into(v.waypoints, ctx)},
               {"speed", into(v.speed, ctx)},
               {"arrive_radius", into(v.arrive_radius, ctx)},
               {"sliders", into(v.sliders, ctx)},
               {"legs", into(v.legs, ctx)}});
    if (!j.contains("vehicle")) ctx.fail("a stage needs \"vehicle\": the path of the object it drives");
    if (v.speed <= 0) ctx.fail("a stage's \"speed\" is km/h above 0, got " + std::to_string(v.speed));
    if (v.arrive_radius <= 0) ctx.fail("a stage's \"arrive_radius\" is metres above 0");
    // Can only run once waypoints, legs and sliders are all read. With 3 waypoints and one leg of
    // 2 the count is 5, so 4 passes and 5 fails. The cast keeps the comparison signed: unsigned,
    // the default -1 would become huge and fail.
    for (std::size_t i = 0; i < v.sliders.size(); ++i)
        if (v.sliders[i].from_waypoint >= static_cast<int>(v.waypoint_count())) {
            ReadContext::Scope s1(ctx, "sliders");
            ReadContext::Scope s2(ctx, i);
            ctx.fail("\"from_waypoint\" " + std::to_string(v.sliders[i].from_waypoint) +
                     " but the stage has " + std::to_string(v.waypoint_count()) + " waypoints");
        }
}

void FieldCodec<game::AutopilotStage>::copy(const game::AutopilotStage& s, game::AutopilotStage& d,
                                            const Remap& r) {
    // Assigned field by field, so a field added to the stage must be added here too, or copies
    // lose it.
    d.waypoints = s.waypoints;
    d.speed = s.speed;
    d.arrive_radius = s.arrive_radius;
    d.legs = s.legs;
    FieldCodec<Ref<GameObject>>::copy(s.vehicle, d.vehicle, r);
    FieldCodec<std::vector<game::AutopilotSliderAction>>::copy(s.sliders, d.sliders, r);
}

}  // namespace trackbed::engine::reflect
