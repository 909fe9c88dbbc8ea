// ripicon: an icon's pixel source to the stored-image file the viewer's icon command
// loads.
//
//   ripicon SOURCE.icon OUTPUT.ICN
//
// The source: lines starting with '#' are comments; the first other line holds the width
// and the height; then one line a row, one character a pixel: a hexadecimal digit is the
// colour, '.' is colour 0. The output: 16-bit little-endian width - 1 and height - 1, then
// each row as planes 3, 2, 1, 0 of (width + 7) / 8 bytes each, bit 7 the leftmost pixel,
// then two zero bytes.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/machine/quoted_name.h"

namespace {

constexpr int kPlanes = 4;
constexpr int kMaxSide = 640;
constexpr int kTrailerBytes = 2;

int fail(const std::string& message) {
    std::fprintf(stderr, "ripicon: %s\n", message.c_str());
    return 1;
}

int pixel_colour(char c) {
    if (c == '.') return 0;
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

void put_word(std::vector<uint8_t>& out, int value) {
    out.push_back(static_cast<uint8_t>(value & 0xFF));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) return fail("usage: ripicon SOURCE.icon OUTPUT.ICN");
    std::ifstream in(argv[1]);
    if (!in) return fail("cannot read " + pc::quoted_name(argv[1]));
    std::vector<std::string> rows;
    int width = 0, height = 0;
    std::string line;
    bool have_size = false;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        if (!have_size) {
            std::istringstream size(line);
            if (!(size >> width >> height) || width < 1 || height < 1 || width > kMaxSide ||
                height > kMaxSide) {
                return fail("bad size line: " + line);
            }
            have_size = true;
            continue;
        }
        rows.push_back(line);
    }
    if (!have_size || static_cast<int>(rows.size()) != height) {
        return fail("expected " + std::to_string(height) + " rows");
    }
    const int row_bytes = (width + 7) / 8;
    std::vector<uint8_t> out;
    put_word(out, width - 1);
    put_word(out, height - 1);
    for (const std::string& row : rows) {
        if (static_cast<int>(row.size()) != width) return fail("row of wrong width: " + row);
        for (int plane = kPlanes - 1; plane >= 0; --plane) {
            std::vector<uint8_t> bits(row_bytes, 0);
            for (int x = 0; x < width; ++x) {
                int colour = pixel_colour(row[x]);
                if (colour < 0) return fail(std::string("bad pixel '") + row[x] + "'");
                if (colour & (1 << plane)) bits[x / 8] |= 0x80 >> (x % 8);
            }
            out.insert(out.end(), bits.begin(), bits.end());
        }
    }
    out.insert(out.end(), kTrailerBytes, 0);
    std::ofstream file(argv[2], std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    file.close();
    if (!file) return fail("cannot write " + pc::quoted_name(argv[2]));
    return 0;
}
