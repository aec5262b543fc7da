// LuckyWheelScript: the stopping chip is drawn first and the spin's length made to land on it, so the
// prize and what the player sees always agree.
#include "game/ads/LuckyWheelScript.hpp"

#include <cmath>
#include <string>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/prefs/store.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/progress/ProgressKeys.hpp"

namespace trackbed::game {

bool LuckyWheelScript::spunThisRun = false;

namespace {
constexpr float kPi = 3.14159265f;

// The same frame of the same run draws the same prize (the headless loop stays reproducible).
std::uint64_t mix(std::uint64_t x) {
    x += 0x9e3779b97f4a7c15ull;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
    return x ^ (x >> 31);
}

float ease_out_cubic(float u) {
    return 1.0f - std::pow(1.0f - u, 3.0f);
}
}  // namespace

void LuckyWheelScript::start() {
    Place();
    if (auto* cash = CashText.get())
        cash->text = std::to_string(world().prefs().get_int(ProgressKeys::Cash, 0));
    if (spunThisRun) {
        if (auto* b = SpinButton.get()) b->set_active(false);
        if (auto* r = ResultText.get()) r->text = "ONE SPIN PER VISIT: COME BACK NEXT TIME!";
    }
}

void LuckyWheelScript::Place() {
    const float step = Chips.empty() ? 0.0f : 360.0f / static_cast<float>(Chips.size());
    for (std::size_t i = 0; i < Chips.size(); ++i) {
        engine::GameObject* chip = Chips[i].get();
        auto* rt = chip ? chip->get_component<engine::ui::RectTransform>() : nullptr;
        if (!rt) continue;
        const float a = (angle_ + step * static_cast<float>(i)) * kPi / 180.0f;
        rt->anchored_position = {Radius * std::sin(a), -Radius * std::cos(a)};  // y grows downwards
    }
}

int LuckyWheelScript::ChipUnderPointer() const {
    if (Chips.empty()) return -1;
    const float step = 360.0f / static_cast<float>(Chips.size());
    // Chip i is at the top when angle + i * step is a whole number of turns.
    const float back = std::fmod(360.0f - std::fmod(angle_, 360.0f), 360.0f);
    return static_cast<int>(std::lround(back / step)) % static_cast<int>(Chips.size());
}

void LuckyWheelScript::Spin() {
    if (spinning_ || spunThisRun || Chips.empty() || Prizes.size() != Chips.size()) return;
    spunThisRun = true;
    const std::uint64_t draw = mix(static_cast<std::uint64_t>(world().time_state().frame_count) ^ 0x5eedull);
    const int n = static_cast<int>(Chips.size());
    const int target = static_cast<int>(draw % static_cast<std::uint64_t>(n));
    const float step = 360.0f / static_cast<float>(n);
    // A little way off the chip's centre, so the stop does not look rehearsed; still well inside it.
    const float jitter = (static_cast<float>((draw >> 16) % 1000) / 1000.0f - 0.5f) * step * 0.5f;
    const float rest =
        std::fmod(720.0f - std::fmod(angle_, 360.0f) - step * static_cast<float>(target), 360.0f);
    from_ = angle_;
    travel_ = 360.0f * static_cast<float>(Turns) + rest + jitter;
    elapsed_ = 0.0f;
    last_tick_ = 0;
    spinning_ = true;
    if (auto* b = SpinButton.get()) b->set_active(false);
    if (auto* r = ResultText.get()) r->text = "";
}

void LuckyWheelScript::update() {
    if (!spinning_) return;
    elapsed_ += world().time_state().unscaled_delta_time;
    const float u = SpinSeconds > 0.0f ? std::min(1.0f, elapsed_ / SpinSeconds) : 1.0f;
    angle_ = from_ + travel_ * ease_out_cubic(u);
    Place();
    // A tick each time a chip boundary passes the pointer.
    const float step = 360.0f / static_cast<float>(Chips.size());
    const int passed = static_cast<int>((angle_ - from_) / step);
    if (passed > last_tick_) {
        last_tick_ = passed;
        if (auto* s = Sound.get()) s->play_one_shot(tickClip, 0.6f);
    }
    if (u >= 1.0f) Finish();
}

void LuckyWheelScript::Finish() {
    spinning_ = false;
    won_ = ChipUnderPointer();
    const int prize =
        won_ >= 0 && won_ < static_cast<int>(Prizes.size()) ? Prizes[static_cast<std::size_t>(won_)] : 0;
    const int cash = world().prefs().add_int(ProgressKeys::Cash, prize);
    engine::Log::info("Lucky wheel paid " + std::to_string(prize));
    if (auto* c = CashText.get()) c->text = std::to_string(cash);
    if (auto* r = ResultText.get()) r->text = "YOU WON " + std::to_string(prize) + " CASH!";
    if (auto* s = Sound.get()) s->play_one_shot(winClip, 1.0f);
    if (auto* b = CloseButton.get()) b->set_active(true);
}

void LuckyWheelScript::Close() {
    if (spinning_) return;  // the prize is paid when the wheel stops; closing first would look like a loss
    if (engine::GameObject* root = Root.get()) world().destroy(root);
}

}  // namespace trackbed::game
