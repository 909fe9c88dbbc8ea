#include "tools/artpack-render/text_art.h"

#include <algorithm>
#include <vector>

#include "artview/art_formats.h"
#include "artview/linecount.h"
#include "artview/sauce.h"
#include "artview/viewers.h"
#include "platform/console.h"
#include "platform/dos.h"
#include "platform/machine/machine.h"
#include "platform/machine/quoted_name.h"
#include "platform/video.h"
#include "tools/artpack-render/loaded_art.h"
#include "tools/artpack-render/text_frame.h"

namespace artpack_render {

namespace {

using artview::SAUCEINFO_T;
using artview::WORD_U;

constexpr int kCellBytes = 2;
constexpr unsigned kReadBlock = 64 * 1024;

std::string too_large(long long columns, long long lines) {
    return "a picture of " + std::to_string(columns) + " x " + std::to_string(lines) +
           " cells is larger than the viewer holds";
}

// The picture of `columns` x `lines` cells in the text mode the record asks for.
CellPicture picture_of(const SAUCEINFO_T& sauce, const void* cells, int columns, int lines,
                       bool ice) {
    return CellPicture{.cells = static_cast<const uint8_t*>(cells),
                       .columns = columns,
                       .lines = lines,
                       .ice = ice,
                       .dots = sauce.letterSpacing,
                       .glyph_height = sauce.font.height,
                       .scan_lines = sauce.font.scanLines,
                       .legacy_aspect = sauce.legacyAspect != 0};
}

std::string write(const CellPicture& picture, const std::string& output) {
    return write_cell_picture(picture, output) ? "" : "cannot write " + pc::quoted_name(output);
}

// The screen the browser's player leaves once the art has played, unpaced, to its end.
std::string render_animation(const std::string& name, const SAUCEINFO_T& sauce,
                             const std::string& output) {
    // The screen as the browser has it when it starts the player.
    pc::select_scan_lines(pc::kVgaScanLines);
    pc::set_video_mode(pc::kTextMode);
    pc::pace_output(false);
    if (!artview::ANSI_Play(name.c_str(), sauce)) return "cannot open the file";
    const pc::Screen& screen = pc::machine().screen;
    const int rows = screen.text_shape.rows;
    const std::vector<uint8_t> cells(screen.text.begin(),
                                     screen.text.begin() + rows * pc::kColumns * kCellBytes);
    return write(picture_of(sauce, cells.data(), pc::kColumns, rows, !screen.blink_enabled),
                 output);
}

// Sized by the record as the browser's ANSI viewer sizes it, never shorter than its art,
// and read through its own ANSI_Render; an animation as its player shows it.
std::string render_ansi(const std::string& name, const SAUCEINFO_T& sauce,
                        const std::string& output) {
    artview::ANSI_T end;
    if (!artview::ANSI_Follow(name.c_str(), sauce.artLength, artview::ANSI_Columns(sauce.rec),
                              sauce.ice, &end))
        return "cannot open the file";
    const int screen_rows = sauce.font.scanLines / sauce.font.height;
    const bool animation = (sauce.rec.DataType == artview::kDataCharacter &&
                            sauce.rec.FileType == artview::kFileAnsimation) ||
                           (end.redrawn && end.reached <= std::min(screen_rows, pc::kMostRows));
    if (animation) return render_animation(name, sauce, output);
    int columns = 0, lines = 0;
    const long long size = artview::ANSI_Size(sauce.rec, end.reached, &columns, &lines);
    if (size > artview::kMaxPictureBytes) return too_large(columns, lines);
    std::vector<WORD_U> cells(static_cast<size_t>(size) / kCellBytes, WORD_U{});
    artview::ARTTEXT_T art;
    if (artview::OpenArt(name.c_str(), sauce.artLength, &art) != pc::kDosOk)
        return "cannot open the file";
    const int ice = artview::ANSI_Render(art, cells.data(), columns, lines, sauce.ice);
    artview::CloseArt(art);
    return write(picture_of(sauce, cells.data(), columns, lines, ice), output);
}

// Sized as the browser's binary viewer sizes it: BIN_Columns cells a row, as many whole
// rows as the art holds.
std::string render_binary(const std::string& name, const SAUCEINFO_T& sauce,
                          const std::string& output) {
    int file = -1;
    if (pc::dos_open(name.c_str(), pc::OpenMode::Read, &file) != pc::kDosOk)
        return "cannot open the file";
    const int columns = artview::BIN_Columns(sauce);
    const uint32_t size = sauce.artLength;
    const long long lines = columns > 0 ? size / kCellBytes / columns : 0;
    std::string error;
    if (columns == 0) {
        error = "its record gives the picture no width";
    } else if (lines == 0) {
        error = "it holds no whole row of " + std::to_string(columns) + " cells";
    } else if (size > artview::kMaxPictureBytes) {
        error = too_large(columns, lines);
    }
    std::vector<WORD_U> cells(error.empty() ? static_cast<size_t>(columns * lines) : 0);
    uint8_t* to = reinterpret_cast<uint8_t*>(cells.data());
    for (size_t left = cells.size() * kCellBytes; error.empty() && left > 0;) {
        unsigned done = 0;
        const unsigned want = static_cast<unsigned>(std::min<size_t>(left, kReadBlock));
        if (pc::dos_read(file, to, want, &done) != pc::kDosOk || done == 0) break;
        to += done;
        left -= done;
    }
    pc::dos_close(file);
    if (!error.empty()) return error;
    return write(picture_of(sauce, cells.data(), columns, static_cast<int>(lines), sauce.ice != 0),
                 output);
}

// The font's name as the record has it, without its zero padding and trailing blanks.
std::string font_name(const artview::SAUCEREC& rec) {
    std::string name(rec.TInfoS, sizeof rec.TInfoS);
    name.erase(std::min(name.find('\0'), name.size()));
    name.erase(name.find_last_not_of(' ') + 1);
    return name;
}

}  // namespace

std::string render_text_art(const std::string& dos_name, int kind, const std::string& output,
                            std::string* note) {
    SAUCEINFO_T sauce;
    artview::ReadSAUCE(dos_name.c_str(), &sauce);
    // A record that does not fit the kind drawn (DataType 0, say) tells nothing: the file
    // is drawn as if it had none, as the browser shows it.
    if (sauce.rec.DataType != artview::ART_Format(kind)->dataType) {
        sauce.rec = artview::SAUCEREC{};
        sauce.comments = 0;
        artview::SAUCE_Settings(&sauce);
    }
    *note = sauce.font.known ? ""
                             : "its font \"" + pc::escaped_text(font_name(sauce.rec)) +
                                   "\" is not one of the PC's; drawn in the VGA's 8x16";
    if (kind == artview::kKindBinaryText) return render_binary(dos_name, sauce, output);
    if (kind == artview::kKindAnsi) return render_ansi(dos_name, sauce, output);
    return render_loaded_art(dos_name, sauce, kind, output, note);
}

}  // namespace artpack_render
