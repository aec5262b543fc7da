// An ad network a test drives by hand: it records every call, keeps loads pending until the test resolves
// them, and raises whatever event the test asks for. Raised events still arrive only from update().
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/ad_mediation.hpp"

namespace trackbed::engine::services {

enum class AdOperation {
    SetSdkKey,
    Initialise,
    Create,               // banner or medium rectangle
    SetBackgroundColour,  // banner
    Show,                 // banner, medium rectangle or full-screen
    Hide,                 // banner or medium rectangle
    Destroy,              // banner
    Load,
    IsReady,
    CloseShowing,
    ClickShowing,
    WatchToEnd,
};

std::string_view ad_operation_name(AdOperation operation);

struct AdCallRecord {
    AdOperation operation = AdOperation::Initialise;
    std::optional<AdFormat> format;  // empty for the calls that name no format
    std::string ad_unit;             // empty for the calls that name no unit; never the SDK key
    std::optional<BannerPosition> position;
    std::optional<AdColour> colour;
    bool operator==(const AdCallRecord&) const = default;
};

// "load interstitial 'abc'", for failure messages.
std::string to_string(const AdCallRecord& call);

class ScriptedAdNetwork final : public AdMediation {
  public:
    ScriptedAdNetwork() = default;

    // --- What the code under test did.
    const std::vector<AdCallRecord>& calls() const { return calls_; }
    std::size_t count_calls(AdOperation operation, std::optional<AdFormat> format = std::nullopt) const;
    void clear_calls() { calls_.clear(); }
    // The key is not recorded; a test can only ask whether the one it expects was set.
    bool sdk_key_equals(std::string_view expected) const { return key_ && *key_ == expected; }

    // --- Loads. Every load of a unit that is not already pending becomes one pending load.
    bool load_pending(std::string_view ad_unit) const;
    // Completes the oldest pending load of the unit: ready and a Loaded event, or a LoadFailed event with the
    // code. Returns false (and raises nothing) when the unit has no pending load.
    bool resolve_load(std::string_view ad_unit, bool ok, AdErrorCode code = AdErrorCode::NoFill);
    // Readiness without a load; a show of a ready unit makes it unready again.
    void set_ready(AdFormat format, std::string_view ad_unit, bool ready);

    // --- Events. The format is the one the unit was last used with in a call unless given.
    void raise_initialised();
    void raise_loaded(std::string_view ad_unit, std::optional<AdFormat> format = std::nullopt);
    void raise_load_failed(std::string_view ad_unit, AdErrorCode code,
                           std::optional<AdFormat> format = std::nullopt);
    void raise_display_failed(std::string_view ad_unit, AdErrorCode code,
                              std::optional<AdFormat> format = std::nullopt);
    void raise_displayed(std::string_view ad_unit, std::optional<AdFormat> format = std::nullopt);
    // The event carries click_address, where the ad leads.
    void raise_clicked(std::string_view ad_unit, std::optional<AdFormat> format = std::nullopt);
    std::string click_address;
    void raise_hidden(std::string_view ad_unit, std::optional<AdFormat> format = std::nullopt);
    void raise_reward(std::string_view ad_unit, std::string label = "reward", int amount = 1);
    void raise_revenue_paid(std::string_view ad_unit, double revenue = 0.0,
                            std::optional<AdFormat> format = std::nullopt);

    // Initialised once raise_initialised() has been called.
    bool is_initialised() const override { return initialised_; }
    std::vector<BannerState> banners() const override { return views_.all(); }
    // The full-screen ad last shown, until a Hidden or DisplayFailed event for it is raised.
    std::optional<ShownAd> showing() const override { return showing_; }
    // Recorded only: the test decides which events follow.
    void close_showing() override { record(AdOperation::CloseShowing); }
    void click_showing() override { record(AdOperation::ClickShowing); }
    void watch_to_end() override { record(AdOperation::WatchToEnd); }

  protected:
    void do_set_sdk_key(std::string key) override;
    void do_initialise() override { record(AdOperation::Initialise); }
    void do_create_view(AdFormat format, std::string_view ad_unit, BannerPosition position) override;
    void do_set_view_background(AdFormat format, std::string_view ad_unit, AdColour colour) override;
    void do_set_view_visible(AdFormat format, std::string_view ad_unit, bool visible) override;
    void do_destroy_view(AdFormat format, std::string_view ad_unit) override;
    void do_load(AdFormat format, std::string_view ad_unit) override;
    bool do_is_ready(AdFormat format, std::string_view ad_unit) const override;
    void do_show(AdFormat format, std::string_view ad_unit) override;
    void advance(double game_dt) override {
        if (showing_) showing_->shown_seconds += game_dt;
    }

  private:
    struct UnitKey {
        AdFormat format;
        std::string ad_unit;
        bool operator==(const UnitKey&) const = default;
    };

    void record(AdOperation operation, std::optional<AdFormat> format = std::nullopt,
                std::string_view ad_unit = {}, std::optional<BannerPosition> position = std::nullopt,
                std::optional<AdColour> colour = std::nullopt) const;
    std::optional<AdFormat> format_of(std::string_view ad_unit, std::optional<AdFormat> given,
                                      const char* caller) const;
    void raise(AdEventKind kind, std::string_view ad_unit, std::optional<AdFormat> format, const char* caller,
               AdErrorCode code = AdErrorCode::None, double revenue = 0.0);

    // is_ready() is a const query of the interface, yet a call the tests want to see.
    mutable std::vector<AdCallRecord> calls_;
    mutable std::vector<UnitKey>
        last_format_;  // per unit, the format of its latest call (survives clear_calls)
    std::optional<std::string> key_;
    bool initialised_ = false;
    std::vector<UnitKey> pending_;
    std::vector<UnitKey> ready_;
    BannerViews views_;
    std::optional<ShownAd> showing_;
};

}  // namespace trackbed::engine::services
