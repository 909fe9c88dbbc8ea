/*
 * Loads what a run left on disk into memory for comparison: raw bytes through a stream, and PNGs
 * through libpng's simplified reader, repacked to one integer per pixel. Failures carry no reason.
 */
#include "tests/support/files.h"

#include <png.h>

#include <fstream>
#include <sstream>
#include <vector>

namespace test_support {

std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

bool read_png(const std::filesystem::path& path, pc::Frame* frame) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
    // A row stride of 0 means rows without padding, so pixel i starts at byte 3 * i.
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return false;
    frame->width = static_cast<int>(image.width);
    frame->height = static_cast<int>(image.height);
    frame->pixels.resize(rgb.size() / 3);
    for (size_t i = 0; i < frame->pixels.size(); ++i)
        frame->pixels[i] =
            static_cast<uint32_t>(rgb[3 * i] << 16 | rgb[3 * i + 1] << 8 | rgb[3 * i + 2]);
    return true;
}

}  // namespace test_support
