// What Escape (the phone's back button) does in a scene: each EscapeKey is one step, taken when its
// `when` object shows (or at any time, with `always`). A press takes the one step of the highest
// priority that applies (the first of equal ones in scene order), across every scene loaded, so the
// topmost dialog closes first, a running mission pauses, and a menu screen goes back one screen. While
// a full-screen ad shows, Escape is the ad's, not the game's.
#pragma once

#include <cstdint>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/ui/binding.hpp"

namespace trackbed::game {

class EscapeKey : public engine::Component {
  public:
    engine::Ref<engine::GameObject> when;  // the step applies while this shows
    bool always = false;                   // ... or whatever shows (the screen's own way back)
    int priority = 0;                      // higher first: dialogs above screens
    engine::ui::ClickBindings on_escape;   // nothing bound: Escape does nothing there (a loading screen)

    void update() override;

    // Takes the step Escape takes now, as a press would (tests, and the first component to see a press).
    static void Press(engine::World& world);

    static void ResetProcessState() { handled_frame_ = -1; }

  private:
    bool applies() const;
    static std::int64_t handled_frame_;  // the frame whose press has been taken
};

}  // namespace trackbed::game
