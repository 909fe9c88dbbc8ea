// Bytes written to the terminal for a change of the whole screen and for a change of one
// cell, in 24-bit and in 256-colour output, against a writer that sends every cell with
// its own move and colours each frame (the peer measured in the same run), and the time
// it takes to turn the screen into cells and bytes.
#include <chrono>
#include <cstdio>
#include <random>
#include <string>

#include "bench/support/bench_lines.h"
#include "platform/frontend/terminal/cell_writer.h"
#include "platform/frontend/terminal/graphics_view.h"
#include "platform/machine/cp437.h"
#include "platform/machine/machine.h"
#include "platform/present/render.h"
#include "platform/present/text_cells.h"

namespace {

using pc::CellGrid;
using pc::ColourDepth;
using pc::term::CellWriter;

constexpr int kTimedFrames = 2000;
constexpr int kTimedGraphicsFrames = 50;
constexpr int kCellWidth = 8, kCellHeight = 16;  // pixels of a terminal cell

void put(pc::Screen& s, int x, int y, uint8_t c, uint8_t attr) {
    s.text[(static_cast<size_t>(y) * pc::kColumns + x) * 2] = c;
    s.text[(static_cast<size_t>(y) * pc::kColumns + x) * 2 + 1] = attr;
}

// Every cell its own character and attribute: the worst case.
pc::Screen noise_screen(const pc::Screen& base) {
    pc::Screen s = base;
    std::mt19937 random(1);
    for (int y = 0; y < pc::kRows; ++y)
        for (int x = 0; x < pc::kColumns; ++x)
            put(s, x, y, static_cast<uint8_t>(0x21 + random() % 0xDE),
                static_cast<uint8_t>(random() & 0x7F));
    return s;
}

// Art as it usually is: shades and blocks in runs of one attribute.
pc::Screen art_screen(const pc::Screen& base) {
    pc::Screen s = base;
    const uint8_t shades[] = {0xB0, 0xB1, 0xB2, 0xDB, 0xDC, 0xDF, ' '};
    for (int y = 0; y < pc::kRows; ++y)
        for (int x = 0; x < pc::kColumns; ++x)
            put(s, x, y, shades[(x / 3 + y) % 7],
                static_cast<uint8_t>(0x10 * (y % 8) + (x / 10) % 16));
    return s;
}

// The peer: every cell of every frame with a move and full colours.
size_t naive_bytes(const CellGrid& g, ColourDepth depth) {
    std::string out;
    for (int y = 0; y < g.height; ++y)
        for (int x = 0; x < g.width; ++x) {
            const pc::TermCell& c = g.at(x, y);
            out += "\x1b[" + std::to_string(y + 1) + ";" + std::to_string(x + 1) + "H\x1b[";
            pc::append_sgr_colour(out, depth, false, c.fg);
            out += ';';
            pc::append_sgr_colour(out, depth, true, c.bg);
            out += 'm';
            pc::append_utf8(out, c.ch);
        }
    return out.size();
}

size_t change_bytes(const CellGrid& from, const CellGrid& to, ColourDepth depth) {
    CellWriter w(depth);
    w.reset(pc::kColumns, pc::kRows);
    std::string out;
    w.update(from, 0, 0, out);
    out.clear();
    w.update(to, 0, 0, out);
    return out.size();
}

void report(const char* name, const CellGrid& from, const CellGrid& to) {
    for (ColourDepth depth : {ColourDepth::TrueColour, ColourDepth::Indexed256}) {
        const size_t ours = change_bytes(from, to, depth);
        const size_t peer = naive_bytes(to, depth);
        const char* colours = depth == ColourDepth::TrueColour ? "24-bit" : "256";
        std::printf("%-34s %-9s %8zu bytes   every-cell writer %8zu bytes   ratio %.3f\n", name,
                    colours, ours, peer, static_cast<double>(ours) / static_cast<double>(peer));
        const std::string row = std::string("terminal output, ") + name + ", " + colours;
        bench::print_figure(row + ", every cell written (bytes)", static_cast<double>(peer),
                            "bytes");
        bench::print_figure(row + " (bytes)", static_cast<double>(ours), "bytes",
                            row + ", every cell written (bytes)");
    }
}

}  // namespace

int main() {
    pc::machine().reset_mode(pc::kTextMode);
    const pc::Screen blank = pc::machine().screen;
    const pc::FrameDac dac{pc::machine().dac, {}};
    const pc::Phase phase{true, false};

    const CellGrid empty = pc::text_cells(blank, dac, phase);
    const CellGrid noise = pc::text_cells(noise_screen(blank), dac, phase);
    const CellGrid art = pc::text_cells(art_screen(blank), dac, phase);
    pc::Screen one = art_screen(blank);
    put(one, 40, 12, 'X', 0x4E);
    const CellGrid art_one = pc::text_cells(one, dac, phase);

    report("full change, every cell different", empty, noise);
    report("full change, art in attribute runs", empty, art);
    report("one cell change", art, art_one);

    // Time for a frame: screen to cells, cells to bytes, alternating two full screens.
    const pc::Screen screens[2] = {noise_screen(blank), art_screen(blank)};
    CellWriter w(ColourDepth::TrueColour);
    w.reset(pc::kColumns, pc::kRows);
    std::string out;
    size_t total = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kTimedFrames; ++i) {
        out.clear();
        w.update(pc::text_cells(screens[i % 2], dac, phase), 0, 0, out);
        total += out.size();
    }
    const double us =
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
    std::printf("full-change frame (cells and bytes): %.1f us, %zu bytes on average\n",
                us / kTimedFrames, total / kTimedFrames);

    // A graphics screen in block symbols: bands of the 16 colours with a diagonal.
    pc::machine().reset_mode(pc::kEgaMode);
    pc::Screen ega = pc::machine().screen;
    for (int y = 0; y < pc::kGraphicsHeight; ++y)
        for (int x = 0; x < pc::kGraphicsWidth; ++x)
            ega.pages[0][static_cast<size_t>(y) * pc::kGraphicsWidth + x] =
                static_cast<uint8_t>(x == y ? 15 : (x / 40 + y / 50) % 16);
    const pc::Frame frame = pc::render(ega, pc::FrameDac{pc::machine().dac, {}}, phase);
    for (ColourDepth depth : {ColourDepth::TrueColour, ColourDepth::Indexed256}) {
        pc::term::GraphicsView view(pc::term::PixelPath::Blocks, depth);
        const auto begin = std::chrono::steady_clock::now();
        size_t bytes = 0;
        for (int i = 0; i < kTimedGraphicsFrames; ++i) {
            out.clear();
            view.draw(frame, 0, 0, pc::kColumns, pc::kRows, kCellWidth, kCellHeight, out);
            bytes = out.size();
        }
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin)
                .count();
        std::printf("graphics screen in block symbols, %-9s %8zu bytes, %.2f ms a frame\n",
                    depth == ColourDepth::TrueColour ? "24-bit" : "256", bytes,
                    ms / kTimedGraphicsFrames);
    }
    return 0;
}
