// The mission's objective dialog and its text table.
#include "game/mission/ObjectivePanelScript.hpp"

#include "engine/core/log.hpp"
#include "game/ads/AdManager.hpp"
#include "game/mission/SceneSwitches.hpp"
#include "game/mission/StoredMission.hpp"

namespace trackbed::game {
namespace {

// Entry by entry as the game has always shown them, spelling and spacing included: entry 0 ends with a
// blank and entry 13 does not.
constexpr std::array<std::string_view, ObjectivePanelScript::kEntryCount> kObjectives = {
    "1. Drive truck towards the position ",
    "2. Drive crane towards the position",
    "Drive crane towards the position and dump the truck with stones",
    "Drive truck with stones towards the final position and drop stones into basket",
    "Drive digger towards the final position and dump the sand with digger",
    "Drive crane towards the final position and fill the truck with river sand",
    "Drive the truck with river sand towards the position",
    "Drive digger towards the position and dump the river sand with digger",
    "Drive Lifter towards the position and manage the construction materials with lifter",
    "Drive the truck and transport construcion material to construction side",
    "Drive Lifter towards the position and manage the construction materials with lifter",
    "Drive Lifer and dump truck towards the position and load heavy vehicles on truck",
    "Drive truck with heavy vehicles towards the position",
    "1. Drive truck towards the position",
    "2. Drive crane towards the position",
    "Go to the final position and dump the truck with stones",
    "Drive truck with stones towards the final position and drop stones into basket",
    "Drive digger towards the position and dump the sand with digger",
    "Drive crane towards the position and fill the truck with river sand",
    "Drive the truck with river sand towards the position",
    "Drive digger towards the position and dump the sand with digger",
    "Drive truck with heavy vehicles towards the position",
    "Drive Digger and remove the stones.",
    "Throw sand on highlighted Area",
    "Drive Roller to smooth the under constructed track.",
    "Throw Water on the under constructed track to make it smooth.",
    "Drive concrete maker ,Unload the concrete on construction track.",
    "Drive Roller to smooth concrete on the track.",
    "Place track parts on construction track.",
    "Drive truck with heavy vehicles towards the position",
};

}  // namespace

int ObjectivePanelScript::objectiveno = 0;
engine::Ref<ObjectivePanelScript> ObjectivePanelScript::instance;

ObjectivePanelScript::ObjectivePanelScript() {
    for (std::size_t i = 0; i < ObjTexts.size(); ++i) ObjTexts[i] = std::string(kObjectives[i]);
}

int ObjectivePanelScript::EntryForMode1Level(int level) {
    if (level == 1) return 0;
    // Entry 14 is the second step of level 13, so levels 14..19 sit one entry further on.
    if (level >= 14 && level <= 19) return level + 1;
    return level;
}

std::string_view ObjectivePanelScript::Entry(int no) {
    if (no < 0 || no >= kEntryCount) return {};
    return kObjectives[static_cast<std::size_t>(no)];
}

void ObjectivePanelScript::start() {
    instance = this;
    const StoredMission mission = ReadStoredMission("ObjectivePanelScript", 0);
    if (mission.mode == 1) {
        curentLevel = mission.level;
        engine::Log::info("Object Level : " + std::to_string(curentLevel));
        ShowObjectiveText(EntryForMode1Level(curentLevel));
    }
    if (mission.mode == 2) {
        const int entry = mission.level + 21;
        curentLevel = entry;
        ShowObjectiveText(entry);
    }
}

void ObjectivePanelScript::ShowObjectiveText(int no) {
    if (no < 0 || no >= kEntryCount) {
        engine::Log::error("ObjectivePanelScript: no objective entry " + std::to_string(no) +
                           " (entries 0.." + std::to_string(kEntryCount - 1) + ")");
        return;
    }
    SetShown(objectiveDial, true);
    const std::string& text = ObjTexts[static_cast<std::size_t>(no)];
    if (auto* t = ObjectiveText.get()) t->text = text;
    if (auto* t = helpText.get()) t->text = text;
}

void ObjectivePanelScript::ShowAd() {
    if (auto* ads = AdManager::Instance.get()) ads->ShowGamePlayInterstitial();
}

}  // namespace trackbed::game
