// The terminal's text screen: a text buffer of any bytes (characters and attributes) with
// a DAC from the input becomes cells, which the cell writer brings to a terminal of a
// size from the input, at an offset from the input; then a second frame over it.
#include "platform/frontend/terminal/cell_writer.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/machine/machine.h"
#include "platform/present/last_screen.h"
#include "platform/present/render.h"
#include "platform/present/text_cells.h"

namespace term = pc::term;

namespace {

constexpr size_t kHeaderBytes = 6;  // depth and phase, columns, rows, left, top, last row
constexpr int kMaxTerminal = 256;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < kHeaderBytes) return 0;
    const pc::ColourDepth depth =
        data[0] & 1 ? pc::ColourDepth::TrueColour : pc::ColourDepth::Indexed256;
    const pc::Phase phase{(data[0] & 2) != 0, (data[0] & 4) != 0};
    const int cols = data[1] % kMaxTerminal, rows = data[2] % kMaxTerminal;
    const int left = static_cast<int8_t>(data[3]), top = static_cast<int8_t>(data[4]);
    const int last = static_cast<int8_t>(data[5]) % pc::kRows;
    data += kHeaderBytes;
    size -= kHeaderBytes;

    static pc::Screen screen;
    screen = pc::Screen{};
    pc::FrameDac frame;
    size_t n = std::min(size, screen.text.size());
    std::memcpy(screen.text.data(), data, n);
    data += n;
    size -= n;
    for (size_t i = 0; i + 2 < size && i / 3 < frame.start.size(); i += 3)
        frame.start[i / 3] =
            pc::Rgb6{static_cast<uint8_t>(data[i] & 63), static_cast<uint8_t>(data[i + 1] & 63),
                     static_cast<uint8_t>(data[i + 2] & 63)};

    term::CellWriter writer(depth);
    writer.reset(cols, rows);
    std::string out;
    pc::CellGrid cells = pc::text_cells(screen, frame, phase);
    writer.update(cells, left, top, out);
    for (size_t i = 0; i < cells.cells.size(); i += 7) cells.cells[i].ch = U'#';
    writer.update(cells, left + 1, top, out);
    if (last >= 0) pc::printed_rows(cells, last, depth);
    return 0;
}
