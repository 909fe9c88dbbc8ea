/*
 * Finds a font in a ROM image by content, not by address: each byte offset where a whole table
 * would fit is tested against a few glyphs whose bytes are known. The file is first read whole
 * into memory, then the reference glyphs for the requested height are picked, and the scan copies
 * out the matching table. Failures return false with a message, and the caller's font is written
 * only after the scan succeeds.
 */
#include "rom_fonts.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/machine/quoted_name.h"

namespace vgarom {
namespace {

constexpr uint8_t kBlank = 0x00;
constexpr uint8_t kFace = 0x01;          // ☺
constexpr uint8_t kInverseFace = 0x02;   // ☻
constexpr uint8_t kFullBlock = 0xDB;     // █
constexpr uint8_t kVerticalLine = 0xB3;  // │
constexpr uint8_t kFullRow = 0xFF;
constexpr uint8_t kLineRow = 0x18;
constexpr int kMaxHeight = 16;

// The two faces as every VGA draws them, for each glyph height.
struct Faces {
    int height;
    // Only the first `height` bytes count; the rest stay zero and are not compared.
    uint8_t face[kMaxHeight];
    uint8_t inverse[kMaxHeight];
};

constexpr Faces kFaces[] = {
    {8,
     {0x7E, 0x81, 0xA5, 0x81, 0xBD, 0x99, 0x81, 0x7E},
     {0x7E, 0xFF, 0xDB, 0xFF, 0xC3, 0xE7, 0xFF, 0x7E}},
    {14,
     {0x00, 0x00, 0x7E, 0x81, 0xA5, 0x81, 0x81, 0xBD, 0x99, 0x81, 0x7E, 0x00, 0x00, 0x00},
     {0x00, 0x00, 0x7E, 0xFF, 0xDB, 0xFF, 0xFF, 0xC3, 0xE7, 0xFF, 0x7E, 0x00, 0x00, 0x00}},
    {16,
     {0x00, 0x00, 0x7E, 0x81, 0xA5, 0x81, 0x81, 0xBD, 0x99, 0x81, 0x81, 0x7E, 0x00, 0x00, 0x00,
      0x00},
     {0x00, 0x00, 0x7E, 0xFF, 0xDB, 0xFF, 0xFF, 0xC3, 0xE7, 0xFF, 0xFF, 0x7E, 0x00, 0x00, 0x00,
      0x00}},
};

const Faces* faces_of(int height) {
    for (const Faces& f : kFaces)
        if (f.height == height) return &f;
    return nullptr;
}

bool all_rows(const uint8_t* glyph, int height, uint8_t row) {
    return std::all_of(glyph, glyph + height, [row](uint8_t r) { return r == row; });
}

// Whether a table of `faces.height`-row glyphs starts at `table`.
bool holds_table(const uint8_t* table, const Faces& faces) {
    const int h = faces.height;
    // Glyph c starts c * h bytes in, so with 16 rows the full block 0xDB is at 219 * 16 = 3504.
    // The caller must ensure a whole table fits.
    auto glyph = [&](uint8_t c) { return table + static_cast<size_t>(c) * h; };
    return std::memcmp(glyph(kFace), faces.face, h) == 0 &&
           std::memcmp(glyph(kInverseFace), faces.inverse, h) == 0 &&
           all_rows(glyph(kBlank), h, 0) && all_rows(glyph(kFullBlock), h, kFullRow) &&
           all_rows(glyph(kVerticalLine), h, kLineRow);
}

}  // namespace

bool read_image(const std::string& path, std::vector<uint8_t>& image, std::string& error) {
    std::unique_ptr<FILE, int (*)(FILE*)> in(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!in) {
        error = "cannot open " + pc::quoted_name(path);
        return false;
    }
    // Asking for one byte past the limit exposes an oversized file without reading all of it. The
    // second resize trims the buffer to the bytes read.
    image.resize(kMaxImageBytes + 1);
    image.resize(std::fread(image.data(), 1, image.size(), in.get()));
    // A short count can mean end of file or a failure; only ferror tells them apart.
    if (std::ferror(in.get())) {
        error = "cannot read " + pc::quoted_name(path);
        return false;
    }
    if (image.size() > kMaxImageBytes) {
        error = pc::quoted_name(path) + ": larger than a VGA BIOS image";
        return false;
    }
    return true;
}

bool find_font(const std::vector<uint8_t>& image, int height, RomFont& font, std::string& error) {
    const Faces* faces = faces_of(height);
    if (!faces) {
        error = "no VGA font is " + std::to_string(height) + " rows high";
        return false;
    }
    const size_t bytes = static_cast<size_t>(kGlyphs) * height;
    const std::string name = "8x" + std::to_string(height);
    const uint8_t* found = nullptr;
    // For 8 rows a table is 2048 bytes, so the last offset tried in a 32768-byte image is 30720. A
    // shorter image than one table skips the loop.
    for (size_t at = 0; at + bytes <= image.size(); ++at) {
        const uint8_t* table = image.data() + at;
        if (!holds_table(table, *faces)) continue;
        // Identical copies are accepted. Comparing with the latest match is enough, because it
        // equals all earlier ones.
        if (found && std::memcmp(found, table, bytes) != 0) {
            error = "two different " + name + " font tables";
            return false;
        }
        found = table;
    }
    if (!found) {
        error = "no " + name +
                " font table (its blank, faces, full block and line glyphs "
                "were not found)";
        return false;
    }
    font.height = height;
    // `found` points into the image, so the rows are copied to outlive it.
    font.rows.assign(found, found + bytes);
    return true;
}

bool read_rom_font(const std::string& path, int height, RomFont& font, std::string& error) {
    std::vector<uint8_t> image;
    if (!read_image(path, image, error)) return false;
    if (!find_font(image, height, font, error)) {
        // read_image already names the file in its messages, so the path is added only here.
        error = path + ": " + error;
        return false;
    }
    return true;
}

}  // namespace vgarom
