/*
 * Carries out one drawing command per call: ExecuteCommand picks a table by the first character,
 * and Dispatch runs the handler paired with the command's letter. A handler gets the whole text,
 * letter included, and those here that take arguments cut them out at fixed positions counted from
 * 1 and pass them to the graphics interface. Drawing settings such as the viewport and fill style
 * live in that interface. PixelColour is kept here because the pixel command needs a colour but
 * carries none in its text.
 */
#include "ripview/commands.h"

#include <array>

#include "platform/bgi/graphics.h"
#include "ripview/args.h"

namespace ripview {

namespace bgi = pc::bgi;

uint16_t PixelColour = 0;

namespace {

using Command = void (*)(std::string_view s);

struct CommandEntry {
    char letter;
    Command run;
};

constexpr char kResetCommand[] = "*";
constexpr char kLevelOne = '1';
constexpr int kTextStart = 6;  // "@": the text after x and y
constexpr int kUserPatternRows = 8;
constexpr uint8_t kLowByte = 0xFF;

// The letter is character 1, so the four coordinates of an "L" command start at 2, 4, 6 and 8.
int Coord(std::string_view s, int position) {
    return SignedArgAt(s, position, 2);
}
int Word(std::string_view s, int position) {
    return ArgAt(s, position, 2);
}
// Keeps the low eight bits, so a value of 300 becomes 44.
uint8_t LowByte(std::string_view s, int position) {
    return ArgAt(s, position, 2) & kLowByte;
}

// PixelColour is not touched, so a pixel drawn after a reset still has the last chosen colour.
void ResetCommand() {
    bgi::set_viewport(0, 0, bgi::max_x(), bgi::max_y(), true);
    bgi::clear_device();
    EmptyClipboard();
}

void WriteModeCommand(std::string_view s) {
    bgi::set_write_mode(Word(s, 2));
}
void FillStyleCommand(std::string_view s) {
    bgi::set_fill_style(Word(s, 2), Word(s, 4));
}
void EraseViewCommand(std::string_view) {
    bgi::clear_viewport();
}

void ViewportCommand(std::string_view s) {
    bgi::set_viewport(Coord(s, 2), Coord(s, 4), Coord(s, 6), Coord(s, 8), true);
}

// A lone digit after the letter is the colour itself, read as one digit.
void ColourCommand(std::string_view s) {
    // "c5" has size 2 and takes the short form; every other length reads two digits from position
    // 2. The value is stored as well as passed on, since PixelCommand hands its colour over
    // explicitly.
    PixelColour =
        (s.size() == 2) ? static_cast<uint16_t>(DecodeNumber(s.substr(1, 1))) : ArgAt(s, 2, 2);
    bgi::set_colour(static_cast<int16_t>(PixelColour));
}

void TextStyleCommand(std::string_view s) {
    bgi::set_text_style(Word(s, 2), Word(s, 4), Word(s, 6));
}

void FillPatternCommand(std::string_view s) {
    std::array<uint8_t, kUserPatternRows> rows{};
    // The eight rows sit at positions 2, 4 and so on to 16, which puts the colour at 18.
    for (int i = 0; i < kUserPatternRows; ++i) rows[i] = LowByte(s, 2 + 2 * i);
    bgi::set_fill_pattern(rows, Word(s, 18));
}

void PaletteCommand(std::string_view s) {
    std::array<int8_t, bgi::kPaletteSize> values{};
    for (int i = 0; i < bgi::kPaletteSize; ++i) {
        // The cast keeps the bit pattern, so 255 arrives as -1, which BGI takes as "leave this
        // colour unchanged".
        values[i] = static_cast<int8_t>(LowByte(s, 2 + 2 * i));
    }
    bgi::set_whole_palette(values);
}

void OnePaletteCommand(std::string_view s) {
    bgi::set_palette(Word(s, 2), static_cast<int8_t>(LowByte(s, 4)));
}

void TextCommand(std::string_view s) {
    // The length test comes first because substr throws when its start lies beyond the end. "@"
    // plus four digits has size 5 and gives an empty text; with "Hi" added, size 7, the text
    // starts at index 5.
    std::string_view text = s.size() >= kTextStart ? s.substr(kTextStart - 1) : "";
    bgi::text_at(Coord(s, 2), Coord(s, 4), text);
}

void FloodFillCommand(std::string_view s) {
    bgi::flood_fill(Coord(s, 2), Coord(s, 4), Word(s, 6));
}

void CircleCommand(std::string_view s) {
    bgi::circle(Coord(s, 2), Coord(s, 4), Word(s, 6));
}

void ArcCommand(std::string_view s) {
    // The third and fourth values are the start and end angles; the radius comes last.
    bgi::arc(Coord(s, 2), Coord(s, 4), Coord(s, 6), Coord(s, 8), Word(s, 10));
}

void PieSliceCommand(std::string_view s) {
    bgi::pie_slice(Coord(s, 2), Coord(s, 4), Coord(s, 6), Coord(s, 8), Word(s, 10));
}

void SectorCommand(std::string_view s) {
    bgi::sector(Coord(s, 2), Coord(s, 4), Coord(s, 6), Coord(s, 8), Word(s, 10), Word(s, 12));
}

void EllipseCommand(std::string_view s) {
    bgi::ellipse(Coord(s, 2), Coord(s, 4), Coord(s, 6), Coord(s, 8), Word(s, 10), Word(s, 12));
}

void FilledEllipseCommand(std::string_view s) {
    bgi::fill_ellipse(Coord(s, 2), Coord(s, 4), Word(s, 6), Word(s, 8));
}

void LineCommand(std::string_view s) {
    bgi::line(Coord(s, 2), Coord(s, 4), Coord(s, 6), Coord(s, 8));
}

void RectangleCommand(std::string_view s) {
    bgi::rectangle(Coord(s, 2), Coord(s, 4), Coord(s, 6), Coord(s, 8));
}

void BarCommand(std::string_view s) {
    bgi::bar(Coord(s, 2), Coord(s, 4), Coord(s, 6), Coord(s, 8));
}

void PixelCommand(std::string_view s) {
    bgi::put_pixel(Coord(s, 2), Coord(s, 4), static_cast<int16_t>(PixelColour));
}

void LineStyleCommand(std::string_view s) {
    // The middle argument is four digits wide, so the one after it starts at 8, not 6.
    bgi::set_line_style(Word(s, 2), ArgAt(s, 4, 4), Word(s, 8));
}

// Case matters: "v" sets the viewport while "V" draws an ellipse, the same one as "O".
constexpr CommandEntry kLevelZero[] = {
    {'W', WriteModeCommand},   {'S', FillStyleCommand},     {'E', EraseViewCommand},
    {'v', ViewportCommand},    {'c', ColourCommand},        {'Y', TextStyleCommand},
    {'s', FillPatternCommand}, {'Q', PaletteCommand},       {'a', OnePaletteCommand},
    {'@', TextCommand},        {'F', FloodFillCommand},     {'C', CircleCommand},
    {'A', ArcCommand},         {'I', PieSliceCommand},      {'i', SectorCommand},
    {'O', EllipseCommand},     {'V', EllipseCommand},       {'o', FilledEllipseCommand},
    {'L', LineCommand},        {'R', RectangleCommand},     {'B', BarCommand},
    {'P', PolygonCommand},     {'p', FilledPolygonCommand}, {'l', PolylineCommand},
    {'X', PixelCommand},       {'=', LineStyleCommand},     {'Z', DrawBezier},
};

// "C", "P" and "I" also occur in the level-0 table with other meanings, so the two tables must
// stay separate.
constexpr CommandEntry kLevelOneCommands[] = {
    {'C', GetImageCommand},
    {'P', PutImageCommand},
    {'I', LoadIcon},
    {'G', CopyRegion},
};

// The array length is deduced from the table, so a new entry needs no count changed. The first
// match wins.
template <size_t N>
void Dispatch(const CommandEntry (&table)[N], char letter, std::string_view s) {
    for (const CommandEntry& entry : table) {
        if (entry.letter == letter) {
            entry.run(s);
            return;
        }
    }
}

}  // namespace

void ExecuteCommand(const std::string& s) {
    // The whole text must equal "*"; a longer text starting with it finds no table entry and does
    // nothing.
    if (s == kResetCommand) {
        ResetCommand();
    } else if (s.empty()) {
        return;
    } else if (s[0] == kLevelOne) {
        // A lone "1" has no command letter and is ignored.
        if (s.size() >= 2) Dispatch(kLevelOneCommands, s[1], s);
    } else {
        Dispatch(kLevelZero, s[0], s);
    }
}

}  // namespace ripview
