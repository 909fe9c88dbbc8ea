// The viewer's ANSI interpreter: the first four bytes give the record's width and number of
// lines (as TInfo1 and TInfo2, sized by the viewer's rule with the rows the art reaches,
// kept small), the fifth the size of the pieces the rest is fed in. Fed whole or in pieces,
// the picture must be the same, and drawn it must reach the rows it was followed to.
#include "artview/ansi_render.h"

#include <sanitizer/asan_interface.h>

#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

constexpr size_t kHeader = 5;
constexpr int kMaxCells = 1 << 20;

// The two pictures live in buffers made once, as large as the largest picture; the cells
// past a picture are poisoned, so a write beyond it is still reported, and no input pays
// for megabytes of fresh pages.
artview::WORD_U* Buffer() {
    return static_cast<artview::WORD_U*>(std::malloc(kMaxCells * sizeof(artview::WORD_U)));
}

artview::WORD_U* const whole = Buffer();
artview::WORD_U* const pieces = Buffer();

// Interprets the art into `cells` (null: follows it only); returns the rows it reached.
int Render(artview::WORD_U* cells, const uint8_t* art, size_t size, size_t piece, int columns,
           int lines) {
    if (cells) {
        const size_t count = static_cast<size_t>(columns) * lines;
        ASAN_UNPOISON_MEMORY_REGION(cells, kMaxCells * sizeof *cells);
        ASAN_POISON_MEMORY_REGION(cells + count, (kMaxCells - count) * sizeof *cells);
        std::memset(static_cast<void*>(cells), 0, count * sizeof *cells);
    }
    artview::ANSI_T ansi;
    artview::ANSI_Start(ansi, cells, columns, lines);
    for (size_t at = 0; at < size; at += piece)
        artview::ANSI_Feed(ansi, art + at, size - at < piece ? size - at : piece);
    artview::ANSI_Finish(ansi);
    return ansi.reached;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < kHeader) return 0;
    artview::SAUCEREC sauce{};
    sauce.TInfo1 = static_cast<uint16_t>(data[0] | data[1] << 8);
    sauce.TInfo2 = static_cast<uint16_t>(data[2] | data[3] << 8);
    const size_t piece = data[4] % 16 + 1;
    const uint8_t* art = data + kHeader;
    const size_t length = size - kHeader;
    const int reached = Render(nullptr, art, length, piece, artview::ANSI_Columns(sauce), INT_MAX);
    int columns = 0, lines = 0;
    if (artview::ANSI_Size(sauce, reached, &columns, &lines) > kMaxCells * 2ll) return 0;
    if (Render(whole, art, length, length + 1, columns, lines) != reached) std::abort();
    Render(pieces, art, length, piece, columns, lines);
    if (std::memcmp(whole, pieces, static_cast<size_t>(columns) * lines * sizeof *whole) != 0)
        std::abort();
    return 0;
}
