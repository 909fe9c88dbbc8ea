// The crunched screen form: the decoder's codes, and the build-time cruncher's output
// giving back every cell of the screens it packs.
#include "ripview/uncrunch.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <vector>

#include "ansiscreen.h"
#include "crunch.h"
#include "ripview/screens.h"
#include "tests/support/files.h"

using namespace ripview;

namespace {

using Cells = std::array<uint8_t, kScreenCells * 2>;

Cells Filled(uint8_t c, uint8_t a) {
    Cells cells;
    for (int i = 0; i < kScreenCells; ++i) cells[2 * i] = c, cells[2 * i + 1] = a;
    return cells;
}

// The screen starts as '.' on 0x07, so a cell the decoder leaves alone comes back as '.', 7.
// `cell` counts from the screen's top left corner, whatever `first` is.
std::vector<uint8_t> Decoded(const std::vector<uint8_t>& data, int cell, int count, int first = 0) {
    Cells cells = Filled('.', 0x07);
    UncrunchScreen(data.data(), data.size(), cells.data(), first);
    return {cells.begin() + 2 * cell, cells.begin() + 2 * (cell + count)};
}

TEST(UncrunchScreen, Codes) {
    struct Case {
        const char* name;
        std::vector<uint8_t> data;
        int cell, count;
        std::vector<uint8_t> cells;
    };
    // Code 14 sets foreground 14 and 17 sets background 1, giving 0x1E; 27 flips bit 7, so 27, 12,
    // 20 gives 0x80 + 0x0C + 0x40 = 0xCC. A run's count byte is one less than its cells: 25, 2
    // writes three blanks, and 26, 1, 3 writes byte 3 twice instead of taking it as a colour.
    const Case cases[] = {
        {"characters start with attribute 0", {'A', 'B'}, 0, 3, {'A', 0, 'B', 0, '.', 7}},
        {"foreground then background", {14, 17, 'x'}, 0, 1, {'x', 0x1E}},
        {"background keeps blink and foreground",
         {27, 12, 20, 'x', 16, 'y'},
         0,
         2,
         {'x', 0xCC, 'y', 0x8C}},
        {"foreground keeps the background", {20, 3, 9, 'x'}, 0, 1, {'x', 0x49}},
        {"blink toggles", {27, 27, 'x'}, 0, 1, {'x', 0}},
        {"blank run", {7, 25, 2, 'x'}, 0, 4, {' ', 7, ' ', 7, ' ', 7, 'x', 7}},
        {"character run of any byte", {26, 1, 3, 'x'}, 0, 3, {3, 0, 3, 0, 'x', 0}},
        {"new line goes to the next row's start", {'a', 'b', 24, 'c'}, 80, 2, {'c', 0, '.', 7}},
        {"codes 28 to 31 are ignored", {28, 29, 30, 31, 'x'}, 0, 1, {'x', 0}},
        {"a run cut short by the end is dropped", {'a', 26, 5}, 0, 2, {'a', 0, '.', 7}},
    };
    for (const Case& c : cases) EXPECT_EQ(Decoded(c.data, c.cell, c.count), c.cells) << c.name;
    // The 'a' lands in cell 320, and code 24 then goes to cell 400.
    EXPECT_EQ(Decoded({'a', 24, 'b'}, 400, 1, 320), (std::vector<uint8_t>{'b', 0}))
        << "the row start counts from the first cell";
}

TEST(UncrunchScreen, NothingIsWrittenPastTheScreen) {
    // Each run asks for 256 cells with only 10 left, so the first must stop part-way and the
    // second has no room at all.
    std::vector<uint8_t> data = {26, 255, 'x', 26, 255, 'x'};
    // The 16 bytes after the screen are a guard: a run that went on would change their 0xEE.
    std::vector<uint8_t> memory(kScreenCells * 2 + 16, 0xEE);
    UncrunchScreen(data.data(), data.size(), memory.data(), kScreenCells - 10);
    for (size_t i = kScreenCells * 2; i < memory.size(); ++i) EXPECT_EQ(memory[i], 0xEE);
}

// Rows are 1-based and last_row is included: rows 3 to 7 compare bytes 320 to 1119.
void ExpectRoundTrip(const uint8_t* image, int first_row, int last_row, const char* name) {
    std::vector<uint8_t> data = ripcrunch::crunch(image, first_row, last_row);
    Cells cells = Filled(0, 0);
    int first_cell = (first_row - 1) * pc::kColumns;
    UncrunchScreen(data.data(), data.size(), cells.data(), first_cell);
    for (int i = first_cell * 2; i < last_row * pc::kColumns * 2; ++i) {
        ASSERT_EQ(cells[i], image[i]) << name << " at byte " << i;
    }
}

TEST(Crunch, EveryCellComesBack) {
    std::mt19937 random(7);
    std::array<uint8_t, ripcrunch::kImageBytes> noise;
    for (uint8_t& b : noise) b = static_cast<uint8_t>(random());
    ExpectRoundTrip(noise.data(), 1, 25, "every character and attribute");
    std::array<uint8_t, ripcrunch::kImageBytes> runs;
    for (int i = 0; i < kScreenCells; ++i) {
        // Characters change every 300 cells, more than the 256 one run can hold; attributes change
        // every 500, so cell 500 goes from 0x1F to 0x0F inside a stretch of blanks.
        runs[2 * i] = (i / 300) % 2 ? ' ' : static_cast<uint8_t>(1 + i / 600);
        runs[2 * i + 1] = static_cast<uint8_t>(0x1F ^ ((i / 500) << 4));
    }
    ExpectRoundTrip(runs.data(), 1, 25, "long runs of blanks and control characters");
    ExpectRoundTrip(runs.data(), 3, 7, "some rows");
}

TEST(StoredScreens, AreTheArtOfData) {
    struct Case {
        const char* file;
        const uint8_t* data;
        unsigned length;
        int rows;
    };
    const Case cases[] = {
        {"/data/ripview/main.ans", MainScreen, MainScreenLength, 25},
        {"/data/ripview/help.ans", HelpScreen, HelpScreenLength, 11},
    };
    for (const Case& c : cases) {
        ansiscreen::Image art =
            ansiscreen::render(test_support::read_file(std::string(SOURCE_DIR) + c.file));
        Cells cells = Filled(0, 0);
        UncrunchScreen(c.data, c.length, cells.data(), 0);
        EXPECT_TRUE(std::equal(art.begin(), art.begin() + c.rows * pc::kColumns * 2, cells.begin()))
            << c.file;
        // The check above compares the stored bytes with the art; this one packs the art afresh.
        ExpectRoundTrip(art.data(), 1, c.rows, c.file);
    }
}

}  // namespace
