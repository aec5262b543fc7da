// PNG chunks and a zlib stream of stored deflate blocks. Stored blocks make a screenshot about as big as
// its pixels (2.7 MB at 1280x720), which is a fair price for needing no compression library.
#include "engine/frontend/window/png.hpp"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

namespace trackbed::engine::frontend::window {
namespace {

// Encodes an image as PNG bytes, writes them to disk, and decodes such bytes back into pixels. On
// the way out, encode_png puts a filter byte before each row, wraps the rows in a zlib stream and
// frames that as IDAT between IHDR and IEND; write_png checks the image first, because the encoder
// does not. decode_png runs the path backwards, testing signature, CRCs, zlib header, block
// lengths and Adler-32 before it undoes the row filters. It reads five row filters, though the
// encoder writes only filter 0. Both directions share the checksum routines, and only the constant
// CRC table outlives a call.
constexpr std::array<std::uint8_t, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// A stored block gives its length in 16 bits, so longer data has to be split.
constexpr std::size_t kMaxStoredBlock = 65535;

// Built once, on the first call. Each entry is the CRC effect of one byte, found by eight shifts
// with the reflected polynomial: entry 128 shifts down to 1 in seven steps, and the eighth makes
// it 0xedb88320.
const std::array<std::uint32_t, 256>& crc_table() {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    return table;
}

// Most significant byte first, as PNG stores its integers and zlib its Adler-32. The block lengths
// inside deflate go the other way round.
void put_u32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v >> 24));
    out.push_back(static_cast<std::uint8_t>(v >> 16));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
    out.push_back(static_cast<std::uint8_t>(v));
}

std::uint32_t get_u32(const std::uint8_t* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

// The length counts the data alone, while the CRC covers type and data; start is therefore taken
// after the length is written. An empty chunk such as IEND comes to 12 bytes.
void put_chunk(std::vector<std::uint8_t>& out, const char type[4], const std::vector<std::uint8_t>& data) {
    put_u32(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    put_u32(out, crc32(out.data() + start, out.size() - start));
}

std::optional<Image> fail(std::string* why, const std::string& reason) {
    if (why) *why = reason;
    return std::nullopt;
}

// Picks whichever of left (a), above (b) and above-left (c) lies nearest to a + b - c. With 50, 60
// and 52 the estimate is 58, the distances are 8, 2 and 6, and the result is 60. Ties go to a,
// then b; another order would decode some rows wrongly.
int paeth(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return a;
    return pb <= pc ? b : c;
}

}  // namespace

// The XOR on entry undoes the one on exit, so passing an earlier result as crc continues that
// checksum over further bytes.
std::uint32_t crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc) {
    const auto& t = crc_table();
    std::uint32_t c = crc ^ 0xffffffffu;
    for (std::size_t i = 0; i < size; ++i) c = t[(c ^ data[i]) & 0xff] ^ (c >> 8);
    return c ^ 0xffffffffu;
}

// The low half sums the bytes and the high half sums the running low sums. Starting from 1, the
// single byte 97 makes both halves 98, giving 0x00620062.
std::uint32_t adler32(const std::uint8_t* data, std::size_t size, std::uint32_t adler) {
    std::uint32_t a = adler & 0xffff, b = adler >> 16;
    // 5552 is the largest run whose sums cannot overflow 32 bits before the modulo.
    while (size > 0) {
        const std::size_t run = size < 5552 ? size : 5552;
        for (std::size_t i = 0; i < run; ++i) {
            a += data[i];
            b += a;
        }
        a %= 65521;
        b %= 65521;
        data += run;
        size -= run;
    }
    return (b << 16) | a;
}

