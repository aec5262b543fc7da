// Opens the objective dialog with the chosen mission's task text, from the numbered objective entries of
// the content (ObjectiveTexts, 30 of them), and reopens it with another entry when a mission moves to
// its second step.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"
#include "engine/ui/text.hpp"

namespace trackbed::game {

class ObjectivePanelScript : public engine::Component {
  public:
    engine::Ref<engine::GameObject> objectiveDial;      // the objective dialog
    engine::Ref<engine::ui::Text> ObjectiveText;        // the dialog's objective line
    engine::Ref<engine::ui::Text> helpText;             // repeats the objective
    static int objectiveno;                             // kept for the scene; nothing reads it
    static engine::Ref<ObjectivePanelScript> instance;  // set when the component starts

    // Takes the objective entries from the content's objective texts.
    void awake() override;
    // Publishes the panel and shows the stored mission's entry: mode-1 level 1 -> entry 0, 2..13 -> the
    // same number, 14..19 -> one more, 20 -> 20; mode-2 level n -> entry n + 21.
    void start() override;
    // Shows the dialog with entry `no` (0..29) in both texts; another number logs an error and shows nothing.
    void ShowObjectiveText(int no);
    // The gameplay interstitial, when an ad manager exists.
    void ShowAd();

    // The entry a mode-1 level shows when the panel starts.
    static int EntryForMode1Level(int level);

  private:
    std::vector<std::string> ObjTexts;
    int curentLevel = 0;
};

}  // namespace trackbed::game
