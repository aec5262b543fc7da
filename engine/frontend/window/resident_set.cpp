#include "engine/frontend/window/resident_set.hpp"

#include <charconv>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include <malloc.h>
#include <sys/mman.h>

namespace trackbed::engine::frontend::window {
namespace {

// The compiler under Mesa's software renderers (llvmpipe): run only while a shader variant is built.
constexpr std::string_view kCompilerLibraries[] = {"libLLVM"};

std::string_view next_field(std::string_view& line) {
    while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
    const std::size_t end = line.find(' ');
    const std::string_view field = line.substr(0, end);
    line.remove_prefix(end == std::string_view::npos ? line.size() : end);
    return field;
}

bool parse_hex(std::string_view s, std::size_t& out) {
    const auto r = std::from_chars(s.data(), s.data() + s.size(), out, 16);
    return r.ec == std::errc{} && r.ptr == s.data() + s.size();
}

long resident_kib() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    return 0;
}

}  // namespace

std::vector<CodeRange> library_code_ranges(std::string_view maps, const std::vector<std::string_view>& libraries) {
    std::vector<CodeRange> out;
    while (!maps.empty()) {
        const std::size_t eol = maps.find('\n');
        std::string_view line = maps.substr(0, eol);
        maps.remove_prefix(eol == std::string_view::npos ? maps.size() : eol + 1);
        // address perms offset dev inode path
        const std::string_view range = next_field(line), perms = next_field(line);
        next_field(line);
        next_field(line);
        next_field(line);
        while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
        const std::string_view path = line;
        if (perms != "r-xp" || path.empty() || path.front() != '/') continue;
        const std::string_view name = path.substr(path.rfind('/') + 1);
        bool wanted = false;
        for (std::string_view lib : libraries) wanted = wanted || name.substr(0, lib.size()) == lib;
        const std::size_t dash = range.find('-');
        CodeRange r;
        if (!wanted || dash == std::string_view::npos || !parse_hex(range.substr(0, dash), r.begin) ||
            !parse_hex(range.substr(dash + 1), r.end) || r.end <= r.begin)
            continue;
        out.push_back(r);
    }
    return out;
}

long give_back_idle_memory() {
    const long before = resident_kib();
    malloc_trim(0);
    std::ifstream file("/proc/self/maps");
    const std::string maps((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const std::vector<std::string_view> libraries(std::begin(kCompilerLibraries), std::end(kCompilerLibraries));
    // Private, unwritten code of a file: dropping its pages loses nothing, the next call into it faults
    // them in again from the file's cached pages.
    for (const CodeRange& r : library_code_ranges(maps, libraries))
        madvise(reinterpret_cast<void*>(r.begin), r.end - r.begin, MADV_DONTNEED);
    const long after = resident_kib();
    return before > 0 && after > 0 ? before - after : 0;
}

}  // namespace trackbed::engine::frontend::window
