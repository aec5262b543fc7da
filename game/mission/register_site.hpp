// Registers the site's small components (coins, checkpoints, workers, props) and their process-wide state.
#pragma once

namespace trackbed::game::mission {
void register_site_types();
}
