/*
 * Keeps the resets in a map created on first use; they run in order of name, not of registration.
 */
#include "engine/core/process_state.hpp"

#include <map>

namespace trackbed::engine {
namespace {
std::map<std::string, std::function<void()>>& resets() {
    static std::map<std::string, std::function<void()>> r;
    return r;
}
}  // namespace

void register_process_state(const std::string& name, std::function<void()> reset) {
    resets()[name] = std::move(reset);
}

void reset_process_state() {
    for (auto& [name, reset] : resets()) reset();
}

}  // namespace trackbed::engine
