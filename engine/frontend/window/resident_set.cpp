/*
 * Trims the C heap and measures the effect by reading the process's own VmRSS before and after.
 */
#include "engine/frontend/window/resident_set.hpp"

#if !defined(__EMSCRIPTEN__)
#include <malloc.h>
#endif

#include <cstdlib>
#include <fstream>
#include <string>

namespace trackbed::engine::frontend::window {
namespace {

long resident_kib() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    return 0;
}

}  // namespace

long give_back_idle_memory() {
    const long before = resident_kib();
#if !defined(__EMSCRIPTEN__)
    malloc_trim(0);
#endif
    const long after = resident_kib();
    // A reading of 0 means unknown, and the set may have grown meanwhile; 5000 then 4200 gives
    // 800.
    return before > 0 && after > 0 && before > after ? before - after : 0;
}

}  // namespace trackbed::engine::frontend::window
