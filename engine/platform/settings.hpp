// The game's settings: outside addresses, store and ad-account identifiers, quality levels and how
// addresses are opened. Read from content/settings.json, then overridden key by key by the user's
// settings.json in the data directory. Every value is checked for its form when it is read.
#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/reachability.hpp"

namespace trackbed::engine::platform {

// A settings file that cannot be used. what() names the file, the key (when there is one) and what is
// wrong; it never holds the SDK key's value.
class SettingsError : public std::runtime_error {
  public:
    SettingsError(std::filesystem::path file, std::string key, const std::string& problem);
    const std::filesystem::path& file() const { return file_; }
    const std::string& key() const { return key_; }  // "" for a problem of the whole file

  private:
    std::filesystem::path file_;
    std::string key_;
};

class Settings {
  public:
    static constexpr std::string_view kFileName = "settings.json";

    // Reads content_dir/settings.json (which must exist and hold every key but the optional ones), then
    // data_dir/settings.json when it exists. Throws SettingsError on the first problem found.
    static Settings load(const std::filesystem::path& content_dir, const std::filesystem::path& data_dir);

    // "application_identifier": the game's identifier in the store and on the platform, reverse-domain
    // form ("com.example.game": dot-separated words of letters, digits and "_", each starting with a letter).
    const std::string& application_identifier() const { return application_identifier_; }
    // "game_store_page_address": the game's store page up to and including "store/apps/details?id=";
    // the application identifier is appended when it is opened.
    const std::string& game_store_page_address() const { return game_store_page_address_; }
    // "maker_store_page_address": the maker's store page, "...store/apps/developer?id=" + developer name.
    const std::string& maker_store_page_address() const { return maker_store_page_address_; }
    // "privacy_policy_address": the privacy-policy web page.
    const std::string& privacy_policy_address() const { return privacy_policy_address_; }
    // "rate_link_address": the store application's link up to and including "details?id="; the
    // application identifier is appended when it is opened.
    const std::string& rate_link_address() const { return rate_link_address_; }
    // "cross_promotion_rectangle_address" / "cross_promotion_native_address": the two cross-promotion
    // documents (rectangle layout, native layout).
    const std::string& cross_promotion_rectangle_address() const {
        return cross_promotion_rectangle_address_;
    }
    const std::string& cross_promotion_native_address() const { return cross_promotion_native_address_; }

    // "sdk_key": the ad SDK's key, 86 characters of letters, digits and "_". A secret: hand it to the SDK
    // and nowhere else (never to the log, a text or a message).
    const std::string& sdk_key() const { return sdk_key_; }
    // Ad-unit identifiers, 16 lower-case hexadecimal digits each: "interstitial_ad_unit",
    // "app_open_ad_unit", "rewarded_ad_unit", "banner_ad_unit", "medium_rectangle_ad_unit".
    const std::string& interstitial_ad_unit() const { return interstitial_ad_unit_; }
    const std::string& app_open_ad_unit() const { return app_open_ad_unit_; }
    const std::string& rewarded_ad_unit() const { return rewarded_ad_unit_; }
    const std::string& banner_ad_unit() const { return banner_ad_unit_; }
    const std::string& medium_rectangle_ad_unit() const { return medium_rectangle_ad_unit_; }

    // "quality_levels": names of the quality levels, lowest first, at least 5 (the game picks 0, 2 and 4).
    const std::vector<std::string>& quality_levels() const { return quality_levels_; }
    // "default_quality_level": the level each run starts with, an index into quality_levels.
    int default_quality_level() const { return default_quality_level_; }

    // "allowed_url_schemes": lower-case schemes that may be opened ("https", "market"). Every address
    // above must use one of them.
    const std::vector<std::string>& allowed_url_schemes() const { return allowed_url_schemes_; }
    // "opener_command": the program that opens an address (looked up on PATH unless it holds a "/"); it
    // gets the address as its one argument.
    const std::string& opener_command() const { return opener_command_; }
    // "reachability_override" (optional): "none", "carrier" or "lan" replaces what the network interfaces
    // report; "system" reads the interfaces even where a run would not (headless, replays); absent or
    // null leaves it to the run (the window reads the interfaces, headless runs count as online).
    const std::optional<Reachability>& reachability_override() const { return reachability_override_; }
    bool reachability_from_system() const { return reachability_from_system_; }

  private:
    std::string application_identifier_;
    std::string game_store_page_address_;
    std::string maker_store_page_address_;
    std::string privacy_policy_address_;
    std::string rate_link_address_;
    std::string cross_promotion_rectangle_address_;
    std::string cross_promotion_native_address_;
    std::string sdk_key_;
    std::string interstitial_ad_unit_;
    std::string app_open_ad_unit_;
    std::string rewarded_ad_unit_;
    std::string banner_ad_unit_;
    std::string medium_rectangle_ad_unit_;
    std::vector<std::string> quality_levels_;
    int default_quality_level_ = 0;
    std::vector<std::string> allowed_url_schemes_;
    std::string opener_command_;
    std::optional<Reachability> reachability_override_;
    bool reachability_from_system_ = false;

    friend struct SettingsReader;
};

// The scheme of an address ("https" for "HTTPS://x"), lower-cased; "" when it has none. A scheme is a
// letter followed by letters, digits, "+", "-" or ".", ending at the first ":".
std::string url_scheme(std::string_view address);

}  // namespace trackbed::engine::platform
