/*
 * Loads one picture through the browser's loader and describes it to the cell renderer, which
 * writes the PNG. The loader's result decides between failing, drawing, and drawing with a warning
 * in `note`; where the picture has no font of its own, the record's glyph height, scan lines and
 * aspect are used.
 */
#include "tools/artpack-render/loaded_art.h"

#include "artview/art_formats.h"
#include "platform/machine/quoted_name.h"
#include "tools/artpack-render/text_frame.h"

namespace artpack_render {

namespace {

// The sixteen colours of a picture as the DAC holds them.
std::array<pc::Rgb6, artview::kPaletteColours> dac_colours(const artview::ARTPICTURE_T& p) {
    std::array<pc::Rgb6, artview::kPaletteColours> dac{};
    for (int c = 0; c < artview::kPaletteColours; ++c)
        dac[c] = pc::Rgb6{p.colours[c].r, p.colours[c].g, p.colours[c].b};
    return dac;
}

}  // namespace

std::string render_loaded_art(const std::string& dos_name, const artview::SAUCEINFO_T& sauce,
                              int kind, const std::string& output, std::string* note) {
    artview::ARTPICTURE_T p;
    // A picture cut short is still drawn from what was loaded, and its reason goes into the note;
    // other failures return the reason as the error.
    const int result = artview::ART_Load(dos_name.c_str(), sauce, kind, &p);
    if (result != artview::kLoadOk && result != artview::kLoadCutShort) return p.why;
    // A picture in a font of its own is not drawn in the record's.
    if (p.font.height != 0) note->clear();
    // A note already there is kept: "A" and the reason "B" become "A; B".
    if (result == artview::kLoadCutShort) *note += (note->empty() ? "" : "; ") + std::string(p.why);
    const std::array<pc::Rgb6, artview::kPaletteColours> palette = dac_colours(p);
    const artview::ARTFONT_T& font = p.font;
    // The description only points into `p` and `palette`, so both must outlive the write below.
    // Null pointers mark a font, palette or exact colours that the picture doesn't bring.
    CellPicture picture{
        .cells = reinterpret_cast<const uint8_t*>(p.cells.data()),
        .columns = p.columns,
        .lines = p.lines,
        .ice = p.ice != 0,
        .dots = p.dots,
        .glyph_height = font.height != 0 ? font.height : sauce.font.height,
        .scan_lines = font.height != 0 ? pc::kVgaScanLines : sauce.font.scanLines,
        .legacy_aspect = font.height == 0 && sauce.legacyAspect != 0,
        .font = font.glyphs != 0 ? font.bits.data() : nullptr,
        .font_glyphs = font.glyphs,
        .palette = p.palette ? palette.data() : nullptr,
        .rgb = p.rgb.empty() ? nullptr : p.rgb.data(),
    };
    return write_cell_picture(picture, output) ? "" : "cannot write " + pc::quoted_name(output);
}

}  // namespace artpack_render
