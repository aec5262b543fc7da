/*
 * Holds the running test drive in process memory and its trace in the preference store. No
 * function here touches both, so the callers must keep the two in step.
 */
#include "game/progress/TestDrive.hpp"

#include "engine/prefs/store.hpp"
#include "game/progress/ProgressKeys.hpp"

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
    // Copied before End clears it. With no drive running, this also drops a finished vehicle
    // nobody has taken.
    finished = vehicle_on_test;
    End();
}

std::optional<int> TakeFinished() {
    std::optional<int> out = finished;
    finished.reset();
    return out;
}

void StoreChoice(engine::prefs::Store& store, int vehicle, int replaced_selection) {
    store.change([&](engine::prefs::Store::Batch& batch) {
        batch.set_int(ProgressKeys::SelectedVehicle, vehicle);
        batch.set_int(ProgressKeys::TestDriveReplaced, replaced_selection);
    });
}

void PutBackChoice(engine::prefs::Store& store, std::optional<int> replaced) {
    // The parameter hides the file's own replaced variable. A missing key reads as -1, the same
    // mark a put-back leaves, so a second call with nullopt changes nothing.
    const int back = replaced ? *replaced : store.get_int(ProgressKeys::TestDriveReplaced, -1);
    if (back < 0) return;
    store.change([&](engine::prefs::Store::Batch& batch) {
        batch.set_int(ProgressKeys::SelectedVehicle, back);
        batch.set_int(ProgressKeys::TestDriveReplaced, -1);
    });
}

}  // namespace trackbed::game::TestDrive
