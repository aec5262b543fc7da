// Named layers (0..31). The engine knows the built-in names; the game adds its own ("Radar").
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace trackbed::engine {

inline constexpr int kLayerDefault = 0;
inline constexpr int kLayerUI = 5;

// Adds or renames a layer; index 0..31.
void register_layer(std::string_view name, int index);
std::optional<int> layer_from_name(std::string_view name);
std::string layer_name(int index);

}  // namespace trackbed::engine
