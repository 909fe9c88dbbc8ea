// The graphics interface as the program meets it: registration, opening and closing over
// the machine's video mode, drawing into page 0, the palette registers and the error result.
#include <gtest/gtest.h>

#include <vector>

#include "platform/bgi/graphics.h"
#include "platform/machine/fonts.h"
#include "platform/machine/machine.h"
#include "platform/video.h"

namespace pc::bgi {
namespace {

// Hands out a reference to the machine's live page, so a pixel read after a drawing call sees its
// effect without fetching the page again.
const auto& page0() {
    return machine().screen.pages[0];
}
// Rows lie one after another, one byte per pixel: (639, 349) is 349 * 640 + 639 = 223999, the last
// one. The caller keeps x and y on the screen, as an x of 640 would read the start of the next
// row.
uint8_t pixel(int x, int y) {
    return page0()[y * kGraphicsWidth + x];
}

// Registering again in each test is accepted, so the tests can follow one another in one process.
// A failed ASSERT here leaves only this helper, and the calling test goes on. Reading the result
// at the end also clears it for the test that follows.
void open_screen() {
    ASSERT_GE(register_driver(ScreenDriver::kEgaVga), 0);
    open_graphics(kEga, kEga640x350);
    ASSERT_EQ(error_result(), kOk);
}

// First in the file: the driver is not registered yet when the tests run in one process.
TEST(GraphicsInterface, OpeningWithoutTheDriverFails) {
    open_graphics(kEga, kEga640x350);
    EXPECT_EQ(error_result(), kFileNotFound);
    // A refused opening must not have switched the mode on its way.
    EXPECT_EQ(video_mode(), kTextMode);
}

TEST(GraphicsInterface, CallsBeforeOpeningFailAndDrawNothing) {
    // Makes sure the interface is closed, whichever tests ran before.
    close_graphics();
    // Sets the machine's mode directly, past the interface. The screen could now show a line, so
    // the refusal comes from the interface not being open and not from the video mode.
    set_video_mode(kEgaMode);
    line(0, 0, 100, 0);
    EXPECT_EQ(error_result(), kNotOpened);
    set_colour(3);
    EXPECT_EQ(error_result(), kNotOpened);
    // Column 50 is the middle of the refused line from 0 to 100.
    EXPECT_EQ(pixel(50, 0), 0);
    EXPECT_EQ(error_result(), kOk);
    // The mode was set by hand and goes back by hand: later tests expect the text mode before they
    // open anything.
    set_video_mode(kTextMode);
}

TEST(GraphicsInterface, RegistrationOfTheCarriedDriverAndFonts) {
    EXPECT_GE(register_driver(ScreenDriver::kEgaVga), 0);
    const int order[] = {kGothicFont,  kSansSerifFont, kSmallFont,
                         kTriplexFont, kEuropeanFont,  kComplexFont,
                         kScriptFont,  kSimplexFont,   kTriplexScriptFont};
    // Success gives back the font's own number, while a driver only promises a value of 0 or more.
    for (int font : order) EXPECT_EQ(register_font(font), font);
    // The default font is the bitmap one and is refused here like the numbers outside the set. The
    // int{} gives the three values one type, which the braced list needs.
    for (int font : {int{kDefaultFont}, 10, -1}) EXPECT_LT(register_font(font), 0) << font;
}

TEST(GraphicsInterface, DetectsAVga) {
    // Neither -1 is an expected answer, so an output left unwritten would show.
    int driver = -1, mode = -1;
    detect_adapter(driver, mode);
    EXPECT_EQ(driver, kVga);
    EXPECT_GE(driver, kEga);
    EXPECT_EQ(mode, kVga640x480);
}

TEST(GraphicsInterface, OnlyTheEgaHighModeOpens) {
    // Without the driver, opening gives kFileNotFound, which would hide the two results told apart
    // here.
    ASSERT_GE(register_driver(ScreenDriver::kEgaVga), 0);
    struct Case {
        int driver, mode, result;
    };
    // A driver number that is known but paired with another mode gives kBadMode; a driver that
    // cannot be used at all gives kBadDriver, whatever the mode.
    const Case cases[] = {
        {kEga, 0, kBadMode},   {kVga, kVga640x480, kBadMode}, {kDetect, 0, kBadMode},
        {kCga, 0, kBadDriver}, {42, 1, kBadDriver},
    };
    for (const Case& c : cases) {
        open_graphics(c.driver, c.mode);
        EXPECT_EQ(error_result(), c.result) << c.driver << "/" << c.mode;
        EXPECT_EQ(video_mode(), kTextMode);
    }
}

TEST(GraphicsInterface, OpeningResetsEverySettingAndClosingBringsTheTextModeBack) {
    open_screen();
    EXPECT_EQ(video_mode(), kEgaMode);
    set_viewport(10, 10, 20, 20, false);
    set_colour(4);
    set_text_style(kDefaultFont, kVertical, 3);
    set_palette(1, 7);
    // Opens again without closing first: the second opening alone has to undo the four settings
    // above.
    open_graphics(kEga, kEga640x350);
    EXPECT_EQ(error_result(), kOk);
    EXPECT_EQ(get_colour(), kMaxColour);
    const TextSettings t = get_text_settings();
    EXPECT_EQ(t.direction, kHorizontal);
    EXPECT_EQ(t.char_size, 1);
    EXPECT_EQ(machine().screen.palette[1], 1);  // the default EGA palette
    EXPECT_EQ(max_x(), 639);
    EXPECT_EQ(max_y(), 349);
    bar(0, 0, max_x(), max_y());  // the whole screen: viewport and solid fill reset
    // With the viewport still at (10, 10) the bar would miss this corner, and without the reset
    // fill it could have another colour than 15.
    EXPECT_EQ(pixel(0, 0), 15);
    EXPECT_EQ(pixel(639, 349), 15);
    // The bar covered the whole of page 0, and page 1 must have received none of it.
    EXPECT_EQ(machine().screen.pages[1][0], 0);
    close_graphics();
    EXPECT_EQ(video_mode(), kTextMode);
    line(0, 0, 10, 10);
    EXPECT_EQ(error_result(), kNotOpened);
}

TEST(GraphicsInterface, PaletteEntriesGoToThePaletteRegisters) {
    open_screen();
    // 63 is the largest value taken and 15 the last entry, so these two calls test the upper
    // limits from inside.
    set_palette(3, 63);
    set_palette(15, 0);
    EXPECT_EQ(error_result(), kOk);
    EXPECT_EQ(machine().screen.palette[3], 63);
    EXPECT_EQ(machine().screen.palette[15], 0);
    struct Case {
        int entry, value;
    };
    // One step past each end: entries 16 and -1 with a good value, then values 64 and -1 with a
    // good entry.
    for (const Case c : {Case{16, 1}, Case{-1, 1}, Case{2, 64}, Case{2, -1}}) {
        // A plain auto makes a copy; a reference would follow the registers and the comparison
        // below could not fail.
        const auto before = machine().screen.palette;
        set_palette(c.entry, c.value);
        EXPECT_EQ(error_result(), kError) << c.entry << "=" << c.value;
        EXPECT_EQ(machine().screen.palette, before);
    }
    close_graphics();
}

TEST(GraphicsInterface, WholePaletteKeepsNegativeAndRefusesTooLargeValues) {
    open_screen();
    const auto before = machine().screen.palette;
    std::array<int8_t, kPaletteSize> values{};
    // Gives 63 for entry 0 down to 48 for entry 15, all within 0 to 63.
    for (int i = 0; i < kPaletteSize; ++i) values[i] = static_cast<int8_t>(63 - i);
    // Here a negative value means that the register keeps what it has, unlike in set_palette,
    // where -1 is an error.
    values[4] = -1;
    values[5] = -56;  // 200 as a signed byte
    set_whole_palette(values);
    EXPECT_EQ(error_result(), kOk);
    EXPECT_EQ(machine().screen.palette[0], 63);
    EXPECT_EQ(machine().screen.palette[4], before[4]);
    EXPECT_EQ(machine().screen.palette[5], before[5]);
    EXPECT_EQ(machine().screen.palette[15], 48);
    // The other values are those already accepted, so entry 6 is the one to watch: it must stay at
    // 57.
    values[6] = 64;
    set_whole_palette(values);
    EXPECT_EQ(error_result(), kError);
    EXPECT_EQ(machine().screen.palette[6], 63 - 6);
    close_graphics();
}

TEST(GraphicsInterface, RefusedCallsLeaveTheirResult) {
    open_screen();
    // Four bytes cannot hold the 10 x 10 image asked for below, which makes get_image refuse.
    std::vector<uint8_t> small(4);
    const std::array<uint8_t, 8> rows{};
    struct Case {
        const char* name;
        // Lambdas without captures convert to a plain function pointer, so the buffers have to
        // come in as arguments.
        void (*call)(std::vector<uint8_t>&, const std::array<uint8_t, 8>&);
        int result;
    };
    const Case cases[] = {
        {"viewport", [](auto&, auto&) { set_viewport(5, 5, 4, 4, true); }, kError},
        {"colour", [](auto&, auto&) { set_colour(16); }, kError},
        {"write mode", [](auto&, auto&) { set_write_mode(3); }, kError},
        {"line style", [](auto&, auto&) { set_line_style(5, 0, 1); }, kError},
        {"fill style", [](auto&, auto&) { set_fill_style(12, 1); }, kError},
        {"fill pattern", [](auto&, auto& r) { set_fill_pattern(r, 16); }, kError},
        {"text font", [](auto&, auto&) { set_text_style(12, 0, 1); }, kBadFontNumber},
        {"text justify", [](auto&, auto&) { set_text_justify(4, 0); }, kError},
        {"flood border", [](auto&, auto&) { flood_fill(1, 1, 20); }, kError},
        {"get image", [](auto& s, auto&) { get_image(0, 0, 9, 9, s); }, kError},
        {"put image", [](auto& s, auto&) { put_image(0, 0, s, 7); }, kError},
    };
    for (const Case& c : cases) {
        c.call(small, rows);
        EXPECT_EQ(error_result(), c.result) << c.name;
        // The first read cleared the result; otherwise one case's error could pass for the next
        // one's.
        EXPECT_EQ(error_result(), kOk) << c.name << ": read once";
    }
    close_graphics();
}

TEST(GraphicsInterface, DrawsIntoPageZeroWithTheMachinesBitmapFont) {
    open_screen();
    set_colour(14);
    text_at(8, 16, "A");
    // The font has eight bytes for each character, top row first, with the highest bit leftmost.
    // 'A' is 65, so its rows start at byte 520; column 0 tests 0x80 and column 7 tests 0x01.
    for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 8; ++col)
            EXPECT_EQ(pixel(8 + col, 16 + row), kFont8x8['A' * 8 + row] & (0x80 >> col) ? 14 : 0);
    EXPECT_EQ(text_height("A"), 8);
    EXPECT_EQ(text_width("AB"), 16);
    // The first point is repeated at the end to close the outline.
    const Point triangle[] = {{100, 100}, {150, 100}, {125, 140}, {100, 100}};
    draw_polygon(triangle);
    EXPECT_EQ(pixel(125, 100), 14);
    std::vector<uint8_t> image(image_size(100, 100, 150, 140));
    get_image(100, 100, 150, 140, image);
    // The copy lies 200 pixels to the right, so the top edge seen at x 125 must appear at 325.
    put_image(300, 100, image, kPutCopy);
    EXPECT_EQ(error_result(), kOk);
    EXPECT_EQ(pixel(325, 100), 14);
    close_graphics();
}

}  // namespace
}  // namespace pc::bgi
