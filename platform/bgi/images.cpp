// Stored images: 16-bit little-endian width - 1 and height - 1, then each row from the top
// as planes 3, 2, 1, 0 of (width + 7) / 8 bytes each, bit 7 of a byte the leftmost pixel and
// the bits past the right edge 0; bit k of a pixel's colour comes from plane k.
#include <algorithm>

#include "platform/bgi/canvas.h"

namespace pc::bgi {

namespace {

constexpr int kPlanes = 4;
constexpr unsigned kHeaderBytes = 4;
// What a stored image reserves beyond its header and rows.
constexpr unsigned kSizeSlack = 2;
constexpr unsigned kMaxImageSize = 0xFFFF;

int row_bytes(int width) {
    return (width + 7) / 8;
}

uint16_t read_word(std::span<const uint8_t> data, size_t at) {
    return static_cast<uint16_t>(data[at] | data[at + 1] << 8);
}

}  // namespace

// A reversed region has no image: 0, as for one that is too large.
unsigned image_size(int left, int top, int right, int bottom) {
    if (left > right || top > bottom) return 0;
    const int64_t width = int64_t{right} - left + 1;
    const int64_t height = int64_t{bottom} - top + 1;
    const int64_t size = kHeaderBytes + kSizeSlack + height * kPlanes * ((width + 7) / 8);
    return size > kMaxImageSize ? 0 : static_cast<unsigned>(size);
}

int Canvas::get_image(int left, int top, int right, int bottom, std::span<uint8_t> image) const {
    const unsigned size = image_size(left, top, right, bottom);
    if (size == 0 || image.size() < size) return kError;
    const int width = right - left + 1, height = bottom - top + 1;
    const int stride = row_bytes(width);
    std::fill(image.begin(), image.begin() + size, 0);
    image[0] = static_cast<uint8_t>(width - 1);
    image[1] = static_cast<uint8_t>((width - 1) >> 8);
    image[2] = static_cast<uint8_t>(height - 1);
    image[3] = static_cast<uint8_t>((height - 1) >> 8);
    const int x0 = viewport_.left + left, y0 = viewport_.top + top;
    const Rect screen;
    for (int row = 0; row < height; ++row) {
        uint8_t* out = image.data() + kHeaderBytes + size_t(row) * kPlanes * stride;
        for (int col = 0; col < width; ++col) {
            const int x = x0 + col, y = y0 + row;
            if (!screen.contains(x, y)) continue;  // off the screen reads as colour 0
            const uint8_t colour = page_[y * kGraphicsWidth + x];
            const uint8_t bit = 0x80 >> (col & 7);
            for (int plane = 0; plane < kPlanes; ++plane) {
                if (colour & (1 << plane)) out[(kPlanes - 1 - plane) * stride + col / 8] |= bit;
            }
        }
    }
    return kOk;
}

// Nothing is drawn when the image would pass the left, top or right edge of the screen;
// rows below its bottom edge are cut off. The viewport does not clip images.
int Canvas::put_image(int x, int y, std::span<const uint8_t> image, int mode) {
    if (mode < kPutCopy || mode > kPutNot || image.size() < kHeaderBytes) return kError;
    const int width = read_word(image, 0) + 1, height = read_word(image, 2) + 1;
    const int stride = row_bytes(width);
    if (image.size() < kHeaderBytes + size_t(height) * kPlanes * stride) return kError;
    const int x0 = viewport_.left + x, y0 = viewport_.top + y;
    if (x0 < 0 || y0 < 0 || x0 + width - 1 > kMaxX) return kOk;
    const int rows = std::min(height, kMaxY + 1 - y0);
    for (int row = 0; row < rows; ++row) {
        const uint8_t* in = image.data() + kHeaderBytes + size_t(row) * kPlanes * stride;
        uint8_t* out = &at(x0, y0 + row);
        for (int col = 0; col < width; ++col) {
            const uint8_t bit = 0x80 >> (col & 7);
            uint8_t colour = 0;
            for (int plane = 0; plane < kPlanes; ++plane) {
                if (in[(kPlanes - 1 - plane) * stride + col / 8] & bit) colour |= 1 << plane;
            }
            switch (mode) {
                case kPutCopy:
                    out[col] = colour;
                    break;
                case kPutXor:
                    out[col] ^= colour;
                    break;
                case kPutOr:
                    out[col] |= colour;
                    break;
                case kPutAnd:
                    out[col] &= colour;
                    break;
                case kPutNot:
                    out[col] = ~colour & kMaxColour;
                    break;
            }
        }
    }
    return kOk;
}

}  // namespace pc::bgi
