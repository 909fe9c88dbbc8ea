// The graphics interface with outside data: a stored image of any bytes put at a place
// and in a mode from the input, a region from the input stored and put back, and the
// input's text written in a font, size, direction and justification from the input.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "fuzz_machine.h"
#include "platform/bgi/graphics.h"

namespace bgi = pc::bgi;

namespace {

// Header: put x, y, mode; region left, top, right, bottom; font, direction, size,
// horizontal and vertical justification; viewport clip; then the text length.
constexpr size_t kHeaderBytes = 2 * 7 + 7;

int Signed16(const uint8_t* p) {
    return static_cast<int16_t>(p[0] | p[1] << 8);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::StartMachine();
    bgi::register_driver(bgi::ScreenDriver::kEgaVga);
    for (int font = 1; font <= bgi::kStrokedFonts; ++font) bgi::register_font(font);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < kHeaderBytes) return 0;
    fuzz::StartMachine();
    const uint8_t* h = data;
    data += kHeaderBytes;
    size -= kHeaderBytes;
    bgi::open_graphics(bgi::kEga, bgi::kEga640x350);
    if (h[20] & 1) bgi::set_viewport(100, 50, 500, 300, h[20] & 2);

    const size_t text_length = std::min<size_t>(h[19], size);
    const std::string_view text(reinterpret_cast<const char*>(data), text_length);
    bgi::set_text_style(h[14] % 12, h[15] % 3, h[16] % 12);
    bgi::set_text_justify(h[17] % 4, h[18] % 4);
    bgi::text_at(Signed16(h), Signed16(h + 2), text);
    bgi::text_width(text);
    bgi::text_height(text);

    const std::vector<uint8_t> image(data + text_length, data + size);
    bgi::put_image(Signed16(h), Signed16(h + 2), image, Signed16(h + 4));

    const int left = Signed16(h + 6), top = Signed16(h + 8);
    const int right = Signed16(h + 10), bottom = Signed16(h + 12);
    const unsigned bytes = bgi::image_size(left, top, right, bottom);
    if (bytes > 0) {
        std::vector<uint8_t> stored(bytes);
        bgi::get_image(left, top, right, bottom, stored);
        bgi::put_image(right, bottom, stored, Signed16(h + 4));
    }
    bgi::error_result();
    return 0;
}
