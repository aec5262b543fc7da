// Fuzz target: the player's settings.json in the data folder, read over the shipped settings. A
// SettingsError is the expected answer to bad input; anything else escaping is a fault.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/platform/settings.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::filesystem::path dir = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "trackbed-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) abort();
        return std::filesystem::path(pattern);
    }();
    {
        std::ofstream out(dir / "settings.json", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    try {
        trackbed::engine::platform::Settings::load(TRACKBED_CONTENT_DIR, dir);
    } catch (const trackbed::engine::platform::SettingsError&) {
    }
    return 0;
}
