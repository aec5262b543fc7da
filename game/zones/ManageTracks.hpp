// A section of the track bed where slabs are set down: each body tagged "Dest" that enters counts one
// slab on SlabeManger and starts a laying routine that shows the section's track pieces (its children,
// at most seven) one by one, 0.1 game seconds apart, child 0 first. Every slab starts its own routine,
// beside any that still runs. While slabs lie on it, child 0 also rises to 0.23 m like a layer.
#pragma once

#include <array>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/routine.hpp"

namespace trackbed::game {

class ManageTracks : public engine::Component {
  public:
    static constexpr const char* kTag = "Dest";
    static constexpr std::size_t kPieces = 7;     // pieces a routine lays
    static constexpr double kPieceSeconds = 0.1;  // game seconds between two pieces

    void start() override;  // takes children 0..6
    void on_trigger_enter(engine::physics::Collider& other) override;
    void on_trigger_stay(engine::physics::Collider& other) override;
    engine::Routine trackCourtine();  // the laying routine

  private:
    engine::Ref<engine::GameObject> child;
    std::array<engine::Ref<engine::GameObject>, kPieces> allchilds{};
};

}  // namespace trackbed::game
