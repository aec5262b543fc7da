// Screenshots: the PNG writer's checksums, a round trip through the reader at sizes that need several
// stored blocks, the reader's refusal of damaged files, and the write errors a player would see.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/frontend/window/png.hpp"

namespace trackbed::engine::frontend::window {
namespace {

Image gradient(int w, int h, int channels) {
    Image img{w, h, channels, {}};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < channels; ++c)
                img.pixels.push_back(static_cast<std::uint8_t>(x * 7 + y * 13 + c * 61));
    return img;
}

TEST(Png, ChecksumsMatchTheirStandardCheckValues) {
    const std::string nine = "123456789";
    EXPECT_EQ(crc32(reinterpret_cast<const std::uint8_t*>(nine.data()), nine.size()), 0xCBF43926u);
    const std::string wiki = "Wikipedia";
    EXPECT_EQ(adler32(reinterpret_cast<const std::uint8_t*>(wiki.data()), wiki.size()), 0x11E60398u);
    // Adler-32 reduces in runs; a long input must still match the value of one straight pass.
    std::vector<std::uint8_t> ff(100000, 0xff);
    std::uint32_t a = 1, b = 0;
    for (std::uint8_t v : ff) {
        a = (a + v) % 65521;
        b = (b + a) % 65521;
    }
    EXPECT_EQ(adler32(ff.data(), ff.size()), (b << 16) | a);
}

TEST(Png, RoundTripKeepsEveryPixel) {
    struct Case {
        int w, h, channels;
    };
    // 1x1; an odd width; 1280x720 RGB spans dozens of 64 KiB stored blocks; RGBA keeps alpha.
    for (const Case c : {Case{1, 1, 3}, Case{3, 2, 3}, Case{1280, 720, 3}, Case{257, 255, 4}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + "x" + std::to_string(c.channels));
        const Image img = gradient(c.w, c.h, c.channels);
        std::string why;
        const auto back = decode_png(encode_png(img), &why);
        ASSERT_TRUE(back) << why;
        EXPECT_EQ(back->width, c.w);
        EXPECT_EQ(back->height, c.h);
        EXPECT_EQ(back->channels, c.channels);
        EXPECT_EQ(back->pixels, img.pixels);
    }
}

TEST(Png, DamagedFilesAreRefusedWithTheReason) {
    const std::vector<std::uint8_t> good = encode_png(gradient(20, 10, 3));
    struct Case {
        const char* name;
        std::size_t offset;  // byte to flip; SIZE_MAX: cut the file short instead
        const char* reason;
    };
    const Case cases[] = {
        {"signature", 1, "signature"},
        {"IHDR data", 8 + 8 + 2, "bad CRC in chunk IHDR"},
        {"pixel data", good.size() - 40, "bad CRC in chunk IDAT"},
        {"truncated", SIZE_MAX, "runs past the end"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint8_t> bad = good;
        if (c.offset == SIZE_MAX)
            bad.resize(bad.size() - 30);
        else
            bad[c.offset] ^= 0x5a;
        std::string why;
        EXPECT_FALSE(decode_png(bad, &why));
        EXPECT_NE(why.find(c.reason), std::string::npos) << why;
    }
}

TEST(Png, WriteNamesThePathWhenItCannotWrite) {
    const auto dir = std::filesystem::temp_directory_path() / ("png_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const Image img = gradient(4, 4, 3);
    std::string why;
    EXPECT_TRUE(write_png(dir / "ok.png", img, &why)) << why;
    EXPECT_EQ(std::filesystem::file_size(dir / "ok.png"), encode_png(img).size());

    const auto missing = dir / "no-such-folder" / "x.png";
    EXPECT_FALSE(write_png(missing, img, &why));
    EXPECT_NE(why.find(missing.string()), std::string::npos) << why;
    EXPECT_NE(why.find("No such file"), std::string::npos) << why;

    Image broken = img;
    broken.pixels.pop_back();  // a buffer that does not match the size must not be written half
    EXPECT_FALSE(write_png(dir / "broken.png", broken, &why));
    EXPECT_FALSE(std::filesystem::exists(dir / "broken.png"));
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace trackbed::engine::frontend::window
