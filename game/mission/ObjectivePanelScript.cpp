// The mission's objective dialog, its texts read from the content (ObjectiveTexts).
#include "game/mission/ObjectivePanelScript.hpp"

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "game/ads/AdManager.hpp"
#include "game/mission/ObjectiveTexts.hpp"
#include "game/mission/SceneSwitches.hpp"
#include "game/mission/StoredMission.hpp"

namespace trackbed::game {
int ObjectivePanelScript::objectiveno = 0;
engine::Ref<ObjectivePanelScript> ObjectivePanelScript::instance;

// Copies the texts into the panel's own list. With no ObjectiveTexts service the list stays empty,
// and ShowObjectiveText then rejects every number.
void ObjectivePanelScript::awake() {
    if (const auto* texts = world().find_service<ObjectiveTexts>())
        for (int i = 0; i < texts->entry_count(); ++i) ObjTexts.emplace_back(texts->entry(i));
}

int ObjectivePanelScript::EntryForMode1Level(int level) {
    // Levels 2 to 13 open on their own number, so no level opens on entry 1.
    if (level == 1) return 0;
    // Entry 14 is the second step of level 13, so levels 14..19 sit one entry further on.
    if (level >= 14 && level <= 19) return level + 1;
    return level;
}

void ObjectivePanelScript::start() {
    instance = this;
    const StoredMission mission = ReadStoredMission("ObjectivePanelScript", 0);
    // A stored mode other than 1 or 2 opens no entry, so the dialog keeps the state it had.
    if (mission.mode == 1) {
        curentLevel = mission.level;
        engine::Log::info("Object Level : " + std::to_string(curentLevel));
        ShowObjectiveText(EntryForMode1Level(curentLevel));
    }
    if (mission.mode == 2) {
        // Mode-2 level 1 gives entry 22. Here curentLevel holds the entry number, while in mode 1
        // it holds the level.
        const int entry = mission.level + 21;
        curentLevel = entry;
        ShowObjectiveText(entry);
    }
}

void ObjectivePanelScript::ShowObjectiveText(int no) {
    const int count = static_cast<int>(ObjTexts.size());
    // This check comes before the dialog is shown, so a bad number leaves both the dialog and its
    // texts unchanged.
    if (no < 0 || no >= count) {
        engine::Log::error("ObjectivePanelScript: no objective entry " + std::to_string(no) +
                           " (entries 0.." + std::to_string(count - 1) + ")");
        return;
    }
    SetShown(objectiveDial, true);
    const std::string& text = ObjTexts[static_cast<std::size_t>(no)];
    // Either text may be unset, and the other is still filled.
    if (auto* t = ObjectiveText.get()) t->text = text;
    if (auto* t = helpText.get()) t->text = text;
}

void ObjectivePanelScript::ShowAd() {
    if (auto* ads = AdManager::Instance.get()) ads->ShowGamePlayInterstitial();
}

}  // namespace trackbed::game
