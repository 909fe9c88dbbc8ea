// Settings: every refused call returns its result and changes nothing; reset brings back
// the settings of a screen just opened.
#include <functional>

#include "canvas_fixture.h"

namespace pc::bgi {
namespace {

// Draws with every setting: the pages of two canvases compare their settings.
void probe(Canvas& c) {
    c.line(0, 0, 100, 40);
    c.rectangle(5, 50, 60, 90);
    c.bar(150, 0, 200, 30);
    c.text_at(300, 10, "Ab");
    // Starts at the current position, so a position that was moved shows in the picture too.
    c.line_to(30, 30);
    c.circle(400, 100, 20);
}

// Settings other than the defaults, so that a refused call could show by undoing them.
void customise(Canvas& c) {
    c.set_viewport(10, 20, 500, 300, true);
    c.set_colour(12);
    c.set_write_mode(kXorMode);
    c.set_line_style(kLineDashed, 0, kThickLine);
    c.set_fill_style(kFillGrid, 3);
    c.set_text_style(kTriplexFont, kHorizontal, 2);
    c.set_text_justify(kAlignCentre, kAlignBottom);
    // Must come after set_viewport, which puts the position back to the origin.
    c.move_to(7, 8);
}

// Adds a second canvas, with the same fonts, that draws on a page of its own. A test treats the
// two alike except for the call under test, and equal pages then mean equal settings, including
// those that have no getter.
class SettingsTest : public CanvasTest {
   protected:
    SettingsTest()
        : reference_page(std::make_unique<Page>()),
          reference(*reference_page, frame_font().data()) {
        reference_page->fill(0);
        for (int font = 1; font <= kStrokedFonts; ++font) reference.register_font(font);
    }
    // Declared before the canvas that draws on it: members are built in this order and destroyed
    // in reverse, so the page outlives its canvas.
    std::unique_ptr<Page> reference_page;
    Canvas reference;
};

TEST_F(SettingsTest, RefusedCallsChangeNothing) {
    struct Case {
        const char* name;
        // A std::function, because the user fill case captures the rows; a plain function pointer
        // could not hold it.
        std::function<int(Canvas&)> call;
        int result;
    };
    const std::array<uint8_t, 8> rows{1, 2, 3, 4, 5, 6, 7, 8};
    // The viewport cases step just past a limit: x 640 and y 350 are the first beyond 639 and 349,
    // and a right edge of 49 is one less than the left edge of 50.
    const Case cases[] = {
        {"viewport reversed in x", [](Canvas& c) { return c.set_viewport(50, 0, 49, 10, true); },
         kError},
        {"viewport reversed in y", [](Canvas& c) { return c.set_viewport(0, 50, 10, 49, true); },
         kError},
        {"viewport left of the screen",
         [](Canvas& c) { return c.set_viewport(-1, 0, 10, 10, true); }, kError},
        {"viewport above the screen", [](Canvas& c) { return c.set_viewport(0, -1, 10, 10, true); },
         kError},
        {"viewport right of the screen",
         [](Canvas& c) { return c.set_viewport(0, 0, 640, 10, true); }, kError},
        {"viewport below the screen", [](Canvas& c) { return c.set_viewport(0, 0, 10, 350, true); },
         kError},
        {"colour 16", [](Canvas& c) { return c.set_colour(16); }, kError},
        {"colour -1", [](Canvas& c) { return c.set_colour(-1); }, kError},
        {"write mode 2", [](Canvas& c) { return c.set_write_mode(2); }, kError},
        {"line style 5", [](Canvas& c) { return c.set_line_style(5, 0, 1); }, kError},
        {"line style -1", [](Canvas& c) { return c.set_line_style(-1, 0, 1); }, kError},
        {"thickness 2", [](Canvas& c) { return c.set_line_style(0, 0, 2); }, kError},
        {"thickness 0", [](Canvas& c) { return c.set_line_style(0, 0, 0); }, kError},
        {"thickness 4", [](Canvas& c) { return c.set_line_style(0, 0, 4); }, kError},
        {"fill style 12", [](Canvas& c) { return c.set_fill_style(12, 1); }, kError},
        {"fill style -1", [](Canvas& c) { return c.set_fill_style(-1, 1); }, kError},
        {"fill colour 16", [](Canvas& c) { return c.set_fill_style(1, 16); }, kError},
        {"user fill colour 16", [&](Canvas& c) { return c.set_fill_pattern(rows, 16); }, kError},
        {"text direction 2", [](Canvas& c) { return c.set_text_style(1, 2, 1); }, kError},
        {"text size -1", [](Canvas& c) { return c.set_text_style(1, 0, -1); }, kError},
        {"horizontal justification 3", [](Canvas& c) { return c.set_text_justify(3, 0); }, kError},
        {"vertical justification 3", [](Canvas& c) { return c.set_text_justify(0, 3); }, kError},
        {"vertical justification -1", [](Canvas& c) { return c.set_text_justify(0, -1); }, kError},
        {"flood border 16", [](Canvas& c) { return c.flood_fill(5, 5, 16); }, kError},
    };
    for (const Case& c : cases) {
        // Both pages start empty for each case, since the XOR mode makes a drawing depend on what
        // is already there.
        page->fill(0);
        reference_page->fill(0);
        customise(canvas);
        customise(reference);
        // Only this canvas gets the refused call, so a setting it altered makes the two pages
        // differ.
        EXPECT_EQ(c.call(canvas), c.result) << c.name;
        probe(canvas);
        probe(reference);
        EXPECT_TRUE(*page == *reference_page) << c.name;
    }
}

TEST_F(SettingsTest, UnknownFontGivesTheBitmapFontAtSizeOne) {
    // An exception to the rule that a refused call changes nothing: the font falls back and the
    // size of 5 is dropped for 1, yet the direction asked for is taken.
    EXPECT_EQ(canvas.set_text_style(10, kVertical, 5), kBadFontNumber);
    TextSettings t = canvas.text_settings();
    EXPECT_EQ(t.font, kDefaultFont);
    EXPECT_EQ(t.char_size, 1);
    EXPECT_EQ(t.direction, kVertical);

    Page other{};
    Canvas fresh(other, frame_font().data());
    // Fonts are registered per canvas, so this one knows Gothic alone, whatever the fixture
    // registered.
    fresh.register_font(kGothicFont);
    EXPECT_EQ(fresh.set_text_style(kGothicFont, kHorizontal, 3), kOk);
    // A valid number without its font has a result of its own but the same fallback. Gothic at
    // size 3 was in force, so the default font and size 1 below come from this call.
    EXPECT_EQ(fresh.set_text_style(kSansSerifFont, kHorizontal, 3), kFontNotRegistered);
    t = fresh.text_settings();
    EXPECT_EQ(t.font, kDefaultFont);
    EXPECT_EQ(t.char_size, 1);
}

TEST_F(SettingsTest, ResetBringsBackTheDefaults) {
    customise(canvas);
    canvas.reset();
    // Read before probe, whose line_to moves the position.
    EXPECT_EQ(canvas.position().x, 0);
    EXPECT_EQ(canvas.position().y, 0);
    probe(canvas);
    // The reference was never customised in this test, so it still draws as a canvas just built.
    probe(reference);
    EXPECT_TRUE(*page == *reference_page);
    const TextSettings t = canvas.text_settings();
    EXPECT_EQ(t.font, kDefaultFont);
    EXPECT_EQ(t.direction, kHorizontal);
    EXPECT_EQ(t.char_size, 1);
    EXPECT_EQ(t.horiz, kAlignLeft);
    EXPECT_EQ(t.vert, kAlignTop);
    EXPECT_EQ(canvas.colour(), 15);
}

TEST_F(SettingsTest, ViewportMovesTheOriginAndThePosition) {
    canvas.move_to(5, 5);
    ASSERT_EQ(canvas.set_viewport(100, 100, 200, 200, true), kOk);
    EXPECT_EQ(canvas.position().x, 0);
    canvas.put_pixel(0, 0, 4);
    // The viewport runs from 100 to 200 inclusive, so 100 is its last column and 101 would be
    // screen x 201.
    canvas.put_pixel(101, 0, 4);   // outside: clipped
    // 0x1C is 28, and 28 & 15 leaves colour 12.
    canvas.put_pixel(1, 0, 0x1C);  // low four bits
    EXPECT_EQ(count(4), 1);
    EXPECT_EQ(pixel(100, 100), 4);
    EXPECT_EQ(pixel(101, 100), 12);
}

TEST_F(SettingsTest, ClearViewportAndClearDevice) {
    page->fill(5);
    canvas.set_viewport(10, 10, 19, 14, false);
    canvas.move_to(3, 3);
    canvas.clear_viewport();
    // Columns 10 to 19 and rows 10 to 14 make 10 * 5 pixels. The viewport limits the clearing even
    // with clipping off.
    EXPECT_EQ(count(0), 50);
    EXPECT_EQ(canvas.position().y, 0);
    // Takes in the whole screen although the small viewport is still set.
    canvas.clear_device();
    EXPECT_EQ(count(0), kGraphicsWidth * kGraphicsHeight);
}

}  // namespace
}  // namespace pc::bgi
