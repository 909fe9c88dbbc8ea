// Reads the picture and end-text sources. Both are UTF-8 text whose characters are those
// of code page 437, converted byte for byte.
#include "introdata.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <sstream>

#include "platform/machine/cp437.h"

namespace introdata {

namespace {

constexpr char kDollar = '$';
// One byte less than the table, so that at least one zero follows the text.
constexpr size_t kEndTextMax = kEndTextBytes - 1;

std::vector<std::string> lines_of(const std::string& source) {
    std::vector<std::string> lines;
    std::istringstream in(source);
    for (std::string line; std::getline(in, line);) {
        // Dropping the CR lets a source with CR LF endings match "picture" and "paint" exactly,
        // and keeps the CR out of the width count.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// The index counts from 0 and the message from 1, as editors do.
std::string at_line(size_t index, const std::string& what) {
    return "line " + std::to_string(index + 1) + ": " + what;
}

// The code page 437 bytes of a UTF-8 line; false when a character has no such byte.
bool to_cp437(const std::string& line, std::string* bytes) {
    *bytes = pc::utf8_to_cp437(line);
    // Converting back is the test: a character that did not survive the trip makes the two lines
    // differ, whatever byte it was turned into.
    return pc::cp437_to_utf8(*bytes) == line;
}

bool allowed(uint8_t attribute) {
    return std::find(std::begin(kPictureAttributes), std::end(kPictureAttributes), attribute) !=
           std::end(kPictureAttributes);
}

// "colour k 01": the letter k paints attribute 01h.
bool legend_line(const std::string& line, std::map<char, uint8_t>* legend, std::string* error) {
    std::istringstream in(line);
    std::string word, letter, hex;
    in >> word >> letter >> hex;
    unsigned value = 0;
    char rest = 0;
    // The trailing %c catches leftovers: "01" fills only value and gives 1, while "0G" reads 0,
    // puts the G in rest and gives 2, which is refused.
    if (word != "colour" || letter.size() != 1 || hex.size() != 2 ||
        std::sscanf(hex.c_str(), "%2x%c", &value, &rest) != 1) {
        *error = "a legend line is \"colour LETTER HEX\" (colour k 01)";
        return false;
    }
    // The value comes from two hex digits at most, so the cast to a byte loses nothing.
    if (!allowed(uint8_t(value))) {
        *error = "attribute " + hex +
                 " is not one the picture may use (01 03 09 0B 0F 11 13 1B "
                 "31 33 3B)";
        return false;
    }
    (*legend)[letter[0]] = uint8_t(value);
    return true;
}

}  // namespace

// On success the image holds kImageBytes bytes, a character and an attribute for each cell. On
// failure it may be partly filled, so it should be used only after true.
bool read_picture(const std::string& source, std::vector<uint8_t>* image, std::string* error) {
    std::vector<std::string> lines = lines_of(source);
    std::map<char, uint8_t> legend;
    uint8_t first_colour = 0;
    size_t i = 0;
    // Blank lines and lines starting with '#' are skipped only up to "picture". After it they are
    // part of the art, and i stays on the "picture" line for the positions below.
    for (; i < lines.size() && lines[i] != "picture"; ++i) {
        const std::string& line = lines[i];
        if (line.empty() || line[0] == '#') continue;
        if (!legend_line(line, &legend, error)) {
            *error = at_line(i, *error);
            return false;
        }
        // The map is ordered by letter, so its first entry is the first line's colour only while
        // it is alone: after k and then a, begin() would be a. If the first letter is given again
        // before another one, its newer attribute is taken.
        if (legend.size() == 1) first_colour = legend.begin()->second;
    }
    if (legend.empty()) {
        *error = "no colour lines before \"picture\"";
        return false;
    }
    // With "picture" at index 5 and 24 rows, the characters start at 6, "paint" stands at 30 and
    // the paint rows start at 31, so at least 55 lines are needed. Lines beyond that are not
    // looked at.
    size_t picture_at = i + 1, paint_at = picture_at + kPictureRows + 1;
    // The order matters: the length is tested first, so the look at the "paint" line cannot run
    // past the end.
    if (i == lines.size() || lines.size() < paint_at + kPictureRows ||
        lines[paint_at - 1] != "paint") {
        *error = "\"picture\" must be followed by 24 lines, then \"paint\" and 24 more";
        return false;
    }
    image->assign(kImageBytes, 0);
    // The whole image is blanked first, so that any cells beyond the picture rows hold a proper
    // blank and not two zero bytes.
    for (size_t cell = 0; cell < kImageBytes / 2; ++cell) {
        (*image)[cell * 2] = kBlankCharacter;
        (*image)[cell * 2 + 1] = kBlankAttribute;
    }
    for (int row = 0; row < kPictureRows; ++row) {
        std::string characters;
        // Converted before the width is checked, because a drawing character takes several bytes
        // in UTF-8 but one column on the screen.
        if (!to_cp437(lines[picture_at + row], &characters)) {
            *error = at_line(picture_at + row, "a character with no code page 437 form");
            return false;
        }
        const std::string& paint = lines[paint_at + row];
        // The longer of the two is not cut but refused, and the message names the characters' line
        // when both are too long.
        if (characters.size() > size_t(kColumns) || paint.size() > size_t(kColumns)) {
            *error =
                at_line(characters.size() > size_t(kColumns) ? picture_at + row : paint_at + row,
                        "more than 80 columns");
            return false;
        }
        // Short lines are filled out to the full width: missing characters become blanks and
        // missing paint takes the first colour, so an empty paint line colours its whole row with
        // it.
        for (int column = 0; column < kColumns; ++column) {
            uint8_t attribute = first_colour;
            if (size_t(column) < paint.size()) {
                auto colour = legend.find(paint[column]);
                // Every letter given must be in the legend, even under a blank. A space cannot be
                // one, since the legend is read word by word, so paint may end early but not have
                // gaps.
                if (colour == legend.end()) {
                    *error =
                        at_line(paint_at + row, "column " + std::to_string(column + 1) +
                                                    ": no colour line for '" + paint[column] + "'");
                    return false;
                }
                attribute = colour->second;
            }
            // Two bytes a cell, row after row: row 2, column 5 at 80 columns is cell 165, with its
            // character at byte 330 and its attribute at 331.
            size_t at = (size_t(row) * kColumns + column) * 2;
            (*image)[at] =
                size_t(column) < characters.size() ? uint8_t(characters[column]) : kBlankCharacter;
            (*image)[at + 1] = attribute;
        }
    }
    return true;
}

bool read_end_text(const std::string& source, std::vector<uint8_t>* text, std::string* error) {
    // Lines starting with '#' are left out wherever they stand, so a text line cannot begin with
    // one. Empty lines at the end go too, but those between text lines count. The numbers in the
    // messages below therefore count the lines kept, not those of the source.
    std::vector<std::string> lines;
    for (const std::string& line : lines_of(source))
        if (line.empty() || line[0] != '#') lines.push_back(line);
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    if (lines.size() != kEndTextLines + 1) {
        *error = "the end text is five lines and a date line, " + std::to_string(lines.size()) +
                 " lines given";
        return false;
    }
    std::string out;
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string bytes;
        if (!to_cp437(lines[i], &bytes)) {
            *error =
                "text line " + std::to_string(i + 1) + ": a character with no code page 437 form";
            return false;
        }
        // The width is that of the converted bytes, one a column. A line of 80 would already move
        // the cursor to the next row, and its CR LF would then leave an empty one.
        if (bytes.find(kDollar) != std::string::npos || bytes.size() >= size_t(kColumns)) {
            *error = "text line " + std::to_string(i + 1) +
                     (bytes.size() >= size_t(kColumns) ? ": longer than 79 characters"
                                                       : ": '$' would end the text there");
            return false;
        }
        // Five lines ended by CR LF; the date after a lone LF, then three lone LFs: a lone LF
        // moves the cursor down and keeps its column.
        if (i < kEndTextLines)
            out += bytes + "\r\n";
        else
            out += "\n" + bytes + "\n\n\n";
    }
    // The closing '$' is added before the size test, so it counts towards the limit and is part of
    // the length given out.
    out += kDollar;
    if (out.size() > kEndTextMax) {
        *error = "the end text takes " + std::to_string(out.size()) + " bytes, at most " +
                 std::to_string(kEndTextMax) + " fit";
        return false;
    }
    text->assign(out.begin(), out.end());
    return true;
}

std::string cpp_source(const std::vector<uint8_t>& image, const std::vector<uint8_t>& text) {
    std::string out =
        "// Made by introdata from data/songintro at build time; edit the sources there.\n"
        "#include \"songintro/intro_data.h\"\n\nnamespace songintro {\n\n";
    // Writes one array, 16 values a row: i % 16 is 0 at the start of each row and gives the line
    // break. An entry such as "0xFF," takes six bytes with its terminator, which fits in hex.
    auto table = [&out](const std::string& declaration, const std::vector<uint8_t>& bytes) {
        out += declaration;
        out += " = {";
        char hex[8];
        for (size_t i = 0; i < bytes.size(); ++i) {
            std::snprintf(hex, sizeof hex, "0x%02X,", bytes[i]);
            out += i % 16 ? " " : "\n    ";
            out += hex;
        }
        out += "\n};\n\n";
    };
    std::vector<uint8_t> padded = text;
    // The array has a fixed size, so the text is filled up with zeros in a copy, and text.size()
    // below still gives the true length. A text within read_end_text's limit is not cut by the
    // resize.
    padded.resize(kEndTextBytes, 0);
    table("const uint8_t IMAGEDATA[" + std::to_string(kImageBytes) + "]", image);
    table("const uint8_t ENDTEXT[" + std::to_string(kEndTextBytes) + "]", padded);
    out += "const size_t ENDTEXT_LENGTH = " + std::to_string(text.size()) + ";\n\n";
    out += "}  // namespace songintro\n";
    return out;
}

}  // namespace introdata