// Expects positive dimensions and exactly width * height * channels bytes of pixels; the rows are
// copied without a bounds check.
std::vector<std::uint8_t> encode_png(const Image& image) {
    const std::size_t row = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.channels);
    // Filter type 0 (none) in front of every row.
    std::vector<std::uint8_t> raw;
    raw.reserve((row + 1) * static_cast<std::size_t>(image.height));
    for (int y = 0; y < image.height; ++y) {
        raw.push_back(0);
        const auto* src = image.pixels.data() + row * static_cast<std::size_t>(y);
        raw.insert(raw.end(), src, src + row);
    }

    std::vector<std::uint8_t> z;
    // Five header bytes per block, plus room for one more block, the zlib header and the checksum.
    // A 1280x720 RGB image has 2,765,520 raw bytes, so 43 blocks: 221 bytes are added and 226
    // reserved.
    z.reserve(raw.size() + raw.size() / kMaxStoredBlock * 5 + 16);
    z.push_back(0x78);  // deflate, 32 KiB window
    z.push_back(0x01);  // no preset dictionary, check bits make 0x7801 a multiple of 31
    std::size_t pos = 0;
    // The body runs at least once, so that even empty data would end in a block marked as last.
    do {
        const std::size_t len = std::min(kMaxStoredBlock, raw.size() - pos);
        const bool last = pos + len == raw.size();
        z.push_back(last ? 1 : 0);  // BFINAL, BTYPE 00 (stored), padded to the byte
        // Length, then its complement, both low byte first. A final block of 13050 bytes (0x32FA)
        // gives FA 32 05 CD.
        z.push_back(static_cast<std::uint8_t>(len));
        z.push_back(static_cast<std::uint8_t>(len >> 8));
        z.push_back(static_cast<std::uint8_t>(~len));
        z.push_back(static_cast<std::uint8_t>(~len >> 8));
        z.insert(z.end(), raw.begin() + static_cast<std::ptrdiff_t>(pos),
                 raw.begin() + static_cast<std::ptrdiff_t>(pos + len));
        pos += len;
    } while (pos < raw.size());
    // The checksum covers the raw rows with their filter bytes, not the block headers.
    put_u32(z, adler32(raw.data(), raw.size()));

    std::vector<std::uint8_t> out(kSignature.begin(), kSignature.end());
    std::vector<std::uint8_t> ihdr;
    put_u32(ihdr, static_cast<std::uint32_t>(image.width));
    put_u32(ihdr, static_cast<std::uint32_t>(image.height));
    ihdr.push_back(8);                            // bit depth
    ihdr.push_back(image.channels == 4 ? 6 : 2);  // colour type: RGBA or RGB
    ihdr.push_back(0);                            // deflate
    ihdr.push_back(0);                            // adaptive filtering
    ihdr.push_back(0);                            // no interlace
    put_chunk(out, "IHDR", ihdr);
    put_chunk(out, "IDAT", z);
    put_chunk(out, "IEND", {});
    return out;
}

bool write_png(const std::filesystem::path& path, const Image& image, std::string* why) {
    auto say = [&](const std::string& reason) {
        if (why) *why = "cannot write screenshot '" + path.string() + "': " + reason;
        return false;
    };
    // This test is what keeps encode_png's row copies inside the pixel buffer.
    if (image.width < 1 || image.height < 1 || (image.channels != 3 && image.channels != 4) ||
        image.pixels.size() != static_cast<std::size_t>(image.width) *
                                   static_cast<std::size_t>(image.height) *
                                   static_cast<std::size_t>(image.channels))
        return say("the image is empty or its pixel buffer does not match its size");
    const std::vector<std::uint8_t> bytes = encode_png(image);
    // Opening empties a file already at this path, so the old one is lost even if the write then
    // fails.
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return say(std::strerror(errno));
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // Saved at once, because fclose can change errno.
    const int write_errno = errno;
    // Buffered bytes may reach the disk only here, so a full disk can show up as a failed close
    // after a successful fwrite.
    const bool closed = std::fclose(f) == 0;
    if (!written || !closed) {
        std::error_code ignored;
        std::filesystem::remove(path, ignored);  // a truncated PNG would pass for a screenshot
        return say(std::strerror(written ? errno : write_errno));
    }
    return true;
}

