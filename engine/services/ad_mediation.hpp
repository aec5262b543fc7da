// The ad-mediation interface the game talks to: SDK key and start-up, banners and medium rectangles,
// interstitial, app-open and rewarded ads by ad-unit identifier, and per-format events. Every event is
// queued by the network and delivered on the main thread from update(), never from inside a call.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace trackbed::engine::services {

enum class AdFormat { Banner, MediumRectangle, Interstitial, AppOpen, Rewarded };

enum class AdEventKind {
    Loaded,
    LoadFailed,
    DisplayFailed,
    Displayed,
    Clicked,
    Hidden,
    RewardReceived,
    RevenuePaid
};

// Why a load or a display failed. The game prints the name (error_code_name) in its log lines.
enum class AdErrorCode {
    None,
    Unspecified,
    NoFill,
    NetworkError,
    Timeout,
    InvalidAdUnit,
    NotInitialised,
    AdNotReady,
    FullscreenAdAlreadyShowing,
};

enum class BannerPosition {
    TopLeft,
    TopCenter,
    TopRight,
    Centered,
    CenterLeft,
    CenterRight,
    BottomLeft,
    BottomCenter,
    BottomRight
};

std::string_view error_code_name(AdErrorCode code);
std::string_view ad_format_name(AdFormat format);
std::string_view ad_event_kind_name(AdEventKind kind);
std::string_view banner_position_name(BannerPosition position);

// Components 0..1.
struct AdColour {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;
    bool operator==(const AdColour&) const = default;
};

// Handed to the initialised handlers; the game ignores it.
struct SdkConfiguration {
    std::string network_name;
};

struct AdEvent {
    AdEventKind kind = AdEventKind::Loaded;
    AdFormat format = AdFormat::Interstitial;
    std::string ad_unit;
    std::string network_name;               // the network that served (or failed) the ad
    AdErrorCode error = AdErrorCode::None;  // LoadFailed and DisplayFailed only
    std::string reward_label;               // RewardReceived only
    int reward_amount = 0;                  // RewardReceived only
    double revenue = 0.0;                   // RevenuePaid only; the offline network always pays 0
    std::string click_address;              // Clicked only: where the ad leads, "" when nowhere
};

// The full-screen ad on screen now, for a front-end that draws it as a card.
struct ShownAd {
    AdFormat format = AdFormat::Interstitial;
    std::string ad_unit;
    double shown_seconds = 0.0;  // game seconds on screen so far
    double watch_seconds = 0.0;  // rewarded: game seconds to watch before the reward; 0 for other formats
    bool reward_granted = false;
    std::string click_address;  // where the ad's Visit leads, "" when nowhere
};

// The size a network gives a view of this format, in points (density-independent pixels): the phone
// banner is 320 x 50, the medium rectangle 300 x 250. Full-screen formats have no view size (0 x 0).
struct ViewSize {
    float width = 0.0f;
    float height = 0.0f;
};
ViewSize standard_view_size(AdFormat format);

// A banner or medium rectangle as a front-end would draw it (only when visible and loaded).
struct BannerState {
    AdFormat format = AdFormat::Banner;  // Banner or MediumRectangle
    std::string ad_unit;
    BannerPosition position = BannerPosition::TopCenter;
    ViewSize size{
        320.0f,
        50.0f};  // points, as the network created the view; the screen decides how many pixels a point is
    AdColour background;
    bool visible = false;
    bool loaded = false;
};

// The banners and medium rectangles a network has created, one per format and ad unit.
class BannerViews {
  public:
    BannerState* find(AdFormat format, std::string_view ad_unit) {
        for (auto& v : views_)
            if (v.format == format && v.ad_unit == ad_unit) return &v;
        return nullptr;
    }
    // Creates the view, or moves it when it exists; true when it was created.
    bool place(AdFormat format, std::string_view ad_unit, BannerPosition position) {
        if (BannerState* existing = find(format, ad_unit)) {
            existing->position = position;
            return false;
        }
        BannerState view;
        view.format = format;
        view.ad_unit = std::string(ad_unit);
        view.position = position;
        view.size = standard_view_size(format);
        views_.push_back(std::move(view));
        return true;
    }
    void erase(AdFormat format, std::string_view ad_unit) {
        std::erase_if(views_,
                      [&](const BannerState& v) { return v.format == format && v.ad_unit == ad_unit; });
    }
    const std::vector<BannerState>& all() const { return views_; }
    std::vector<BannerState>& all() { return views_; }

  private:
    std::vector<BannerState> views_;
};

class AdMediation {
  public:
    using SubscriptionId = std::uint64_t;
    using InitialisedHandler = std::function<void(const SdkConfiguration&)>;
    using AdEventHandler = std::function<void(const AdEvent&)>;

    virtual ~AdMediation() = default;
    AdMediation(const AdMediation&) = delete;
    AdMediation& operator=(const AdMediation&) = delete;

    // --- Start-up. The key must be set before initialise(); it is kept private and never logged.
    void set_sdk_key(std::string key);
    // Raises the initialised event (once) when start-up completes.
    void initialise() { do_initialise(); }
    virtual bool is_initialised() const = 0;

