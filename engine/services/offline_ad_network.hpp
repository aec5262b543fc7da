// An ad network that needs no account and no connection: loads fill after a game-time delay at a
// deterministic fill rate, full-screen ads stay on screen until closed, rewarded videos pay only when
// watched to the end. The game runs against it offline, headless and in the window.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/services/ad_mediation.hpp"

namespace trackbed::engine::services {

struct OfflineAdNetworkDef {
    double initialise_delay = 0.5;        // game seconds from initialise() to the initialised event
    double load_delay = 1.0;              // game seconds from a load request (or start-up) to its outcome
    double fill_rate = 1.0;               // 0..1: share of loads that fill; drawn from a PRNG seeded below
    std::uint64_t seed = 1;               // same seed and same calls give the same fills
    double rewarded_watch_seconds = 5.0;  // game seconds a rewarded video must stay on screen to pay
    std::string reward_label = "reward";
    int reward_amount = 1;
    bool report_revenue = false;  // raise a RevenuePaid (of 0) after each display, as a paying network would
    std::string network_name = "Offline";
    std::string click_address;  // where a full-screen ad's Visit leads (the game hands it on to open)
};

class OfflineAdNetwork final : public AdMediation {
  public:
    // Out-of-range values in def are clamped, with an error line naming the field and the value.
    explicit OfflineAdNetwork(OfflineAdNetworkDef def = {});

    // While unreachable, every load (and banner load) fails with NetworkError, a loaded ad is given up
    // (nothing full-screen is ready or shows) and a banner shown is left empty. Sets a fixed answer and
    // drops any probe.
    void set_network_reachable(bool reachable) {
        probe_ = nullptr;
        reachable_ = reachable;
    }
    // Asks `probe` (true: reachable) at each load request, each load's outcome, each readiness query,
    // show and banner show, so that a machine going off line mid-run stops getting fills at once.
    void set_reachability_probe(std::function<bool()> probe) { probe_ = std::move(probe); }
    // The answer of the latest check.
    bool network_reachable() const { return reachable_; }

    // Called with each event string of the legacy ad SDK at the ad moment it stands for (a load, a
    // load failure, a full-screen ad shown or closed, a video begun, stopped or paid).
    using LegacySink = std::function<void(std::string_view event)>;
    void set_legacy_sink(LegacySink sink) { legacy_ = std::move(sink); }

    bool is_initialised() const override { return initialised_; }
    std::vector<BannerState> banners() const override { return views_.all(); }
    std::optional<ShownAd> showing() const override { return showing_; }
    void close_showing() override;
    void click_showing() override;
    void watch_to_end() override;

  protected:
    void do_set_sdk_key(std::string key) override { has_key_ = !key.empty(); }
    void do_initialise() override;
    void do_create_view(AdFormat format, std::string_view ad_unit, BannerPosition position) override;
    void do_set_view_background(AdFormat format, std::string_view ad_unit, AdColour colour) override;
    void do_set_view_visible(AdFormat format, std::string_view ad_unit, bool visible) override;
    void do_destroy_view(AdFormat format, std::string_view ad_unit) override;
    void do_load(AdFormat format, std::string_view ad_unit) override;
    bool do_is_ready(AdFormat format, std::string_view ad_unit) const override;
    void do_show(AdFormat format, std::string_view ad_unit) override;
    void advance(double game_dt) override;

  private:
    enum class UnitState { Idle, Loading, Ready };
    struct FullScreenUnit {
        AdFormat format;
        std::string ad_unit;
        UnitState state = UnitState::Idle;
        double remaining = 0.0;  // game seconds until the pending load completes
        bool will_fill = false;
        bool requested_offline = false;  // asked while unreachable: it cannot fill
    };
    struct PendingViewLoad {
        AdFormat format;
        std::string ad_unit;
        double remaining = 0.0;
        bool requested_offline = false;
    };

    bool draw_fill();
    FullScreenUnit* find_unit(AdFormat format, std::string_view ad_unit);
    const FullScreenUnit* find_unit(AdFormat format, std::string_view ad_unit) const;
    AdEvent event(AdEventKind kind, AdFormat format, std::string_view ad_unit) const;
    void grant_reward();
    // Asks the probe (when there is one) and keeps its answer.
    bool check_reachable() const;
    // Queues the event and hands its legacy string, if it has one, to the legacy sink.
    void raise(AdEvent event);

    OfflineAdNetworkDef def_;
    std::uint64_t rng_state_;
    mutable bool reachable_ = true;
    std::function<bool()> probe_;
    LegacySink legacy_;
    bool has_key_ = false;
    bool initialising_ = false;
    bool initialised_ = false;
    double initialise_remaining_ = 0.0;
    std::vector<FullScreenUnit> units_;
    BannerViews views_;
    std::vector<PendingViewLoad> view_loads_;
    std::optional<ShownAd> showing_;
};

}  // namespace trackbed::engine::services
