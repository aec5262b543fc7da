// The scripted ad network: a call log, pending loads and readiness held for the test, events on request.
#include "engine/services/scripted_ad_network.hpp"

#include <algorithm>
#include <cassert>

#include "engine/core/log.hpp"

namespace trackbed::engine::services {

// There is no default label, so a compiler that checks switches over enums can point out an
// enumerator added without a name. The return after the switch serves values outside the enum.
std::string_view ad_operation_name(AdOperation operation) {
    switch (operation) {
        case AdOperation::SetSdkKey:
            return "set SDK key";
        case AdOperation::Initialise:
            return "initialise";
        case AdOperation::Create:
            return "create";
        case AdOperation::SetBackgroundColour:
            return "set background colour";
        case AdOperation::Show:
            return "show";
        case AdOperation::Hide:
            return "hide";
        case AdOperation::Destroy:
            return "destroy";
        case AdOperation::Load:
            return "load";
        case AdOperation::IsReady:
            return "is ready";
        case AdOperation::CloseShowing:
            return "close showing";
        case AdOperation::ClickShowing:
            return "click showing";
        case AdOperation::WatchToEnd:
            return "watch to end";
    }
    return "unknown";
}

// Only the parts the record holds are written, so a call without format or unit, such as setting
// the key, is just "set SDK key", while a create goes on with format, quoted unit and position.
std::string to_string(const AdCallRecord& call) {
    std::string text(ad_operation_name(call.operation));
    if (call.format) text += " " + std::string(ad_format_name(*call.format));
    if (!call.ad_unit.empty()) text += " '" + call.ad_unit + "'";
    if (call.position) text += " at " + std::string(banner_position_name(*call.position));
    if (call.colour) {
        text += " (" + std::to_string(call.colour->r) + ", " + std::to_string(call.colour->g) + ", " +
                std::to_string(call.colour->b) + ", " + std::to_string(call.colour->a) + ")";
    }
    return text;
}

// Without a format, calls of all formats count. With one, a record that has no format never
// matches, since an empty optional does not equal a value.
std::size_t ScriptedAdNetwork::count_calls(AdOperation operation, std::optional<AdFormat> format) const {
    return static_cast<std::size_t>(std::count_if(calls_.begin(), calls_.end(), [&](const AdCallRecord& c) {
        return c.operation == operation && (!format || c.format == format);
    }));
}

// Const because do_is_ready() logs its queries too. Besides the log it keeps one entry per ad unit
// in last_format_, holding the format of the latest call, which lets format_of() work from the
// unit alone. A unit created as a banner and then loaded as an interstitial counts as an
// interstitial from then on. Calls without a format or unit are logged but leave that table as it
// was.
void ScriptedAdNetwork::record(AdOperation operation, std::optional<AdFormat> format,
                               std::string_view ad_unit, std::optional<BannerPosition> position,
                               std::optional<AdColour> colour) const {
    calls_.push_back({operation, format, std::string(ad_unit), position, colour});
    if (!format || ad_unit.empty()) return;
    auto it = std::find_if(last_format_.begin(), last_format_.end(),
                           [&](const UnitKey& k) { return k.ad_unit == ad_unit; });
    if (it != last_format_.end()) {
        it->format = *format;
    } else {
        last_format_.push_back({*format, std::string(ad_unit)});
    }
}

// The log shows that a key was set, not which one.
void ScriptedAdNetwork::do_set_sdk_key(std::string key) {
    record(AdOperation::SetSdkKey);
    key_ = std::move(key);
}

// Unlike the offline network, creating a view starts no load here: no outcome follows until the
// test raises one.
void ScriptedAdNetwork::do_create_view(AdFormat format, std::string_view ad_unit, BannerPosition position) {
    record(AdOperation::Create, format, ad_unit, position);
    views_.place(format, ad_unit, position);
}

void ScriptedAdNetwork::do_set_view_background(AdFormat format, std::string_view ad_unit, AdColour colour) {
    record(AdOperation::SetBackgroundColour, format, ad_unit, std::nullopt, colour);
    // An unknown view is passed over without an error line; the call is in the log all the same.
    if (BannerState* view = views_.find(format, ad_unit)) view->background = colour;
}

void ScriptedAdNetwork::do_set_view_visible(AdFormat format, std::string_view ad_unit, bool visible) {
    // do_show() logs full-screen ads under Show as well, so count_calls() needs the format to tell
    // the two apart.
    record(visible ? AdOperation::Show : AdOperation::Hide, format, ad_unit);
    if (BannerState* view = views_.find(format, ad_unit)) view->visible = visible;
}

void ScriptedAdNetwork::do_destroy_view(AdFormat format, std::string_view ad_unit) {
    record(AdOperation::Destroy, format, ad_unit);
    views_.erase(format, ad_unit);
}

// Each request is logged but a unit is pending only once per format: two loads of one unit count
// as two calls and need a single resolve_load(). Nothing completes with time.
void ScriptedAdNetwork::do_load(AdFormat format, std::string_view ad_unit) {
    record(AdOperation::Load, format, ad_unit);
    UnitKey key{format, std::string(ad_unit)};
    if (std::find(pending_.begin(), pending_.end(), key) == pending_.end())
        pending_.push_back(std::move(key));
}

// Asking does not use readiness up; do_show() does that.
bool ScriptedAdNetwork::do_is_ready(AdFormat format, std::string_view ad_unit) const {
    record(AdOperation::IsReady, format, ad_unit);
    return std::find(ready_.begin(), ready_.end(), UnitKey{format, std::string(ad_unit)}) != ready_.end();
}

// Readiness is not checked: the ad goes on screen in place of any other, and its readiness is
// spent. No event is queued, so the test follows with raise_displayed() or raise_display_failed().
void ScriptedAdNetwork::do_show(AdFormat format, std::string_view ad_unit) {
    record(AdOperation::Show, format, ad_unit);
    const UnitKey key{format, std::string(ad_unit)};
    std::erase(ready_, key);
    ShownAd shown;
    shown.format = format;
    shown.ad_unit = key.ad_unit;
    showing_ = std::move(shown);
}

bool ScriptedAdNetwork::load_pending(std::string_view ad_unit) const {
    return std::any_of(pending_.begin(), pending_.end(),
                       [&](const UnitKey& k) { return k.ad_unit == ad_unit; });
}

// Settles the oldest pending request with this identifier. If the unit is pending under two
// formats, the first call answers the earlier request and a second call the other. When nothing is
// pending it returns false and queues no event.
bool ScriptedAdNetwork::resolve_load(std::string_view ad_unit, bool ok, AdErrorCode code) {
    auto it = std::find_if(pending_.begin(), pending_.end(),
                           [&](const UnitKey& k) { return k.ad_unit == ad_unit; });
    if (it == pending_.end()) return false;
    // Copied because erase() invalidates the iterator, and both branches still need the key.
    const UnitKey key = *it;
    pending_.erase(it);
    if (ok) {
        set_ready(key.format, key.ad_unit, true);
        raise(AdEventKind::Loaded, key.ad_unit, key.format, "resolve_load");
    } else {
        // A failed load also withdraws readiness the unit had from before.
        set_ready(key.format, key.ad_unit, false);
        raise(AdEventKind::LoadFailed, key.ad_unit, key.format, "resolve_load", code);
    }
    return true;
}

// Adds only what is absent, so ready_ holds each key at most once and setting the same state twice
// changes nothing.
void ScriptedAdNetwork::set_ready(AdFormat format, std::string_view ad_unit, bool ready) {
    UnitKey key{format, std::string(ad_unit)};
    const bool is_ready = std::find(ready_.begin(), ready_.end(), key) != ready_.end();
    if (ready && !is_ready) ready_.push_back(std::move(key));
    // key is still intact here: the line above moves it only when ready is true, which rules this
    // branch out.
    if (!ready && is_ready) std::erase(ready_, key);
}

// A format given by the caller wins over the remembered one. For a unit no call has named, the
// error is logged and the assert stops a debug build; with NDEBUG the result is empty and raise()
// queues nothing.
std::optional<AdFormat> ScriptedAdNetwork::format_of(std::string_view ad_unit, std::optional<AdFormat> given,
                                                     const char* caller) const {
    if (given) return given;
    for (const auto& k : last_format_)
        if (k.ad_unit == ad_unit) return k.format;
    Log::error(std::string("ScriptedAdNetwork::") + caller + ": ad unit '" + std::string(ad_unit) +
               "' was never named in a call; pass its format");
    assert(false && "ScriptedAdNetwork: raise_* for a unit never used in a call needs an explicit format");
    return std::nullopt;
}

// The raise_* methods other than reward and initialised, and resolve_load() too, come through
// here. The caller's name serves only the error line in format_of().
void ScriptedAdNetwork::raise(AdEventKind kind, std::string_view ad_unit, std::optional<AdFormat> format,
                              const char* caller, AdErrorCode code, double revenue) {
    const std::optional<AdFormat> resolved = format_of(ad_unit, format, caller);
    if (!resolved) return;
    AdEvent e;
    e.kind = kind;
    e.format = *resolved;
    e.ad_unit = std::string(ad_unit);
    e.network_name = "Scripted";
    e.error = code;
    e.revenue = revenue;
    if (kind == AdEventKind::Clicked) e.click_address = click_address;
    // Hidden and DisplayFailed take the ad off screen, but only if both format and unit match the
    // one showing. For any other unit the event is still queued and the screen stays as it is.
    if ((kind == AdEventKind::Hidden || kind == AdEventKind::DisplayFailed) && showing_ &&
        showing_->format == e.format && showing_->ad_unit == ad_unit) {
        showing_.reset();
    }
    queue_event(std::move(e));
}

// Depends on neither a key nor an earlier initialise call; the test decides when start-up is over.
void ScriptedAdNetwork::raise_initialised() {
    initialised_ = true;
    queue_initialised(SdkConfiguration{"Scripted"});
}

// With no format given, all views bearing this identifier are marked loaded, while the single
// event carries the format last used with it.
void ScriptedAdNetwork::raise_loaded(std::string_view ad_unit, std::optional<AdFormat> format) {
    // A loaded banner is drawn (and covers the interface) from now on, as with a real network.
    for (BannerState& view : views_.all())
        if (view.ad_unit == ad_unit && (!format || view.format == *format)) view.loaded = true;
    raise(AdEventKind::Loaded, ad_unit, format, "raise_loaded");
}

// Leaves pending_ and readiness alone; resolve_load() with ok false is the way to settle a waiting
// request as well.
void ScriptedAdNetwork::raise_load_failed(std::string_view ad_unit, AdErrorCode code,
                                          std::optional<AdFormat> format) {
    raise(AdEventKind::LoadFailed, ad_unit, format, "raise_load_failed", code);
}

void ScriptedAdNetwork::raise_display_failed(std::string_view ad_unit, AdErrorCode code,
                                             std::optional<AdFormat> format) {
    raise(AdEventKind::DisplayFailed, ad_unit, format, "raise_display_failed", code);
}

// Only queues the event; it is do_show() that puts the ad in showing_.
void ScriptedAdNetwork::raise_displayed(std::string_view ad_unit, std::optional<AdFormat> format) {
    raise(AdEventKind::Displayed, ad_unit, format, "raise_displayed");
}

void ScriptedAdNetwork::raise_clicked(std::string_view ad_unit, std::optional<AdFormat> format) {
    raise(AdEventKind::Clicked, ad_unit, format, "raise_clicked");
}

void ScriptedAdNetwork::raise_hidden(std::string_view ad_unit, std::optional<AdFormat> format) {
    raise(AdEventKind::Hidden, ad_unit, format, "raise_hidden");
}

// Builds its event directly, as raise() has no reward parameters. The format is fixed, so no
// lookup is needed and a unit never named before is accepted. Watch time plays no part.
void ScriptedAdNetwork::raise_reward(std::string_view ad_unit, std::string label, int amount) {
    AdEvent e;
    e.kind = AdEventKind::RewardReceived;
    e.format = AdFormat::Rewarded;
    e.ad_unit = std::string(ad_unit);
    e.network_name = "Scripted";
    e.reward_label = std::move(label);
    e.reward_amount = amount;
    queue_event(std::move(e));
}

void ScriptedAdNetwork::raise_revenue_paid(std::string_view ad_unit, double revenue,
                                           std::optional<AdFormat> format) {
    raise(AdEventKind::RevenuePaid, ad_unit, format, "raise_revenue_paid", AdErrorCode::None, revenue);
}

}  // namespace trackbed::engine::services
