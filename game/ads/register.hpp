// Registers the schemas of the ad manager and the video-reward action, and the manager's process-wide state.
#pragma once

namespace trackbed::game::ads {
void register_types();
}