    // --- Banners and medium rectangles. Created once; show and hide change only their visibility.
    void create_banner(std::string_view ad_unit, BannerPosition position) {
        do_create_view(AdFormat::Banner, ad_unit, position);
    }
    void set_banner_background_colour(std::string_view ad_unit, AdColour colour) {
        do_set_view_background(AdFormat::Banner, ad_unit, colour);
    }
    void show_banner(std::string_view ad_unit) { do_set_view_visible(AdFormat::Banner, ad_unit, true); }
    void hide_banner(std::string_view ad_unit) { do_set_view_visible(AdFormat::Banner, ad_unit, false); }
    void destroy_banner(std::string_view ad_unit) { do_destroy_view(AdFormat::Banner, ad_unit); }
    void create_medium_rectangle(std::string_view ad_unit, BannerPosition position) {
        do_create_view(AdFormat::MediumRectangle, ad_unit, position);
    }
    void show_medium_rectangle(std::string_view ad_unit) {
        do_set_view_visible(AdFormat::MediumRectangle, ad_unit, true);
    }
    void hide_medium_rectangle(std::string_view ad_unit) {
        do_set_view_visible(AdFormat::MediumRectangle, ad_unit, false);
    }
    virtual std::vector<BannerState> banners() const = 0;

    // --- Full-screen formats. A load ends in a Loaded or LoadFailed event; a show ends in Displayed
    // (later Hidden when the player closes it) or DisplayFailed. Ready: loaded and showable now.
    void load_interstitial(std::string_view ad_unit) { do_load(AdFormat::Interstitial, ad_unit); }
    bool is_interstitial_ready(std::string_view ad_unit) const {
        return do_is_ready(AdFormat::Interstitial, ad_unit);
    }
    void show_interstitial(std::string_view ad_unit) { do_show(AdFormat::Interstitial, ad_unit); }
    void load_app_open(std::string_view ad_unit) { do_load(AdFormat::AppOpen, ad_unit); }
    bool is_app_open_ready(std::string_view ad_unit) const { return do_is_ready(AdFormat::AppOpen, ad_unit); }
    void show_app_open(std::string_view ad_unit) { do_show(AdFormat::AppOpen, ad_unit); }
    void load_rewarded(std::string_view ad_unit) { do_load(AdFormat::Rewarded, ad_unit); }
    bool is_rewarded_ready(std::string_view ad_unit) const {
        return do_is_ready(AdFormat::Rewarded, ad_unit);
    }
    void show_rewarded(std::string_view ad_unit) { do_show(AdFormat::Rewarded, ad_unit); }

    // --- The card of the full-screen ad on screen (driven by the window or a test).
    virtual std::optional<ShownAd> showing() const = 0;
    virtual void close_showing() = 0;  // the player closes the card: Hidden
    virtual void click_showing() = 0;  // the player taps the ad: Clicked
    virtual void watch_to_end() = 0;   // the player sat through a rewarded video: RewardReceived

    // --- Events. Handlers run in subscription order; subscribing twice means being called twice.
    // A handler may subscribe, unsubscribe and call any operation; events it causes arrive on a later
    // update().
    SubscriptionId on_initialised(InitialisedHandler handler);
    SubscriptionId subscribe(AdFormat format, AdEventKind kind, AdEventHandler handler);
    void unsubscribe(SubscriptionId id);

    // Called once per frame with the frame's game time (seconds, already scaled): advances the network's
    // clocks (so load delays and watch times stand still while the time scale is 0), then delivers every
    // event queued before this call, in the order raised.
    void update(float game_dt);
    std::size_t queued_event_count() const { return queue_.size(); }

  protected:
    AdMediation() = default;

    void queue_initialised(SdkConfiguration configuration);
    void queue_event(AdEvent event);

    virtual void do_set_sdk_key(std::string key) = 0;
    virtual void do_initialise() = 0;
    virtual void do_create_view(AdFormat format, std::string_view ad_unit, BannerPosition position) = 0;
    virtual void do_set_view_background(AdFormat format, std::string_view ad_unit, AdColour colour) = 0;
    virtual void do_set_view_visible(AdFormat format, std::string_view ad_unit, bool visible) = 0;
    virtual void do_destroy_view(AdFormat format, std::string_view ad_unit) = 0;
    virtual void do_load(AdFormat format, std::string_view ad_unit) = 0;
    virtual bool do_is_ready(AdFormat format, std::string_view ad_unit) const = 0;
    virtual void do_show(AdFormat format, std::string_view ad_unit) = 0;
    // Game seconds since the last update, never negative.
    virtual void advance(double game_dt) = 0;

  private:
    struct Subscriber {
        SubscriptionId id = 0;
        bool initialised = false;  // an initialised handler rather than a format event handler
        AdFormat format = AdFormat::Interstitial;
        AdEventKind kind = AdEventKind::Loaded;
        InitialisedHandler on_initialised;
        AdEventHandler on_event;
        bool live = true;
    };
    using Queued = std::variant<SdkConfiguration, AdEvent>;

    void deliver(const Queued& item);

    std::vector<Subscriber> subscribers_;
    std::vector<Queued> queue_;
    SubscriptionId next_id_ = 1;
    bool delivering_ = false;
    bool has_dead_subscribers_ = false;
};

}  // namespace trackbed::engine::services
