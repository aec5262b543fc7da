/*
 * Defines the shared handle, empty until the first awake fills it.
 */
#include "game/ads/AdsCaller.hpp"

namespace trackbed::game {

engine::Ref<AdsCaller> AdsCaller::Insatance;

}  // namespace trackbed::game
