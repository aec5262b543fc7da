// A second holder of the SDK key and the ad-unit identifiers, which hands each out without surrounding
// white space. The ad manager carries its own copies and no component reads this one.
#pragma once

#include <string>

namespace trackbed::game {

// The key (86 letters, digits and "_") and the unit identifiers (16 lower-case hexadecimal digits).
struct AdIDsTemplate {
    std::string SdkID;
    std::string interstitialID;
    std::string AppOpenID;
    std::string rewardedAdID;
    std::string bannerAdID;
    std::string RecID;
};

class AdIds {
  public:
    AdIds() = default;
    explicit AdIds(AdIDsTemplate android) : androidAdIDs(std::move(android)) {}

    std::string SDKId() const { return Trimmed(androidAdIDs.SdkID); }
    std::string InterstitialID() const { return Trimmed(androidAdIDs.interstitialID); }
    std::string RewardedAdID() const { return Trimmed(androidAdIDs.rewardedAdID); }
    std::string BannerAdID() const { return Trimmed(androidAdIDs.bannerAdID); }
    std::string AppOpen() const { return Trimmed(androidAdIDs.AppOpenID); }
    std::string RecID() const { return Trimmed(androidAdIDs.RecID); }

    // Without leading and trailing blanks, tabs and line ends.
    static std::string Trimmed(const std::string& s);

  private:
    AdIDsTemplate androidAdIDs;  // the identifiers of the Android build
};

}  // namespace trackbed::game
