/*
 * Cuts the white space around an identifier by locating its first and last non-blank characters.
 */
#include "game/ads/AdIds.hpp"

namespace trackbed::game {

std::string AdIds::Trimmed(const std::string& s) {
    constexpr const char* kBlank = " \t\r\n\v\f";
    const auto first = s.find_first_not_of(kBlank);
    // Empty or all blank: substr from npos would throw.
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(kBlank) - first + 1);
}

}  // namespace trackbed::game
