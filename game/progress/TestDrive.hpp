// A test drive: the garage lets the player take a vehicle they do not own into free roam for one round
// of its timer. The garage stores the vehicle as the selection (free roam loads what is stored) and
// starts the test drive with the selection it replaced; free roam drives the test vehicle and puts that
// selection back in the store at once, so neither leaving free roam nor quitting the game leaves an
// unowned vehicle chosen for the level selection's free roam. Restart keeps the test drive going.
#pragma once

#include <optional>

namespace trackbed::engine::prefs {
class Store;
}

namespace trackbed::game::TestDrive {

void Begin(int vehicle, int replaced_selection);
// The vehicle on test, while a test drive runs.
std::optional<int> Vehicle();
// The selection the test drive replaced (the garage's choice before the TEST DRIVE button).
int ReplacedSelection();
// No test drive runs any more (free roam was left home, or its time ran out).
void End();
// The test drive's time ran out: the drive ends, and the garage it returns to offers the vehicle.
void Finish();
// The vehicle whose test drive ran out, once: the garage shows it and asks whether to buy it.
std::optional<int> TakeFinished();

// The stored side of a test drive. The vehicle on test is stored as the choice together with the choice
// it displaced, in one change, and both are put back in one change; so a process killed between the
// garage and free roam leaves a mark that the next garage or free roam puts back, never an unowned
// vehicle chosen with the player's own choice lost.
void StoreChoice(engine::prefs::Store& store, int vehicle, int replaced_selection);
// Puts the displaced choice back: `replaced` for the test drive running now, or (nullopt) the one a test
// drive cut short left in the store. Does nothing when there is none.
void PutBackChoice(engine::prefs::Store& store, std::optional<int> replaced);

}  // namespace trackbed::game::TestDrive
