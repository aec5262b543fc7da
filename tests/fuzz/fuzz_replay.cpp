// Fuzz target: a replay script. A parsed script must print back to actions that parse the same; a script
// that does not parse must say why in a message free of control bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <variant>

#include "engine/frontend/replay/replay.hpp"

namespace replay = trackbed::engine::frontend::replay;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    auto parsed = replay::parse_replay(text, "fuzz.replay");
    if (auto* error = std::get_if<replay::ReplayError>(&parsed)) {
        for (const unsigned char ch : error->message)
            if (ch < 0x20 || ch == 0x7f) abort();  // a raw control byte in a message
        return 0;
    }
    std::string again;
    for (const auto& action : std::get<std::vector<replay::Action>>(parsed))
        again += replay::format_action(action) + "\n";
    auto reparsed = replay::parse_replay(again, "again.replay");
    if (!std::holds_alternative<std::vector<replay::Action>>(reparsed))
        abort();  // printed form does not parse
    std::string third;
    for (const auto& action : std::get<std::vector<replay::Action>>(reparsed))
        third += replay::format_action(action) + "\n";
    if (third != again) abort();  // printing is not stable
    return 0;
}
