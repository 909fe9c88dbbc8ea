/*
 * Writes small generated frames to PNG files, in one call or band by band, and checks the files by
 * reading them back with libpng's own reader. Two forms are covered: RGB, and palette pictures
 * that begin with start_indexed. A banded picture goes start, then write_rows until the height is
 * reached, then finish. Each Png test works in its own emptied directory, so the entries left
 * there show whether a failed write cleaned up.
 */
#include "platform/present/png.h"

#include <gtest/gtest.h>
#include <png.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/present/render.h"
#include "tests/support/files.h"

namespace pc {
namespace {

namespace fs = std::filesystem;

// Multiplying by an odd constant wraps modulo 2^32 and keeps the low 24 bits distinct, so all 407
// pixels differ and a shifted or swapped pixel is caught. Pixel 1, for example, is 0x3779B1.
Frame test_frame() {
    Frame f;
    f.width = 37;
    f.height = 11;
    for (int i = 0; i < f.width * f.height; ++i)
        f.pixels.push_back(static_cast<uint32_t>(i * 2654435761u) & 0xFFFFFF);
    return f;
}

class Png : public testing::Test {
   protected:
    void SetUp() override {
        dir_ =
            fs::path(testing::TempDir()) /
            ("png_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an aborted run may have left, since the tests count the directory's entries.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

TEST_F(Png, SameFrameGivesSameBytesAndReadsBack) {
    const Frame f = test_frame();
    ASSERT_TRUE(write_png((dir_ / "a.png").string(), f));
    ASSERT_TRUE(write_png((dir_ / "b.png").string(), f));
    EXPECT_EQ(test_support::read_file(dir_ / "a.png"), test_support::read_file(dir_ / "b.png"));

    // The version must be set before the read begins. After that call `format` describes the file
    // itself, so the alpha check has to come before the assignment that asks for RGB output.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, (dir_ / "a.png").c_str()));
    EXPECT_EQ(image.width, 37u);
    EXPECT_EQ(image.height, 11u);
    EXPECT_EQ(image.format & PNG_FORMAT_FLAG_ALPHA, 0u) << "plain RGB";
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr));
    for (size_t i = 0; i < f.pixels.size(); ++i) {
        const uint32_t got = (rgb[i * 3] << 16) | (rgb[i * 3 + 1] << 8) | rgb[i * 3 + 2];
        ASSERT_EQ(got, f.pixels[i]) << "pixel " << i;
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 2)
        << "the two pictures and no temporary file";
}

TEST_F(Png, FailuresReportFalseAndLeaveNothing) {
    Frame torn = test_frame();
    // One pixel short of width times height, so the writer has to compare the buffer with the
    // dimensions and refuse.
    torn.pixels.pop_back();
    EXPECT_FALSE(write_png((dir_ / "torn.png").string(), torn));
    EXPECT_FALSE(write_png((dir_ / "empty.png").string(), Frame{}));
    EXPECT_FALSE(write_png((dir_ / "no" / "such" / "dir.png").string(), test_frame()));
    EXPECT_TRUE(fs::is_empty(dir_));
}

TEST_F(Png, ReplacesAnOlderFile) {
    const fs::path p = dir_ / "snap.png";
    std::ofstream(p) << "old";
    ASSERT_TRUE(write_png(p.string(), test_frame()));
    // A PNG starts with the byte 0x89 and then the letters PNG, hence the offset of 1; a leftover
    // "old" would give "ld".
    EXPECT_EQ(test_support::read_file(p).substr(1, 3), "PNG");
}

// The sixteen text colours, and a picture of them in a pattern whose width is odd, so the
// last pixel of each row sits alone in the high half of a byte.
const std::vector<uint32_t> kPalette = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

// The index steps by 2 or 3 (0, 2, 4, 7, 9, 11, 14, 0, ...), so neighbours differ and all sixteen
// colours turn up.
Frame palette_frame() {
    Frame f;
    f.width = 37;
    f.height = 11;
    for (int i = 0; i < f.width * f.height; ++i) f.pixels.push_back(kPalette[(i * 7 / 3) % 16]);
    return f;
}

// libpng expands palette and 4-bit pixels to 8-bit RGB here, so one reader serves every form. A
// failed read returns an empty vector, which then fails the caller's comparison.
std::vector<uint32_t> read_rgb(const fs::path& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return {};
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return {};
    std::vector<uint32_t> pixels;
    for (size_t i = 0; i + 2 < rgb.size(); i += 3)
        pixels.push_back(static_cast<uint32_t>(rgb[i] << 16 | rgb[i + 1] << 8 | rgb[i + 2]));
    return pixels;
}

// A frame of `colours` colours, each dot one of them.
Frame many_colour_frame(std::vector<uint32_t>* palette, int colours) {
    Frame f;
    f.width = 31;
    f.height = 13;
    for (int c = 0; c < colours; ++c) palette->push_back(static_cast<uint32_t>(c * 0x010203 + 7));
    // 11 shares no factor with 200, so the 403 pixels go through all 200 colours.
    for (int i = 0; i < f.width * f.height; ++i) f.pixels.push_back((*palette)[i * 11 % colours]);
    return f;
}

TEST_F(Png, WriterTakesBandsOfRowsInEveryForm) {
    std::vector<uint32_t> many;
    const Frame many_colours = many_colour_frame(&many, 200);
    struct Case {
        const char* name;
        const Frame frame;
        const std::vector<uint32_t>* palette;  // null: RGB
        int bit_depth;
    };
    const Case cases[] = {
        {"rgb", palette_frame(), nullptr, 8},
        {"16 colours in 4 bits", palette_frame(), &kPalette, 4},
        {"200 colours in 8 bits", many_colours, &many, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Frame& f = c.frame;
        const fs::path path = dir_ / (std::string(c.name) + ".png");
        PngWriter writer;
        ASSERT_TRUE(c.palette ? writer.start_indexed(path.string(), f.width, f.height, *c.palette)
                              : writer.start(path.string(), f.width, f.height));
        // Bands of 4 rows and what is left.
        for (int top = 0; top < f.height; top += 4) {
            const int rows = std::min(4, f.height - top);
            ASSERT_TRUE(writer.write_rows(&f.pixels[static_cast<size_t>(top) * f.width], rows));
        }
        ASSERT_TRUE(writer.finish());
        EXPECT_EQ(read_rgb(path), f.pixels);
        // 8 bytes of signature, 4 of chunk length, 4 of chunk type, 4 of width and 4 of height
        // come first.
        constexpr size_t kBitDepthAt = 24;  // in the header chunk
        EXPECT_EQ(test_support::read_file(path)[kBitDepthAt], c.bit_depth);
    }
    // The whole-frame writer is the RGB form written in one band.
    ASSERT_TRUE(write_png((dir_ / "whole.png").string(), palette_frame()));
    EXPECT_EQ(test_support::read_file(dir_ / "whole.png"),
              test_support::read_file(dir_ / "rgb.png"));
}

TEST_F(Png, WriterFailuresLeaveNothing) {
    const Frame f = palette_frame();
    struct Case {
        const char* name;
        // True means the bad input may have been accepted so far and finish() must refuse it;
        // false means write_rows has already refused it, or that the picture is to be abandoned
        // without finish().
        bool (*write)(PngWriter&, const Frame&);
    };
    const Case cases[] = {
        {"a colour outside the palette",
         [](PngWriter& w, const Frame& f) {
             std::vector<uint32_t> pixels = f.pixels;
             pixels[f.width + 5] = 0x123456;
             return w.write_rows(pixels.data(), f.height);
         }},
        {"fewer rows than the height",
         [](PngWriter& w, const Frame& f) { return w.write_rows(f.pixels.data(), f.height - 1); }},
        {"more rows than the height",
         [](PngWriter& w, const Frame& f) {
             return w.write_rows(f.pixels.data(), f.height) && w.write_rows(f.pixels.data(), 1);
         }},
        {"abandoned before the end",
         [](PngWriter& w, const Frame& f) { return !w.write_rows(f.pixels.data(), 2); }},
    };
    for (const Case& c : cases) {
        const fs::path path = dir_ / "picture.png";
        {
            // The inner block ends the writer's life before the directory is checked, so an
            // abandoned picture has to be gone once the destructor has run.
            PngWriter writer;
            ASSERT_TRUE(writer.start_indexed(path.string(), f.width, f.height, kPalette));
            if (c.write(writer, f)) {
                EXPECT_FALSE(writer.finish()) << c.name;
            }
        }
        EXPECT_TRUE(fs::is_empty(dir_)) << c.name;
    }
    // A PNG palette holds at most 256 colours.
    PngWriter too_many_colours;
    EXPECT_FALSE(too_many_colours.start_indexed((dir_ / "x.png").string(), 4, 4,
                                                std::vector<uint32_t>(257, 0)));
}

}  // namespace
}  // namespace pc
