// Fuzz target: arbitrary bytes as the preference store's file. Opening must either read it or move it
// aside and start afresh (never throw for its content, never crash), and the store must then take a write
// and give it back after reopening.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/log.hpp"
#include "engine/prefs/store.hpp"

namespace fs = std::filesystem;
using trackbed::engine::prefs::Store;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fs::path dir = [] {
        trackbed::engine::Log::set_echo(false);
        // Every store write is flushed to the disk; in memory (/dev/shm) that costs nothing.
        std::error_code ec;
        const fs::path base =
            fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
        std::string pattern = (base / "trackbed-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) abort();
        return fs::path(pattern);
    }();
    for (const auto& e : fs::directory_iterator(dir)) fs::remove_all(e.path());
    {
        std::ofstream out(Store::file_in(dir), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    {
        auto store = Store::open(dir);  // a runtime_error here (not an I/O problem) is a fault
        store->entries();
        store->to_json();
        store->set_int("fuzz", 7);
        if (!store->is_persisted("fuzz")) abort();
    }
    if (Store::open(dir)->get_int("fuzz") != 7) abort();
    trackbed::engine::Log::clear();
    return 0;
}
