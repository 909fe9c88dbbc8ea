// Frame rendering against its peers in the same run: filling a frame of the same size (the
// floor any renderer pays) and a plain renderer that asks the DAC of every line afresh.
#include <benchmark/benchmark.h>

#include "platform/machine/fonts.h"
#include "platform/present/render.h"

namespace pc {
namespace {

Screen text_screen() {
    // The text benchmarks all draw this same screen, so their times differ by the DAC log and the
    // renderer, not by content.
    Screen s;
    s.mode = kTextMode;
    std::copy(kFont8x16, kFont8x16 + 256 * 16, s.font.begin());
    // Colour c goes to DAC entry c, so writes to entry 0 change whatever is drawn in colour 0.
    for (int c = 0; c < 16; ++c) s.palette[c] = static_cast<uint8_t>(c);
    // Both factors are odd, so 256 cells in a row cover every character and every attribute; the
    // cast wraps, as in cell 37, where 259 becomes character 3.
    for (int i = 0; i < kColumns * kRows; ++i) {
        s.text[i * 2] = static_cast<uint8_t>(i * 7);
        s.text[i * 2 + 1] = static_cast<uint8_t>(i * 13);
    }
    return s;
}

FrameDac raster_bars() {
    FrameDac d;
    for (int line = 0; line < kTextFrameHeight; ++line) {
        d.writes.push_back({line, 0, Rgb6{static_cast<uint8_t>(line % 64), 0, 0}});
    }
    return d;
}

void BM_FillFrame(benchmark::State& state) {
    for (auto _ : state) {
        // The frame is made inside the loop so that its allocation is timed too, as it is in the
        // plain renderer.
        Frame f;
        f.width = kTextFrameWidth;
        f.height = kTextFrameHeight;
        f.pixels.assign(static_cast<size_t>(f.width) * f.height, 0x123456);
        benchmark::DoNotOptimize(f.pixels.data());
    }
}
BENCHMARK(BM_FillFrame);

void BM_TextFrame(benchmark::State& state) {
    const Screen s = text_screen();
    const FrameDac d;
    for (auto _ : state) benchmark::DoNotOptimize(render(s, d, {}).pixels.data());
}
BENCHMARK(BM_TextFrame);

void BM_TextFrameDacWriteEveryLine(benchmark::State& state) {
    const Screen s = text_screen();
    const FrameDac d = raster_bars();
    for (auto _ : state) benchmark::DoNotOptimize(render(s, d, {}).pixels.data());
}
BENCHMARK(BM_TextFrameDacWriteEveryLine);

// The plain way: the DAC of each line from the log, each dot through palette and DAC.
void BM_PlainTextFrameDacWriteEveryLine(benchmark::State& state) {
    const Screen s = text_screen();
    const FrameDac d = raster_bars();
    for (auto _ : state) {
        Frame f;
        f.width = kTextFrameWidth;
        f.height = kTextFrameHeight;
        f.pixels.resize(static_cast<size_t>(f.width) * f.height);
        for (int y = 0; y < f.height; ++y) {
            const Dac dac = d.at_line(y);
            for (int x = 0; x < f.width; ++x) {
                const int cell = (y / 16) * kColumns + x / 9;
                const uint8_t ch = s.text[cell * 2], attr = s.text[cell * 2 + 1];
                // The ninth dot is background for every character; testing it first also keeps the
                // shift within the byte.
                const bool dot = x % 9 < 8 && (s.font[ch * 16 + y % 16] & (0x80 >> (x % 9)));
                // Attribute 0x9E gives foreground 14 and background 1, as bit 7 is masked off.
                const int colour = dot ? attr & 15 : (attr >> 4) & 7;
                f.pixels[static_cast<size_t>(y) * f.width + x] = dac_to_rgb(dac[s.palette[colour]]);
            }
        }
        benchmark::DoNotOptimize(f.pixels.data());
    }
}
BENCHMARK(BM_PlainTextFrameDacWriteEveryLine);

void BM_GraphicsFrame(benchmark::State& state) {
    Screen s;
    s.mode = kEgaMode;
    // Only page 0 is filled, with the values 0 to 15 in turn.
    for (size_t i = 0; i < s.pages[0].size(); ++i) s.pages[0][i] = static_cast<uint8_t>(i % 16);
    const FrameDac d;
    for (auto _ : state) benchmark::DoNotOptimize(render(s, d, {}).pixels.data());
}
BENCHMARK(BM_GraphicsFrame);

}  // namespace
}  // namespace pc
