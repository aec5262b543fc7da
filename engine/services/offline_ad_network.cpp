// The offline ad network: game-time clocks for start-up and loads, a seeded fill draw, one full-screen card.
#include "engine/services/offline_ad_network.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "engine/core/log.hpp"

namespace trackbed::engine::services {
namespace {

// Sums of frame times (1/60 s sixty times) land a hair short of the whole second they stand for.
constexpr double kTimeEpsilon = 1e-6;

// The isfinite test turns away NaN and both infinities, and the second test negatives. A delay of
// -2 therefore becomes 0, and its countdown ends at the first advance() that reaches it.
double checked_seconds(double value, const char* field) {
    if (std::isfinite(value) && value >= 0.0) return value;
    Log::error(std::string("Offline ad network: ") + field + " = " + std::to_string(value) +
               " is not a non-negative number of seconds; using 0");
    return 0.0;
}

// Works on its own copy and returns it corrected, so the constructor stores values the rest of the
// class can use untested: finite, non-negative times and a fill rate within 0..1.
OfflineAdNetworkDef checked(OfflineAdNetworkDef def) {
    def.initialise_delay = checked_seconds(def.initialise_delay, "initialise_delay");
    def.load_delay = checked_seconds(def.load_delay, "load_delay");
    def.rewarded_watch_seconds = checked_seconds(def.rewarded_watch_seconds, "rewarded_watch_seconds");
    // Written as a negated range test because comparisons with NaN are false: NaN enters this
    // branch, where `< 0 || > 1` would let it past. It is then mapped to 0 by hand, since
    // std::clamp does not bring NaN into range; 1.5 becomes 1 and -0.2 becomes 0.
    if (!(def.fill_rate >= 0.0 && def.fill_rate <= 1.0)) {
        const double clamped = std::isnan(def.fill_rate) ? 0.0 : std::clamp(def.fill_rate, 0.0, 1.0);
        Log::error("Offline ad network: fill_rate = " + std::to_string(def.fill_rate) +
                   " is outside 0..1; using " + std::to_string(clamped));
        def.fill_rate = clamped;
    }
    return def;
}

std::string quoted(std::string_view unit) {
    // Appended piece by piece: "'" + std::string(...) trips GCC 12's false overlap warning at -O3.
    std::string out;
    out.reserve(unit.size() + 2);
    out += '\'';
    out += unit;
    out += '\'';
    return out;
}

}  // namespace

// rng_state_ reads def_.seed, so def_ has to stay declared before rng_state_ in the class: members
// are initialised in declaration order, whatever the order written here.
OfflineAdNetwork::OfflineAdNetwork(OfflineAdNetworkDef def)
    : def_(checked(std::move(def))), rng_state_(def_.seed) {}

// Each call moves the generator on one step, so the pattern depends on how many draws came before
// as well as on the seed. An extra call anywhere shifts the outcome of later loads.
bool OfflineAdNetwork::draw_fill() {
    // splitmix64: small, seedable and the same on every platform, so a seed fixes the fill pattern.
    rng_state_ += 0x9E3779B97F4A7C15ull;
    std::uint64_t z = rng_state_;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    const double unit_interval = static_cast<double>(z >> 11) * 0x1.0p-53;  // [0, 1)
    // The comparison is strict, so a rate of 0 never fills, even on a draw of exactly 0, and a
    // rate of 1 fills each time, as the draw stays below 1.
    return unit_interval < def_.fill_rate;
}

// Const so that do_is_ready() can use it; the answer goes into the mutable reachable_. With no
// probe set, this returns the answer last stored.
bool OfflineAdNetwork::check_reachable() const {
    if (probe_) reachable_ = probe_();
    return reachable_;
}

namespace {
// The legacy SDK's string for an event, or "" when it has none (banners, clicks, revenue).
std::string legacy_string(const AdEvent& e) {
    const bool rewarded = e.format == AdFormat::Rewarded;
    const bool full_screen = e.format == AdFormat::Interstitial || e.format == AdFormat::AppOpen;
    switch (e.kind) {
        case AdEventKind::Loaded:
            return full_screen ? "LOADEDINTER" : "";
        case AdEventKind::LoadFailed:
            return full_screen || rewarded ? "LOADFAILED" : "";
        case AdEventKind::Displayed:
            return full_screen ? "DISPLAYEDINTER" : rewarded ? "VIDEOBEGAN" : "";
        case AdEventKind::Hidden:
            return full_screen ? "HIDDENINTER" : rewarded ? "VIDEOSTOPPED" : "";
        case AdEventKind::RewardReceived:
            // An amount of 1 with the label "reward" gives "REWARDAPPROVEDINFO|1|reward".
            return "REWARDAPPROVEDINFO|" + std::to_string(e.reward_amount) + "|" + e.reward_label;
        // DisplayFailed lands here as well, so a failed show reaches the event queue but not the
        // legacy sink.
        default:
            return "";
    }
}
}  // namespace

// The sink runs at once, inside the method that raised the event, while the event itself is only
// queued. Callers therefore update their own state before raising. The legacy string has to be
// built first, because the last line moves the event away.
void OfflineAdNetwork::raise(AdEvent e) {
    if (legacy_) {
        const std::string legacy = legacy_string(e);
        if (!legacy.empty()) legacy_(legacy);
    }
    queue_event(std::move(e));
}

// Fills in what the events here have in common. Error codes, reward details and the click address
// keep their AdEvent defaults unless the caller sets them.
AdEvent OfflineAdNetwork::event(AdEventKind kind, AdFormat format, std::string_view ad_unit) const {
    AdEvent e;
    e.kind = kind;
    e.format = format;
    e.ad_unit = std::string(ad_unit);
    e.network_name = def_.network_name;
    return e;
}

// Format and identifier together make the key, so one identifier used under two formats is two
// separate units. The pointer leads into units_ and holds only until the vector next grows.
OfflineAdNetwork::FullScreenUnit* OfflineAdNetwork::find_unit(AdFormat format, std::string_view ad_unit) {
    for (auto& u : units_)
        if (u.format == format && u.ad_unit == ad_unit) return &u;
    return nullptr;
}

const OfflineAdNetwork::FullScreenUnit* OfflineAdNetwork::find_unit(AdFormat format,
                                                                    std::string_view ad_unit) const {
    for (const auto& u : units_)
        if (u.format == format && u.ad_unit == ad_unit) return &u;
    return nullptr;
}

// Only starts the countdown; advance() ends it and queues the initialised event. A repeated call
// is ignored and does not restart the clock. A call without a key changes nothing, so initialising
// again after the key is set works.
void OfflineAdNetwork::do_initialise() {
    if (initialising_ || initialised_) return;
    if (!has_key_) {
        Log::error("Offline ad network: initialise called before an SDK key was set; the ad SDK stays off");
        return;
    }
    initialising_ = true;
    initialise_remaining_ = def_.initialise_delay;
}

// An empty identifier fails at once and never enters views_ or view_loads_. For a new view,
// reachability at the time of the request is stored with the load: one requested off line fails
// even if the network is back before its delay has run out.
void OfflineAdNetwork::do_create_view(AdFormat format, std::string_view ad_unit, BannerPosition position) {
    if (ad_unit.empty()) {
        Log::error("Offline ad network: " + std::string(ad_format_name(format)) +
                   " created with an empty ad-unit identifier");
        AdEvent e = event(AdEventKind::LoadFailed, format, ad_unit);
        e.error = AdErrorCode::InvalidAdUnit;
        raise(std::move(e));
        return;
    }
    // Creating an existing unit again moves it; it does not load a second ad.
    if (views_.place(format, ad_unit, position))
        view_loads_.push_back({format, std::string(ad_unit), def_.load_delay, !check_reachable()});
}

void OfflineAdNetwork::do_set_view_background(AdFormat format, std::string_view ad_unit, AdColour colour) {
    if (BannerState* view = views_.find(format, ad_unit)) {
        view->background = colour;
    } else {
        Log::error("Offline ad network: background colour set on " + std::string(ad_format_name(format)) +
                   " " + quoted(ad_unit) + ", which was never created");
    }
}

void OfflineAdNetwork::do_set_view_visible(AdFormat format, std::string_view ad_unit, bool visible) {
    BannerState* view = views_.find(format, ad_unit);
    if (!view) {
        Log::error("Offline ad network: " + std::string(visible ? "show" : "hide") + " of " +
                   std::string(ad_format_name(format)) + " " + quoted(ad_unit) + ", which was never created");
        return;
    }
    view->visible = visible;
    // Off line a banner has nothing to show: it stays empty until a show finds the network again.
    if (visible && !check_reachable()) view->loaded = false;
    // A banner whose load failed (say, offline) tries again when it is next asked to show.
    const bool load_pending =
        std::any_of(view_loads_.begin(), view_loads_.end(),
                    [&](const PendingViewLoad& p) { return p.format == format && p.ad_unit == ad_unit; });
    // Hiding neither starts a load nor cancels one, and the pending test keeps repeated shows from
    // stacking loads. reachable_ can be read directly because, with visible true, the check above
    // has just refreshed it; calling check_reachable() would ask the probe twice.
    if (visible && !view->loaded && !load_pending)
        view_loads_.push_back({format, std::string(ad_unit), def_.load_delay, !reachable_});
}

// The pending load has to go with the view. Otherwise a unit destroyed and soon created again
// would be filled by the old load's countdown, ahead of its own.
void OfflineAdNetwork::do_destroy_view(AdFormat format, std::string_view ad_unit) {
    views_.erase(format, ad_unit);
    std::erase_if(view_loads_,
                  [&](const PendingViewLoad& p) { return p.format == format && p.ad_unit == ad_unit; });
}

// A unit goes from Idle to Loading here, to Ready or back to Idle in advance(), and from Ready to
// Idle when shown. Its entry is added on the first request and then reused. Requests made before
// start-up is complete are accepted and wait in Loading with their full delay.
void OfflineAdNetwork::do_load(AdFormat format, std::string_view ad_unit) {
    if (ad_unit.empty()) {
        AdEvent e = event(AdEventKind::LoadFailed, format, ad_unit);
        e.error = AdErrorCode::InvalidAdUnit;
        raise(std::move(e));
        return;
    }
    FullScreenUnit* unit = find_unit(format, ad_unit);
    if (!unit) {
        units_.push_back({format, std::string(ad_unit)});
        // Taken after the push_back, which may move the whole vector.
        unit = &units_.back();
    }
    const bool offline = !check_reachable();
    // An ad loaded before the network went away cannot be shown now: it is given up, and this request
    // fails as any other made off line.
    if (offline && unit->state == UnitState::Ready) unit->state = UnitState::Idle;
    switch (unit->state) {
        case UnitState::Loading:
            // Once set, the mark stays until the load ends: a second request made off line also
            // fails a load that began on line.
            unit->requested_offline = unit->requested_offline || offline;
            return;  // one load per unit at a time; its outcome answers both requests
        case UnitState::Ready:
            // The ad in hand answers the request, with no delay and no new draw.
            raise(event(AdEventKind::Loaded, format, ad_unit));
            return;
        case UnitState::Idle:
            unit->state = UnitState::Loading;
            unit->remaining = def_.load_delay;
            // Drawn at the request and not at completion, so the fill pattern follows the order of
            // requests, whatever the frame times. A request made off line uses up a draw too.
            unit->will_fill = draw_fill();
            unit->requested_offline = offline;
            return;
    }
}

// Reachability comes last, so the probe is asked only when all else allows a show. Being off line
// makes this false but leaves the unit Ready; the next do_load() or do_show() made off line gives
// the ad up.
bool OfflineAdNetwork::do_is_ready(AdFormat format, std::string_view ad_unit) const {
    const FullScreenUnit* unit = find_unit(format, ad_unit);
    return initialised_ && !showing_ && unit && unit->state == UnitState::Ready && check_reachable();
}

void OfflineAdNetwork::do_show(AdFormat format, std::string_view ad_unit) {
    FullScreenUnit* unit = find_unit(format, ad_unit);
    const auto fail = [&](AdErrorCode code) {
        AdEvent e = event(AdEventKind::DisplayFailed, format, ad_unit);
        e.error = code;
        raise(std::move(e));
    };
    // The order of these tests decides the error. Showing the same unit twice reports AdNotReady,
    // because the first show left it Idle; showing another unit that is Ready reports
    // FullscreenAdAlreadyShowing and keeps its ad for later.
    if (!unit || unit->state != UnitState::Ready || !initialised_) return fail(AdErrorCode::AdNotReady);
    if (showing_) return fail(AdErrorCode::FullscreenAdAlreadyShowing);
    if (!check_reachable()) {
        unit->state = UnitState::Idle;
        return fail(AdErrorCode::NetworkError);
    }

    unit->state = UnitState::Idle;  // a shown ad is spent; the next show needs a new load
    ShownAd shown;
    shown.format = format;
    shown.ad_unit = std::string(ad_unit);
    shown.watch_seconds = format == AdFormat::Rewarded ? def_.rewarded_watch_seconds : 0.0;
    shown.click_address = def_.click_address;
    // Set before Displayed is raised, so a legacy sink that asks showing() during the call already
    // sees this ad.
    showing_ = std::move(shown);
    raise(event(AdEventKind::Displayed, format, ad_unit));
    if (def_.report_revenue) raise(event(AdEventKind::RevenuePaid, format, ad_unit));
}

void OfflineAdNetwork::grant_reward() {
    // advance() calls this on each frame past the watch time, and watch_to_end() may call it too,
    // so reward_granted is what limits an ad to one payment. It is set before raising, so a call
    // made from within the sink cannot pay again.
    if (!showing_ || showing_->format != AdFormat::Rewarded || showing_->reward_granted) return;
    showing_->reward_granted = true;
    AdEvent e = event(AdEventKind::RewardReceived, AdFormat::Rewarded, showing_->ad_unit);
    e.reward_label = def_.reward_label;
    e.reward_amount = def_.reward_amount;
    raise(std::move(e));
}

void OfflineAdNetwork::close_showing() {
    if (!showing_) return;
    // Copied because reset() destroys the identifier the Hidden event needs. Closing grants
    // nothing: a five-second video closed after three seconds raises Hidden and no reward.
    const ShownAd closed = *showing_;
    showing_.reset();
    raise(event(AdEventKind::Hidden, closed.format, closed.ad_unit));
}

// A click leaves the ad on screen, and its watch time keeps running.
void OfflineAdNetwork::click_showing() {
    if (!showing_) return;
    AdEvent e = event(AdEventKind::Clicked, showing_->format, showing_->ad_unit);
    e.click_address = showing_->click_address;
    raise(std::move(e));
}

void OfflineAdNetwork::watch_to_end() {
    if (!showing_) return;
    // max keeps the time from running backwards: an ad shown for 7 of 5 seconds stays at 7.
    showing_->shown_seconds = std::max(showing_->shown_seconds, showing_->watch_seconds);
    grant_reward();
}

void OfflineAdNetwork::advance(double game_dt) {
    // Loads wait for start-up, as a real SDK queues requests made before it is ready.
    const bool was_initialised = initialised_;
    if (initialising_) {
        initialise_remaining_ -= game_dt;
        if (initialise_remaining_ <= kTimeEpsilon) {
            initialising_ = false;
            initialised_ = true;
            queue_initialised(SdkConfiguration{def_.network_name});
        }
    }

    if (was_initialised) {
        // The network is asked once per frame that completes a load, not once per load.
        std::optional<bool> reachable;
        const auto online = [&] {
            if (!reachable) reachable = check_reachable();
            return *reachable;
        };
        for (auto& unit : units_) {
            if (unit.state != UnitState::Loading) continue;
            unit.remaining -= game_dt;
            if (unit.remaining > kTimeEpsilon) continue;
            // A load requested off line is settled without asking the probe.
            const bool network = !unit.requested_offline && online();
            if (network && unit.will_fill) {
                unit.state = UnitState::Ready;
                raise(event(AdEventKind::Loaded, unit.format, unit.ad_unit));
            } else {
                unit.state = UnitState::Idle;
                AdEvent e = event(AdEventKind::LoadFailed, unit.format, unit.ad_unit);
                // A missing network takes precedence: NoFill is reported only when the network was
                // there and the draw went against the load.
                e.error = network ? AdErrorCode::NoFill : AdErrorCode::NetworkError;
                raise(std::move(e));
            }
        }
        for (auto& load : view_loads_) load.remaining -= game_dt;
        for (const auto& load : view_loads_) {
            if (load.remaining > kTimeEpsilon) continue;
            BannerState* view = views_.find(load.format, load.ad_unit);
            // Without a view there is nothing to fill, so the load ends with no event.
            if (!view) continue;
            // Banners take no fill draw; only the network can fail them, and they leave the
            // full-screen pattern undisturbed.
            if (!load.requested_offline && online()) {
                view->loaded = true;
                raise(event(AdEventKind::Loaded, load.format, load.ad_unit));
            } else {
                AdEvent e = event(AdEventKind::LoadFailed, load.format, load.ad_unit);
                e.error = AdErrorCode::NetworkError;
                raise(std::move(e));
            }
        }
        // Uses the same threshold as the loop above, so exactly the loads settled there are
        // removed, and none is settled twice.
        std::erase_if(view_loads_, [](const PendingViewLoad& p) { return p.remaining <= kTimeEpsilon; });
    }

    if (showing_) {
        showing_->shown_seconds += game_dt;
        if (showing_->shown_seconds + kTimeEpsilon >= showing_->watch_seconds) grant_reward();
    }
}

}  // namespace trackbed::engine::services
