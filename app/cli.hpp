// The command line of trackbed: options, the front-end choice and the tools.
#pragma once

namespace trackbed::app {
int run(int argc, char** argv);
}
