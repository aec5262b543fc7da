/*
 * A routine on the owner shows the notice, waits in real time and calls Hide().
 */
#include "game/ads/TimedNotice.hpp"

namespace trackbed::game {

void TimedNotice::Show(engine::Component& owner, engine::Ref<engine::GameObject> notice, float seconds) {
    // Unstopped, the earlier wait would hide the renewed notice early: with 1.5 s, 0.5 s after a
    // second tap at 1 s.
    if (up_ && owner_) owner_->stop_routine(routine_);
    owner_ = &owner;
    notice_ = std::move(notice);
    routine_ = owner.start_routine(Run(seconds));
}

void TimedNotice::Hide() {
    if (!up_) return;
    up_ = false;
    if (engine::GameObject* n = notice_.get()) n->set_active(false);
}

engine::Routine TimedNotice::Run(float seconds) {
    up_ = true;
    if (engine::GameObject* n = notice_.get()) n->set_active(true);
    co_await engine::wait_real_seconds(seconds);
    Hide();
}

}  // namespace trackbed::game
