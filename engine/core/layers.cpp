/*
 * Holds one process-wide table of 32 layer names and searches it by name or by number; an empty
 * string marks a slot without a name.
 */
#include "engine/core/layers.hpp"

#include <array>
#include <cassert>

namespace trackbed::engine {
namespace {
std::array<std::string, 32>& names() {
    // Built on the first call, so it is ready whenever a caller first needs it.
    static std::array<std::string, 32> n = [] {
        std::array<std::string, 32> a;
        a[0] = "Default";
        a[1] = "TransparentFX";
        a[2] = "Ignore Raycast";
        a[4] = "Water";
        a[5] = "UI";
        return a;
    }();
    return n;
}
}  // namespace

void register_layer(std::string_view name, int index) {
    assert(index >= 0 && index < 32 && "register_layer: layers are numbered 0..31");
    names()[static_cast<std::size_t>(index)] = std::string(name);
}

std::optional<int> layer_from_name(std::string_view name) {
    const auto& n = names();
    // When two slots share a name, the lowest index wins.
    for (std::size_t i = 0; i < n.size(); ++i)
        if (!n[i].empty() && n[i] == name) return static_cast<int>(i);
    return std::nullopt;
}

std::string layer_name(int index) {
    // Out of range reads the same as an unnamed slot: an empty string.
    if (index < 0 || index >= 32) return {};
    return names()[static_cast<std::size_t>(index)];
}

}  // namespace trackbed::engine
