#include "tests/frontends/screen_match.h"

#include <cstdio>
#include <set>
#include <sstream>
#include <utility>
#include <vector>

#include "platform/console.h"

namespace frontend_test {
namespace {

using pc::kColumns;
using pc::kRows;
constexpr int kCellWidth = pc::kTextFrameWidth / kColumns;
constexpr int kCellHeight = pc::kTextFrameHeight / kRows;
constexpr uint8_t kFirstLineGraphic = 0xC0, kLastLineGraphic = 0xDF;
const std::string kUpperHalfBlock = "\u2580";
constexpr size_t kCellsReported = 4;

uint8_t attribute(const Snapshot& s, int col, int row) {
    return static_cast<uint8_t>(s.cells[(static_cast<size_t>(row) * kColumns + col) * 2 + 1]);
}

// How a cell of the shown frame compares with the snapshot's.
struct CellLook {
    bool same = true;
    // All in one of the snapshot cell's colours: a blinking character in its "off" half.
    bool one_colour_of_it = true;
    // Only whole rows of one colour differ: the cursor in its other phase or shape.
    bool rows_only = true;
};

CellLook compare_cell(const pc::Frame& expected, const pc::Frame& shown, int col, int row) {
    const int x0 = col * kCellWidth, y0 = row * kCellHeight;
    CellLook look;
    bool in_expected = false;
    const uint32_t first = shown.at(x0, y0);
    for (int y = y0; y < y0 + kCellHeight; ++y) {
        bool row_differs = false, expected_row_uniform = true, shown_row_uniform = true;
        for (int x = x0; x < x0 + kCellWidth; ++x) {
            const uint32_t e = expected.at(x, y), s = shown.at(x, y);
            row_differs = row_differs || e != s;
            look.one_colour_of_it = look.one_colour_of_it && s == first;
            in_expected = in_expected || e == first;
            expected_row_uniform = expected_row_uniform && e == expected.at(x0, y);
            shown_row_uniform = shown_row_uniform && s == shown.at(x0, y);
        }
        look.same = look.same && !row_differs;
        if (row_differs && !expected_row_uniform && !shown_row_uniform) look.rows_only = false;
    }
    look.one_colour_of_it = look.one_colour_of_it && in_expected;
    return look;
}

std::string cell_list(const std::vector<std::pair<int, int>>& cells) {
    std::ostringstream out;
    out << cells.size() << " cells differ:";
    for (size_t i = 0; i < cells.size() && i < kCellsReported; ++i)
        out << " row " << cells[i].second + 1 << " column " << cells[i].first + 1 << ";";
    return out.str();
}

std::string graphics_difference(const pc::Frame& expected, const pc::Frame& shown) {
    size_t differ = 0, first = 0;
    for (size_t i = 0; i < expected.pixels.size(); ++i)
        if (expected.pixels[i] != shown.pixels[i] && differ++ == 0) first = i;
    if (differ == 0) return {};
    std::ostringstream out;
    out << differ << " pixels differ, the first at x " << first % expected.width << " y "
        << first / expected.width;
    return out.str();
}

std::string rgb_name(uint32_t rgb) {
    char name[8];
    std::snprintf(name, sizeof name, "#%06x", rgb);
    return name;
}

std::string colour_name(const pc_test::Colour& c) {
    switch (c.kind) {
        case pc_test::Colour::Rgb:
            return rgb_name(c.value);
        case pc_test::Colour::Indexed:
            return "colour " + std::to_string(c.value);
        case pc_test::Colour::Default:
            break;
    }
    return "the default colour";
}

// The colours the snapshot shows in the cell at `col`, `row`, in all its dots or in its
// ninth column only.
std::set<uint32_t> cell_colours(const pc::Frame& frame, int col, int row, bool ninth_column) {
    std::set<uint32_t> colours;
    const int first = col * kCellWidth + (ninth_column ? kCellWidth - 1 : 0);
    for (int y = row * kCellHeight; y < (row + 1) * kCellHeight; ++y)
        for (int x = first; x < (col + 1) * kCellWidth; ++x) colours.insert(frame.at(x, y));
    return colours;
}

bool among(const pc_test::Colour& c, const std::set<uint32_t>& colours) {
    return c.kind == pc_test::Colour::Rgb && colours.count(c.value);
}

// A terminal cell shows the colours of the PC's cell. The ninth column of a character
// other than the line-drawing ones is its background (the cursor's colour on the cursor's
// lines), so that the cell's background is known; the character's colour is one of the
// cell's. A line-drawing character (or a half block, the terminal's form of a cell whose
// halves differ) shows two of the cell's colours, or one where the cell has only one.
bool colours_follow(const Snapshot& expected, const pc_test::PaneCell& cell, int col, int row) {
    const uint8_t code =
        static_cast<uint8_t>(expected.cells[(static_cast<size_t>(row) * kColumns + col) * 2]);
    const std::set<uint32_t> colours = cell_colours(expected.frame, col, row, false);
    const bool blank = cell.ch == " ";
    if ((code < kFirstLineGraphic || code > kLastLineGraphic) && cell.ch != kUpperHalfBlock)
        return among(cell.bg, cell_colours(expected.frame, col, row, true)) &&
               (blank || among(cell.fg, colours));
    if (colours.size() == 1) return among(cell.bg, colours) || among(cell.fg, colours);
    return among(cell.bg, colours) && (blank || among(cell.fg, colours));
}

}  // namespace

std::vector<std::string> utf8_characters(const std::string& line) {
    std::vector<std::string> out;
    for (size_t i = 0; i < line.size();) {
        const unsigned char c = static_cast<unsigned char>(line[i]);
        const size_t n = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        out.push_back(line.substr(i, n));
        i += n;
    }
    return out;
}

std::string frame_difference(const Snapshot& expected, const pc::Frame& shown) {
    const pc::Frame& e = expected.frame;
    if (shown.width != e.width || shown.height != e.height) {
        std::ostringstream out;
        out << "a frame of " << shown.width << "x" << shown.height << " instead of " << e.width
            << "x" << e.height;
        return out.str();
    }
    if (!expected.text_mode()) return graphics_difference(e, shown);
    std::vector<std::pair<int, int>> differ;
    int cursor_cells = 0;
    for (int row = 0; row < kRows; ++row)
        for (int col = 0; col < kColumns; ++col) {
            const CellLook look = compare_cell(e, shown, col, row);
            const bool blinks = attribute(expected, col, row) & pc::kBlink;
            if (look.same || (look.one_colour_of_it && blinks)) continue;
            // One cell holds the cursor.
            if (look.rows_only && cursor_cells++ == 0) continue;
            differ.emplace_back(col, row);
        }
    return differ.empty() ? std::string() : cell_list(differ);
}

std::string pane_difference(const Snapshot& expected, const pc_test::PaneRows& pane, int left,
                            int top) {
    if (!expected.text_mode()) return "the snapshot shows no text screen";
    std::istringstream lines(expected.text);
    std::vector<std::vector<std::string>> text;
    for (std::string line; std::getline(lines, line) && text.size() < kRows;)
        text.push_back(utf8_characters(line));
    text.resize(kRows);

    std::vector<std::pair<int, int>> off_colour;
    for (int row = 0; row < kRows; ++row) {
        std::string shown, wanted;
        bool row_differs = false;
        for (int col = 0; col < kColumns; ++col) {
            const pc_test::PaneCell cell = pc_test::cell_at(pane, left + col, top + row);
            const std::string want =
                col < static_cast<int>(text[row].size()) ? text[row][col] : " ";
            // A blinking character in its "off" half is a blank.
            const bool blinks = attribute(expected, col, row) & pc::kBlink;
            if (cell.ch != want && !(blinks && cell.ch == " ")) row_differs = true;
            shown += cell.ch;
            wanted += want;
            if (!colours_follow(expected, cell, col, row)) off_colour.emplace_back(col, row);
        }
        if (row_differs)
            return "row " + std::to_string(row + 1) + " shows\n  [" + shown + "]\ninstead of\n  [" +
                   wanted + "]";
    }
    if (off_colour.empty()) return {};
    const auto [col, row] = off_colour.front();
    const pc_test::PaneCell cell = pc_test::cell_at(pane, left + col, top + row);
    std::ostringstream out;
    out << "colours that the PC does not show there: " << cell_list(off_colour) << " the first '"
        << cell.ch << "' in " << colour_name(cell.fg) << " on " << colour_name(cell.bg)
        << ", where the PC shows";
    for (uint32_t c : cell_colours(expected.frame, col, row, false)) out << " " << rgb_name(c);
    return out.str();
}

}  // namespace frontend_test
