#include "game/progress/TestDrive.hpp"

namespace trackbed::game::TestDrive {
namespace {
// Lives across scene loads, as the drive does: the garage, then free roam and its restarts.
std::optional<int> vehicle_on_test;
int replaced = 0;
std::optional<int> finished;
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

void Finish() {
    finished = vehicle_on_test;
    End();
}

std::optional<int> TakeFinished() {
    std::optional<int> out = finished;
    finished.reset();
    return out;
}

}  // namespace trackbed::game::TestDrive
