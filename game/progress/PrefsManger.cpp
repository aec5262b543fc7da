// PrefsManger: the four career hand-over keys on the world's preference store.
#include "game/progress/PrefsManger.hpp"

#include "engine/core/world.hpp"
#include "engine/prefs/store.hpp"

namespace trackbed::game {
namespace {
// Fetched anew on each call, so no reference to a store is held between calls.
engine::prefs::Store& store() {
    return engine::world().prefs();
}
}  // namespace

void PrefsManger::SetCurrentLevel(int value) {
    store().set_int(CurrentLevel, value);
}
int PrefsManger::GetCurrentLevel() {
    return store().get_int(CurrentLevel, 1);
}
void PrefsManger::SetLockedLevel(int value) {
    store().set_int(LockedLevel, value);
}
// The default of 1 matches GetCurrentLevel: on an empty store both give 1, so ApplyCareerAdvance
// in mode 2 finds them equal and unlocks level 2.
int PrefsManger::GetLockedLevel() {
    return store().get_int(LockedLevel, 1);
}
// Stored as given, without a range check; readers must cope with other values.
void PrefsManger::SetLevelMode(int value) {
    store().set_int(LevelMode, value);
}
int PrefsManger::GetLevelMode() {
    return store().get_int(LevelMode, 1);
}
void PrefsManger::SetFromGamePlay(int value) {
    store().set_int(BackFromGamePlay, value);
}
int PrefsManger::GetFromGamePlay() {
    return store().get_int(BackFromGamePlay, 0);
}

}  // namespace trackbed::game
