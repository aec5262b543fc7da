// Registers the menu components (main menu, level selection and its level items), their fields and
// operations, and their process-wide state.
#pragma once

namespace trackbed::game::menus {
void register_types();
}
