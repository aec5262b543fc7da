// Small helpers shared by the window's GL drawing: linking a shader program with messages that name
// it, and the byte fingerprint that tells whether what a kept picture was drawn from has changed.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "engine/frontend/window/gl.hpp"

namespace trackbed::engine::frontend::window {

// The window's shaders are written once, for "#version 330 core". In the browser the same text is
// compiled as GLSL ES 3.00: the version line becomes the ES one with the precisions, and
// ES_PROGRAM is defined for the few lines that differ. Elsewhere the text is returned as it is.
std::string shader_for_this_gl(std::string_view source);

// Compiles and links a vertex and a fragment shader; 0, with the stage and the driver's message in
// `why` ("the NAME fragment shader does not compile: ..."), when either fails.
GLuint link_program(const char* vertex, const char* fragment, const char* name, std::string* why);

// Mixes `size` bytes into the fingerprint `h`, 64-bit words at a time (a menu's draw lists are a
// megabyte or so every frame).
inline std::uint64_t fingerprint_bytes(std::uint64_t h, const void* data, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    while (size >= 8) {
        std::uint64_t w;
        std::memcpy(&w, p, 8);
        h = (h ^ w) * 0x9E3779B97F4A7C15ull;
        h ^= h >> 29;
        p += 8;
        size -= 8;
    }
    while (size > 0) {
        h = (h ^ *p++) * 0x100000001B3ull;
        --size;
    }
    return h;
}

inline constexpr std::uint64_t kFingerprintSeed = 0xCBF29CE484222325ull;

}  // namespace trackbed::engine::frontend::window