std::optional<Image> decode_png(const std::vector<std::uint8_t>& bytes, std::string* why) {
    if (bytes.size() < kSignature.size() || !std::equal(kSignature.begin(), kSignature.end(), bytes.begin()))
        return fail(why, "not a PNG file (bad signature)");
    Image img;
    int colour_type = -1;
    std::vector<std::uint8_t> z;
    bool ended = false;
    for (std::size_t p = kSignature.size(); !ended;) {
        // The smallest chunk takes 12 bytes: length, type and CRC. Passing this test also keeps
        // the subtraction in the next one from wrapping below zero.
        if (p + 12 > bytes.size()) return fail(why, "truncated chunk");
        const std::uint32_t len = get_u32(&bytes[p]);
        if (len > bytes.size() - p - 12) return fail(why, "chunk length runs past the end of the file");
        const std::string type(reinterpret_cast<const char*>(&bytes[p + 4]), 4);
        const std::uint8_t* data = &bytes[p + 8];
        if (crc32(&bytes[p + 4], len + 4) != get_u32(data + len))
            return fail(why, "bad CRC in chunk " + type);
        if (type == "IHDR") {
            if (len != 13) return fail(why, "IHDR has the wrong length");
            img.width = static_cast<int>(get_u32(data));
            img.height = static_cast<int>(get_u32(data + 4));
            colour_type = data[9];
            if (data[8] != 8 || (colour_type != 2 && colour_type != 6) || data[12] != 0)
                return fail(why, "only 8-bit RGB/RGBA without interlace is supported");
            // A size of 2^31 or more turns negative in the cast to int and is caught by the lower
            // bound.
            if (img.width < 1 || img.height < 1 || img.width > 1 << 15 || img.height > 1 << 15)
                return fail(why, "image size out of range");
            img.channels = colour_type == 6 ? 4 : 3;
        } else if (type == "IDAT") {
            // The zlib stream may be split across IDAT chunks at any byte, so the pieces are
            // joined before parsing. Chunks of unknown type are skipped once their CRC has passed.
            z.insert(z.end(), data, data + len);
        } else if (type == "IEND") {
            ended = true;
        }
        p += 12 + len;
    }
    if (colour_type < 0) return fail(why, "no IHDR chunk");
    // Six bytes are the two of the header and the four of the checksum; the low four bits, 8, name
    // deflate.
    if (z.size() < 6 || (z[0] & 0x0f) != 8 || ((z[0] << 8) | z[1]) % 31 != 0)
        return fail(why, "bad zlib header");

    std::vector<std::uint8_t> raw;
    std::size_t pos = 2;
    for (bool last = false; !last;) {
        if (pos + 5 > z.size()) return fail(why, "truncated deflate block");
        // Each stored block header starts on a byte boundary in what encode_png writes.
        const std::uint8_t head = z[pos];
        last = head & 1;
        if (((head >> 1) & 3) != 0) return fail(why, "compressed deflate blocks are not supported");
        const std::size_t len = z[pos + 1] | (z[pos + 2] << 8);
        const std::size_t nlen = z[pos + 3] | (z[pos + 4] << 8);
        if ((len ^ 0xffff) != nlen) return fail(why, "stored block length check failed");
        pos += 5;
        if (pos + len > z.size()) return fail(why, "stored block runs past the data");
        raw.insert(raw.end(), z.begin() + static_cast<std::ptrdiff_t>(pos),
                   z.begin() + static_cast<std::ptrdiff_t>(pos + len));
        pos += len;
    }
    if (pos + 4 > z.size() || get_u32(&z[pos]) != adler32(raw.data(), raw.size()))
        return fail(why, "bad Adler-32 checksum");

    const std::size_t bpp = static_cast<std::size_t>(img.channels);
    const std::size_t row = static_cast<std::size_t>(img.width) * bpp;
    // With this size confirmed, the row loop below can index raw without further checks.
    if (raw.size() != (row + 1) * static_cast<std::size_t>(img.height))
        return fail(why, "pixel data has the wrong size");
    img.pixels.resize(row * static_cast<std::size_t>(img.height));
    for (std::size_t y = 0; y < static_cast<std::size_t>(img.height); ++y) {
        const std::uint8_t filter = raw[y * (row + 1)];
        const std::uint8_t* in = &raw[y * (row + 1) + 1];
        std::uint8_t* out = &img.pixels[y * row];
        // The first row has nothing above it, so b and c count as 0 there, as a and c do for the
        // first pixel of a row.
        const std::uint8_t* up = y ? out - row : nullptr;
        for (std::size_t x = 0; x < row; ++x) {
            // Predictions read from out, the bytes already restored, so rows must go top to bottom
            // and bytes left to right. Stepping back bpp bytes reaches the same channel of the
            // pixel before.
            const int a = x >= bpp ? out[x - bpp] : 0;
            const int b = up ? up[x] : 0;
            const int c = up && x >= bpp ? up[x - bpp] : 0;
            int pred = 0;
            switch (filter) {
                case 0:
                    pred = 0;
                    break;
                case 1:
                    pred = a;
                    break;
                case 2:
                    pred = b;
                    break;
                case 3:
                    // The sum is taken in int, so 255 + 255 averages to 255 instead of wrapping
                    // first.
                    pred = (a + b) / 2;
                    break;
                case 4:
                    pred = paeth(a, b, c);
                    break;
                default:
                    return fail(why, "unknown row filter " + std::to_string(filter));
            }
            // The sum wraps modulo 256, as the filters require: 250 with a prediction of 10 gives
            // 4.
            out[x] = static_cast<std::uint8_t>(in[x] + pred);
        }
    }
    return img;
}

}  // namespace trackbed::engine::frontend::window
