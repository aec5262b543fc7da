/*
 * Walks a built scene and throws ContentError for the first zone found that could not do its job
 * in play. The children of surface zones are tested over the whole scene first; then a table of
 * rules pairs each kind of zone with the component it reports to. For each rule the walk gathers
 * zones and partners, and mission_of decides whether a partner is within a zone's reach. The scene
 * is only read.
 */
#include "game/zones/SceneCheck.hpp"

#include <functional>
#include <vector>

#include "engine/physics/collider.hpp"
#include "engine/reflect/field_codec.hpp"
#include "engine/render/shape.hpp"
#include "game/mission/LevelsHandlerScript.hpp"
#include "game/zones/ConcreateMachineController.hpp"
#include "game/zones/CrateManager.hpp"
#include "game/zones/CrateScript.hpp"
#include "game/zones/DescreaseSand.hpp"
#include "game/zones/DiggerFiller.hpp"
#include "game/zones/IncreaseCement.hpp"
#include "game/zones/IncreaseSand.hpp"
#include "game/zones/ManageTracks.hpp"
#include "game/zones/RoadRollerScript.hpp"
#include "game/zones/SandFillerScript.hpp"
#include "game/zones/SlabeManger.hpp"
#include "game/zones/StonesScript.hpp"
#include "game/zones/VehicleManagerScript.hpp"
#include "game/zones/VehiclePark.hpp"
#include "game/zones/WaterCollision.hpp"
#include "game/zones/WaterFiller.hpp"

namespace trackbed::game::zones {

namespace {

using engine::GameObject;

// Depth first, a parent before its children, so the tree's order decides which object an error
// names. Only an exception from f ends the walk early.
void walk(const GameObject& o, const std::function<void(const GameObject&)>& f) {
    f(o);
    for (std::size_t i = 0; i < o.child_count(); ++i) walk(*o.child(i), f);
}

// The mission content an object belongs to (a child of the missions' root), or null outside them.
const GameObject* mission_of(const GameObject& o) {
    // The climb ends at an object without a parent, so a scene root gives null. For
    // missions/A/bed/zone it passes zone and bed and returns A, because A's parent carries
    // LevelsHandlerScript.
    for (const engine::Transform* at = &o.transform(); at && at->parent(); at = at->parent())
        if (at->parent()->game_object().get_component<LevelsHandlerScript>()) return &at->game_object();
    return nullptr;
}

bool has_trigger(const GameObject& o) {
    for (const auto* c : o.get_components<engine::physics::Collider>())
        if (c->is_trigger) return true;
    return false;
}

// One row of the table: the two predicates pick the objects, the two names serve only the error
// text.
struct Rule {
    const char* zone;
    const char* partner;
    std::function<bool(const GameObject&)> is_zone;
    std::function<bool(const GameObject&)> is_partner;
};

// Builds a row where having the component is enough to be a zone or a partner; a pair with a
// further condition, like StonesScript's trigger, is written out in the table.
template <class Zone, class Counter>
Rule counted_by(const char* zone, const char* counter) {
    return {zone, counter, [](const GameObject& o) { return o.get_component<Zone>() != nullptr; },
            [](const GameObject& o) { return o.get_component<Counter>() != nullptr; }};
}

// What is wrong with a surface zone's children, or "" when they fit its rules.
std::string children_problem(const GameObject& o) {
    // Fewer children than kPieces pass. Indices start at 0, so child(kPieces) is the first one too
    // many, and it exists because the count is above kPieces.
    if (o.get_component<ManageTracks>() && o.child_count() > ManageTracks::kPieces)
        return "ManageTracks has " + std::to_string(o.child_count()) +
               " children, but a laying routine shows only the first " +
               std::to_string(ManageTracks::kPieces) + " (" + o.child(ManageTracks::kPieces)->name() +
               " would never appear)";
    if (o.get_component<WaterCollision>()) {
        // This count must be tested before child(1) is used below. Two Shapes are required because
        // WaterCollision::start takes shapes[1]; with fewer it keeps a null material and the bed
        // would silently never look wet.
        if (o.child_count() < 2) return "WaterCollision has no child 1 (the surface it wets)";
        if (o.child(1)->get_components<engine::render::Shape>().size() < 2)
            return "WaterCollision's child 1 (" + o.child(1)->name() +
                   ") has no second material (a second Shape) to wet";
    }
    if ((o.get_component<IncreaseSand>() || o.get_component<IncreaseCement>()) && o.child_count() < 1)
        return "the zone has no child 0 (the layer it raises)";
    if (o.get_component<DescreaseSand>() && o.child_count() < 2)
        return "DescreaseSand needs two children (the loose layer and the pressed surface), has " +
               std::to_string(o.child_count());
    return "";
}

}  // namespace

void CheckScene(const engine::World& scene, const std::string& file) {
    // StonesScript reports to DiggerFiller only from its trigger callback and counts collisions on
    // its own bar, so one without a trigger collider needs no partner.
    const std::vector<Rule> rules = {
        {"StonesScript (its trigger)", "DiggerFiller",
         [](const GameObject& o) { return o.get_component<StonesScript>() && has_trigger(o); },
         [](const GameObject& o) { return o.get_component<DiggerFiller>() != nullptr; }},
        {"CrateScript", "CrateManager",
         [](const GameObject& o) { return o.get_component<CrateScript>() != nullptr; },
         [](const GameObject& o) { return o.get_component<CrateManager>() != nullptr; }},
        {"VehiclePark", "VehicleManagerScript",
         [](const GameObject& o) { return o.get_component<VehiclePark>() != nullptr; },
         [](const GameObject& o) { return o.get_component<VehicleManagerScript>() != nullptr; }},
        counted_by<IncreaseSand, SandFillerScript>("IncreaseSand", "SandFillerScript"),
        counted_by<IncreaseCement, ConcreateMachineController>("IncreaseCement",
                                                               "ConcreateMachineController"),
        counted_by<DescreaseSand, RoadRollerScript>("DescreaseSand", "RoadRollerScript"),
        counted_by<WaterCollision, WaterFiller>("WaterCollision", "WaterFiller"),
        counted_by<ManageTracks, SlabeManger>("ManageTracks", "SlabeManger"),
    };
    for (const GameObject* root : scene.roots())
        walk(*root, [&](const GameObject& o) {
            if (const std::string problem = children_problem(o); !problem.empty())
                throw engine::reflect::ContentError(file + ": " + o.path() + ": " + problem);
        });
    for (const Rule& rule : rules) {
        std::vector<const GameObject*> zones, partners;
        for (const GameObject* root : scene.roots())
            walk(*root, [&](const GameObject& o) {
                if (rule.is_zone(o)) zones.push_back(&o);
                if (rule.is_partner(o)) partners.push_back(&o);
            });
        for (const GameObject* zone : zones) {
            const GameObject* mission = mission_of(*zone);
            bool reached = false;
            for (const GameObject* p : partners) {
                const GameObject* m = mission_of(*p);
                // A partner outside the missions (m null) serves any zone. Otherwise both must
                // share a mission: a zone in A with its only counter in B is refused, and so is a
                // zone outside the missions whose only counter is in A.
                if (!m || m == mission) reached = true;
            }
            if (!reached)
                throw engine::reflect::ContentError(
                    file + ": " + zone->path() + ": " + rule.zone + " reports to a " + rule.partner +
                    ", and the scene has none " +
                    (mission ? "in " + mission->path() + " or outside the missions"
                             : "outside the missions"));
        }
    }
}

}  // namespace trackbed::game::zones
