// The vehicles' sounds, declared once per process so that templates can name them:
// "clip:engine_drone", the looping engine note every vehicle's sound object plays (its pitch tells a
// heavy truck from a forklift).
#pragma once

namespace trackbed::game {
void DeclareVehicleClips();
}
