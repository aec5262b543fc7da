// trackbed: the game's command line. Chooses the front-end (window or headless), the data and content
// folders, and the tools (prefs, replays, the autopilot).
#include "app/cli.hpp"

int main(int argc, char** argv) {
    return trackbed::app::run(argc, argv);
}
