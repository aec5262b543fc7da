// What the window gives back to the system once a scene is up. The software GL driver compiles each
// shader variant with a compiler library of some hundred megabytes whose code pages, once run, stay in
// the process's resident set although a scene's drawing runs none of them; the C library keeps what a
// scene's loading and first frames freed. Both are handed back when a scene has been drawn for a while:
// the compiler's code is read again from the system's page cache when the driver next compiles (a
// shape first seen in a new state), freed memory is taken again when it is needed.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace trackbed::engine::frontend::window {

struct CodeRange {
    std::size_t begin = 0, end = 0;
    bool operator==(const CodeRange&) const = default;
};

// The executable, never-written mappings of the named libraries in /proc/self/maps text: lines whose
// permissions are r-xp and whose file's name starts with one of `libraries` (e.g. "libLLVM"). Writable
// or read-only data mappings are never listed (their pages may hold the process's own changes).
std::vector<CodeRange> library_code_ranges(std::string_view maps, const std::vector<std::string_view>& libraries);

// Returns the C library's free memory to the system and drops the software renderer's compiler code
// from the resident set. Returns the kilobytes the resident set shrank by (0 where it cannot tell;
// below 0 when code run meanwhile came back faster than anything went).
long give_back_idle_memory();

}  // namespace trackbed::engine::frontend::window
