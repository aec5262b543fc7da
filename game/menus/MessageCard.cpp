/*
 * Puts short messages on one card and queues those that arrive while it is up. Show finds or makes
 * the world's shared card, while Open uses the card's own fields; both build a Pending that goes
 * to Present when the card is closed and to waiting_ when it is open. Close hides the card,
 * restores the time scale and presents the oldest waiting message. Choose closes first, then runs
 * the picked action: the Choice's own for a message from code, the scene's bindings for one from
 * Open.
 */
#include "game/menus/MessageCard.hpp"

#include <cassert>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/progress/Shown.hpp"

namespace trackbed::game {

namespace {
// The world's shared card, kept where Show made it: asked every frame (the autopilot reads it), a walk
// over the scene's objects for it cost more than the frame's physics.
struct SharedCard {
    engine::Ref<MessageCard> card;
};
}  // namespace

MessageCard* MessageCard::Shared(engine::World& world) {
    const SharedCard* slot = world.find_service<SharedCard>();
    return slot ? slot->card.get() : nullptr;
}

MessageCard* MessageCard::Show(engine::World& world, std::string text, std::vector<Choice> choices,
                               bool pause_game) {
    assert(choices.size() <= kMaxChoices && "MessageCard::Show: a card has at most two buttons");
    if (choices.size() > kMaxChoices) choices.resize(kMaxChoices);
    MessageCard* card = Shared(world);
    if (!card) {
        engine::GameObject* made = nullptr;
        try {
            made = world.instantiate_template(kTemplate);
        } catch (const std::exception& e) {
            engine::Log::error(std::string("MessageCard: cannot show \"") + text + "\": " + e.what());
            return nullptr;
        }
        card = made->get_component<MessageCard>();
        if (!card) {
            engine::Log::error(std::string("MessageCard: the template '") + kTemplate +
                               "' holds no MessageCard");
            return nullptr;
        }
        // The slot can outlive its card: when it exists but its reference is empty, it is refilled
        // instead of a second one being provided.
        SharedCard* slot = world.find_service<SharedCard>();
        if (!slot) slot = &world.provide(std::make_unique<SharedCard>());
        slot->card = engine::Ref<MessageCard>(card);
    }
    // The empty action is fine here, since Choose tests it before calling.
    if (choices.empty()) choices.push_back({"OK", {}});
    Pending message{std::move(text), std::move(choices), pause_game, true};
    if (card->IsOpen())
        card->waiting_.push_back(std::move(message));
    else
        card->Present(std::move(message));
    return card;
}

// Must run before Present, which moves a lone first button to x 0 and would lose the position laid
// out in the template.
void MessageCard::awake() {
    if (const engine::GameObject* b = FirstButton.get())
        if (const auto* r = b->get_component<engine::ui::RectTransform>()) first_x_ = r->anchored_position.x;
}

void MessageCard::Open() {
    Pending message;
    message.text = CardText;
    message.pause_game = PausesGame;
    // The content's own actions run through Choose, by index; the labels decide which buttons show.
    if (!FirstLabel.empty()) message.choices.push_back({FirstLabel, {}});
    if (!SecondLabel.empty()) message.choices.push_back({SecondLabel, {}});
    if (IsOpen()) {
        waiting_.push_back(std::move(message));
        return;
    }
    Present(std::move(message));
}

void MessageCard::Present(Pending message) {
    current_ = std::move(message);
    if (auto* t = Message.get()) t->text = current_.text;
    const engine::Ref<engine::GameObject>* buttons[] = {&FirstButton, &SecondButton};
    const engine::Ref<engine::ui::Text>* labels[] = {&FirstButtonLabel, &SecondButtonLabel};
    for (std::size_t i = 0; i < kMaxChoices; ++i) {
        const bool shown = i < current_.choices.size();
        SetObjectShown(*buttons[i], shown);
        if (auto* l = labels[i]->get(); l && shown) l->text = current_.choices[i].label;
    }
    // One choice puts the button at x 0; with two it returns to first_x_, because the previous
    // message may have centred it.
    if (engine::GameObject* b = FirstButton.get())
        if (auto* r = b->get_component<engine::ui::RectTransform>())
            r->anchored_position.x = current_.choices.size() == 1 ? 0.0f : first_x_;
    // Saving the scale only when not yet paused keeps scale_before_ from being overwritten with
    // the 0 set here.
    if (current_.pause_game && !paused_) {
        scale_before_ = world().time().time_scale;
        world().time().time_scale = 0.0f;
        paused_ = true;
    }
    SetObjectShown(Card, true);
}

void MessageCard::Hide() {
    SetObjectShown(Card, false);
    if (paused_) {
        world().time().time_scale = scale_before_;
        paused_ = false;
    }
}

void MessageCard::Close() {
    if (!IsOpen()) return;
    // Hiding before the next Present gives the time scale back between messages, so a waiting
    // message without pause_game does not inherit the pause of the one before it.
    Hide();
    current_ = {};
    if (!waiting_.empty()) {
        Pending next = std::move(waiting_.front());
        waiting_.pop_front();
        Present(std::move(next));
    }
}

void MessageCard::Choose(int index) {
    // Only buttons that show count: with a single choice, index 1 is ignored.
    if (!IsOpen() || index < 0 || static_cast<std::size_t>(index) >= current_.choices.size()) return;
    // Taken before closing: closing moves on to the next message.
    const bool from_code = current_.from_code;
    std::function<void()> action = current_.choices[static_cast<std::size_t>(index)].action;
    // An action that calls Show now finds the card closed and its message appears at once, unless
    // this call has just put up a waiting one; then it queues behind.
    Close();
    if (from_code) {
        if (action) action();
    } else {
        (index == 0 ? FirstAction : SecondAction).call();
    }
}

// The Card object's own active flag is the only open state kept; a missing Card reads as closed.
bool MessageCard::IsOpen() const {
    const engine::GameObject* c = Card.get();
    return c && c->active_self();
}

std::string MessageCard::ShownText() const {
    return IsOpen() ? current_.text : std::string();
}

std::vector<std::string> MessageCard::ShownLabels() const {
    std::vector<std::string> out;
    if (IsOpen())
        for (const Choice& c : current_.choices) out.push_back(c.label);
    return out;
}

}  // namespace trackbed::game
