// One card for every short message of the game: a text and up to two buttons, over a light veil that
// keeps pointers off what lies under it, below the top banner and clear of the timer, the task bar and
// the cash. Escape closes it. It is the `message_card` template, so any scene can hold one:
//   - from content: place the template, fill `CardText`, the labels and the actions, and bind a button to
//     the card's `Open` (and `Close`);
//   - from code: MessageCard::Show(world, text, {{"BUY", [] {...}}, {"LATER", {}}}) uses the scene's
//     shared card, made from the template on first use. A message shown while another is up waits
//     for it to close, so none is lost.
// A button closes the card, then runs its action (so an action may show the next card).
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"
#include "engine/ui/binding.hpp"
#include "engine/ui/text.hpp"

namespace trackbed::game {

class MessageCard : public engine::Component {
  public:
    // A button of a card shown from code; an empty action only closes the card.
    struct Choice {
        std::string label;
        std::function<void()> action;
    };
    static constexpr std::size_t kMaxChoices = 2;
    static constexpr const char* kTemplate = "message_card";

    // ---- what the card says, for a card placed in a scene ----
    std::string CardText;
    std::string FirstLabel = "OK";  // an empty label hides the button
    engine::ui::ClickBindings FirstAction;
    std::string SecondLabel;
    engine::ui::ClickBindings SecondAction;
    // The game stands still (time scale 0) while the card is up, and runs as before once it closes.
    bool PausesGame = false;

    // ---- the template's parts ----
    engine::Ref<engine::GameObject> Card;  // what shows while the card is up
    engine::Ref<engine::ui::Text> Message;
    engine::Ref<engine::GameObject> FirstButton;
    engine::Ref<engine::ui::Text> FirstButtonLabel;
    engine::Ref<engine::GameObject> SecondButton;
    engine::Ref<engine::ui::Text> SecondButtonLabel;

    // Shows `text` with up to two buttons (none: a single OK) on the scene's shared card, at once or
    // after the messages already waiting. Returns nullptr, with a logged error, when the content has no
    // card template; a caller may ignore the result.
    static MessageCard* Show(engine::World& world, std::string text, std::vector<Choice> choices = {},
                             bool pause_game = false);
    // The shared card of the world, if a message has been shown in this scene.
    static MessageCard* Shared(engine::World& world);

    // ---- called from the scene ----
    void Open();             // shows the card's own CardText, labels and actions
    void Close();            // hides it (Escape); the next waiting message, if any, shows
    void Choose(int index);  // a button: 0 the first, 1 the second

    void awake() override;  // notes where the first button stands beside the second

    bool IsOpen() const;
    // The text shown now ("" while closed), and the labels of the buttons that show.
    std::string ShownText() const;
    std::vector<std::string> ShownLabels() const;

  private:
    struct Pending {
        std::string text;
        std::vector<Choice> choices;
        bool pause_game = false;
        bool from_code = false;
    };
    void Present(Pending message);
    void Hide();

    float first_x_ = 0.0f;  // the first button's place when two show; alone it stands in the middle
    Pending current_;
    std::deque<Pending> waiting_;
    bool paused_ = false;
    float scale_before_ = 1.0f;
};

}  // namespace trackbed::game
