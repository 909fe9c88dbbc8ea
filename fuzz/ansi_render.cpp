// The viewer's ANSI interpreter: the first four bytes give the record's width and number of
// lines (as TInfo1 and TInfo2, sized by the viewer's rule, kept small), the fifth the size
// of the pieces the rest is fed in. Fed whole or in pieces, the picture must be the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "artview/ansi_render.h"

namespace {

constexpr size_t kHeader = 5;
constexpr int kMaxCells = 1 << 20;

std::vector<artview::WORD_U> Render(const uint8_t* art, size_t size, size_t piece, int columns,
                                    int lines) {
    std::vector<artview::WORD_U> cells(static_cast<size_t>(columns) * lines);
    artview::ANSI_T ansi;
    artview::ANSI_Start(ansi, cells.data(), columns, lines);
    for (size_t at = 0; at < size; at += piece)
        artview::ANSI_Feed(ansi, art + at, size - at < piece ? size - at : piece);
    artview::ANSI_Finish(ansi);
    return cells;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < kHeader) return 0;
    artview::SAUCEREC sauce{};
    sauce.TInfo1 = static_cast<uint16_t>(data[0] | data[1] << 8);
    sauce.TInfo2 = static_cast<uint16_t>(data[2] | data[3] << 8);
    int columns = 0, lines = 0;
    artview::ANSI_Size(sauce, &columns, &lines);
    if (static_cast<long long>(columns) * lines > kMaxCells) return 0;
    const size_t piece = data[4] % 16 + 1;
    const uint8_t* art = data + kHeader;
    const size_t length = size - kHeader;
    const auto whole = Render(art, length, length + 1, columns, lines);
    const auto pieces = Render(art, length, piece, columns, lines);
    for (size_t i = 0; i < whole.size(); ++i)
        if (whole[i].word != pieces[i].word) std::abort();
    return 0;
}
