// One garage vehicle's property values: entry k is bar k's length in percent of a full bar. Written in a
// scene as {"Values": [70, 40, 55]}.
#pragma once

#include <vector>

#include "engine/reflect/field_codec.hpp"

namespace trackbed::game {

struct VehicleProperties {
    std::vector<int> Values;
};

}  // namespace trackbed::game

namespace trackbed::engine::reflect {

template <>
struct FieldCodec<game::VehicleProperties> {
    static void read(const nlohmann::json& j, game::VehicleProperties& v, ReadContext& ctx);
    static void copy(const game::VehicleProperties& s, game::VehicleProperties& d, const Remap&) { d = s; }
};

}  // namespace trackbed::engine::reflect
