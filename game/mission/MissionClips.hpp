// The mission scene's sound effects, declared once per process so that scene files can name them:
// "clip:mission_complete", "clip:mission_failed" and "clip:pause".
#pragma once

namespace trackbed::game {
void DeclareMissionClips();
}
