#include <gtest/gtest.h>
#include <png.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/machine/render.h"
#include "tests/support/files.h"

namespace pc {
namespace {

namespace fs = std::filesystem;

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
    EXPECT_FALSE(fs::exists(dir_ / "a.png.tmp"));
}

TEST_F(Png, FailuresReportFalseAndLeaveNothing) {
    Frame torn = test_frame();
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
    EXPECT_EQ(test_support::read_file(p).substr(1, 3), "PNG");
}

}  // namespace
}  // namespace pc
