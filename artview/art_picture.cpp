/*
 * Sets the parts of a picture that its loaders share: cells, palette, font and the reason for a
 * failure. PIC_Clear belongs before the others, since each of them sets its own fields and leaves
 * the rest as they were.
 */
#include "artview/art_picture.h"

#include <cstdarg>
#include <cstdio>

#include "artview/viewers.h"

namespace artview {

namespace {

constexpr int kCellBytes = 2;
constexpr int kStandardDots = 9;
constexpr uint8_t kDacBits = 0x3F;

}  // namespace

void PIC_Clear(ARTPICTURE_T* p) {
    p->cells.clear();
    p->columns = p->lines = p->drawn = 0;
    p->ice = 0;
    p->dots = kStandardDots;
    p->font.height = p->font.glyphs = 0;
    p->font.bits.clear();
    p->palette = 0;
    for (ARTCOLOUR_T& c : p->colours) c = ARTCOLOUR_T{0, 0, 0};
    p->rgb.clear();
    p->why[0] = '\0';
}

int PIC_Cells(ARTPICTURE_T* p, int columns, long long lines) {
    // A block of exactly kMaxPictureBytes still passes. Zero columns or lines pass too and give an
    // empty block.
    if (columns > 0 && lines > 0 &&
        static_cast<long long>(columns) * lines * kCellBytes > kMaxPictureBytes)
        return PIC_Why(p, kLoadTooLarge,
                       "a picture of %d x %lld cells is larger than the viewer holds", columns,
                       lines);
    p->columns = columns;
    p->lines = static_cast<int>(lines);
    p->cells.assign(static_cast<size_t>(columns) * static_cast<size_t>(lines), WORD_U{});
    return kLoadOk;
}

void PIC_Palette(ARTPICTURE_T* p, const uint8_t* rgb) {
    p->palette = 1;
    // Three bytes a colour; a byte of 0xEA is kept as 0x2A.
    for (int c = 0; c < kPaletteColours; ++c, rgb += 3)
        p->colours[c] = ARTCOLOUR_T{static_cast<uint8_t>(rgb[0] & kDacBits),
                                    static_cast<uint8_t>(rgb[1] & kDacBits),
                                    static_cast<uint8_t>(rgb[2] & kDacBits)};
}

void PIC_Font(ARTPICTURE_T* p, int height, int glyphs, const uint8_t* bits) {
    p->font.height = height;
    p->font.glyphs = glyphs;
    // The bits are copied, so the caller's bytes need not outlive the call; 256 glyphs of 16 lines
    // take 4096.
    p->font.bits.assign(bits, bits + static_cast<size_t>(glyphs) * height);
}

int PIC_Why(ARTPICTURE_T* p, int result, const char* format, ...) {
    va_list args;
    va_start(args, format);
    // A text longer than `why` is cut to fit, with its terminator.
    std::vsnprintf(p->why, sizeof p->why, format, args);
    va_end(args);
    return result;
}

}  // namespace artview
