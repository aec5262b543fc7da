#include "game/progress/TestDrive.hpp"

namespace trackbed::game::TestDrive {
namespace {
// Lives across scene loads, as the drive does: the garage, then free roam and its restarts.
std::optional<int> vehicle_on_test;
int replaced = 0;
}  // namespace

void Begin(int vehicle, int replaced_selection) {
    vehicle_on_test = vehicle;
    replaced = replaced_selection;
}

std::optional<int> Vehicle() {
    return vehicle_on_test;
}

int ReplacedSelection() {
    return replaced;
}

void End() {
    vehicle_on_test.reset();
}

}  // namespace trackbed::game::TestDrive
