// Event plumbing shared by every ad network: subscribers, the main-thread queue and its delivery.
#include "engine/services/ad_mediation.hpp"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/core/log.hpp"

namespace trackbed::engine::services {

// Turns ad activity into calls to subscribed handlers, and supplies display names and standard
// view sizes for the ad enums. Events go into queue_ and stay there until update() runs, which
// first advances the clocks through advance() and then hands each queued item to deliver().
// Handlers live in one vector, subscribers_, shared by the start-up event and the per-format
// events. The delivering_ flag ties the parts together: while it is set, unsubscribe() only marks
// entries, and update() removes them once the batch is done.
std::string_view error_code_name(AdErrorCode code) {
    switch (code) {
        case AdErrorCode::None:
            return "None";
        case AdErrorCode::Unspecified:
            return "Unspecified";
        case AdErrorCode::NoFill:
            return "NoFill";
        case AdErrorCode::NetworkError:
            return "NetworkError";
        case AdErrorCode::Timeout:
            return "Timeout";
        case AdErrorCode::InvalidAdUnit:
            return "InvalidAdUnit";
        case AdErrorCode::NotInitialised:
            return "NotInitialised";
        case AdErrorCode::AdNotReady:
            return "AdNotReady";
        case AdErrorCode::FullscreenAdAlreadyShowing:
            return "FullscreenAdAlreadyShowing";
    }
    // Reached only by a value outside the enumerators. With no default case above, compilers can
    // warn when a new enumerator lacks a name.
    return "Unspecified";
}

// BannerViews::place copies this size into a view when it creates it; moving an existing view
// leaves its size alone.
ViewSize standard_view_size(AdFormat format) {
    switch (format) {
        case AdFormat::Banner:
            return {320.0f, 50.0f};
        case AdFormat::MediumRectangle:
            return {300.0f, 250.0f};
        default:
            return {};
    }
}

std::string_view ad_format_name(AdFormat format) {
    switch (format) {
        case AdFormat::Banner:
            return "banner";
        case AdFormat::MediumRectangle:
            return "medium rectangle";
        case AdFormat::Interstitial:
            return "interstitial";
        case AdFormat::AppOpen:
            return "app-open";
        case AdFormat::Rewarded:
            return "rewarded";
    }
    return "unknown";
}

std::string_view ad_event_kind_name(AdEventKind kind) {
    switch (kind) {
        case AdEventKind::Loaded:
            return "loaded";
        case AdEventKind::LoadFailed:
            return "load failed";
        case AdEventKind::DisplayFailed:
            return "display failed";
        case AdEventKind::Displayed:
            return "displayed";
        case AdEventKind::Clicked:
            return "clicked";
        case AdEventKind::Hidden:
            return "hidden";
        case AdEventKind::RewardReceived:
            return "reward received";
        case AdEventKind::RevenuePaid:
            return "revenue paid";
    }
    return "unknown";
}

std::string_view banner_position_name(BannerPosition position) {
    switch (position) {
        case BannerPosition::TopLeft:
            return "top left";
        case BannerPosition::TopCenter:
            return "top centre";
        case BannerPosition::TopRight:
            return "top right";
        case BannerPosition::Centered:
            return "centre";
        case BannerPosition::CenterLeft:
            return "centre left";
        case BannerPosition::CenterRight:
            return "centre right";
        case BannerPosition::BottomLeft:
            return "bottom left";
        case BannerPosition::BottomCenter:
            return "bottom centre";
        case BannerPosition::BottomRight:
            return "bottom right";
    }
    return "unknown";
}

void AdMediation::set_sdk_key(std::string key) {
    // The key belongs to the publisher's account: say that it arrived, never what it is.
    if (key.empty()) {
        Log::error("Ad SDK key is empty: the ad SDK will not start");
    } else {
        Log::info("Ad SDK key set");
    }
    // The key is moved away here, so the empty check has to come first. An empty key is still
    // passed on.
    do_set_sdk_key(std::move(key));
}

// Ids count up from 1 and are not reused, so an id kept after unsubscribe() cannot come to match a
// later subscriber.
AdMediation::SubscriptionId AdMediation::on_initialised(InitialisedHandler handler) {
    assert(handler && "on_initialised: pass a handler that can be called");
    Subscriber s;
    s.id = next_id_++;
    s.initialised = true;
    s.on_initialised = std::move(handler);
    subscribers_.push_back(std::move(s));
    // s has been moved from, so the id is read back from the stored entry.
    return subscribers_.back().id;
}

// A handler added during a delivery misses the item in progress but sees the later ones of the
// same batch, because deliver() fixes its count per item.
AdMediation::SubscriptionId AdMediation::subscribe(AdFormat format, AdEventKind kind,
                                                   AdEventHandler handler) {
    assert(handler && "subscribe: pass a handler that can be called");
    Subscriber s;
    s.id = next_id_++;
    s.format = format;
    s.kind = kind;
    s.on_event = std::move(handler);
    subscribers_.push_back(std::move(s));
    return subscribers_.back().id;
}

// An unknown or already removed id is ignored.
void AdMediation::unsubscribe(SubscriptionId id) {
    auto it = std::find_if(subscribers_.begin(), subscribers_.end(),
                           [id](const Subscriber& s) { return s.id == id; });
    if (it == subscribers_.end()) return;
    if (delivering_) {
        // The walk in deliver() indexes this vector: only mark it, compact after the walk.
        it->live = false;
        has_dead_subscribers_ = true;
    } else {
        // erase keeps the remaining entries in order, which preserves the calling order.
        subscribers_.erase(it);
    }
}

void AdMediation::queue_initialised(SdkConfiguration configuration) {
    queue_.emplace_back(std::move(configuration));
}

void AdMediation::queue_event(AdEvent event) {
    queue_.emplace_back(std::move(event));
}

void AdMediation::update(float game_dt) {
    // A nested update() could compact subscribers_ under the outer walk, leaving its count and
    // index stale.
    assert(!delivering_ && "AdMediation::update called from inside an ad event handler");
    // NaN, infinite, zero and negative steps all become 0.0, so -0.5 moves no clock backwards
    // while queued events are still delivered.
    const double dt = (std::isfinite(game_dt) && game_dt > 0.0f) ? static_cast<double>(game_dt) : 0.0;
    // Runs before the swap, so events queued by this step go out in the same update.
    advance(dt);

    // Events raised by handlers during this delivery wait for the next update: that keeps a handler that
    // reacts to a failure by asking again (and failing again) from looping inside one frame.
    std::vector<Queued> batch;
    // The swap also keeps the loop below valid: handlers append to queue_, not to the vector being
    // walked.
    batch.swap(queue_);
    delivering_ = true;
    for (const Queued& item : batch) deliver(item);
    delivering_ = false;

    if (has_dead_subscribers_) {
        std::erase_if(subscribers_, [](const Subscriber& s) { return !s.live; });
        has_dead_subscribers_ = false;
    }
}

void AdMediation::deliver(const Queued& item) {
    // A handler may subscribe (the vector may grow and move) or unsubscribe: walk by index and call a
    // copy of the handler so that neither invalidates the call in progress.
    const std::size_t count = subscribers_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Checked at each step: if the handler at index 0 unsubscribes the one at index 2, that
        // one is skipped for this same item.
        if (!subscribers_[i].live) continue;
        if (const auto* config = std::get_if<SdkConfiguration>(&item)) {
            if (!subscribers_[i].initialised) continue;
            InitialisedHandler handler = subscribers_[i].on_initialised;
            handler(*config);
        } else {
            const auto& event = std::get<AdEvent>(item);
            // This reference is used only before the call, since a handler that subscribes may
            // reallocate the vector.
            const Subscriber& s = subscribers_[i];
            if (s.initialised || s.format != event.format || s.kind != event.kind) continue;
            AdEventHandler handler = s.on_event;
            handler(event);
        }
    }
}

}  // namespace trackbed::engine::services
