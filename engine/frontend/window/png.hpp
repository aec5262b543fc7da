// A small PNG writer and reader for screenshots: 8-bit RGB or RGBA, zlib stream of stored (uncompressed)
// deflate blocks, so it needs no compression library. The reader accepts what the writer makes (and any
// PNG whose zlib stream uses stored blocks only), which is what tests need to read screenshots back.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace trackbed::engine::frontend::window {

struct Image {
    int width = 0;
    int height = 0;
    int channels = 3;  // 3 (RGB) or 4 (RGBA)
    // Rows top to bottom, `width * channels` bytes each.
    std::vector<std::uint8_t> pixels;
};

// CRC-32 (as in PNG chunks) and Adler-32 (as in zlib streams) of a byte range.
std::uint32_t crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc = 0);
std::uint32_t adler32(const std::uint8_t* data, std::size_t size, std::uint32_t adler = 1);

// The PNG file bytes of an image. The image must have width, height >= 1, 3 or 4 channels and
// width * height * channels bytes.
std::vector<std::uint8_t> encode_png(const Image& image);

// Writes the PNG; on failure returns false and sets `why` to a line naming the path and the reason.
bool write_png(const std::filesystem::path& path, const Image& image, std::string* why);

// Decodes PNG bytes written with stored deflate blocks; nullopt (and `why`) for anything else.
std::optional<Image> decode_png(const std::vector<std::uint8_t>& bytes, std::string* why = nullptr);

}  // namespace trackbed::engine::frontend::window
