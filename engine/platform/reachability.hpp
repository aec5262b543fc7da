// How the network can be reached, as the operating system (or a setting that replaces it) reports it.
#pragma once

namespace trackbed::engine::platform {

enum class Reachability { NotReachable, ViaCarrier, ViaLocalArea };

}  // namespace trackbed::engine::platform
