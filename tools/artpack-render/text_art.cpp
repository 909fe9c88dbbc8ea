#include "tools/artpack-render/text_art.h"

#include <algorithm>
#include <vector>

#include "artview/sauce.h"
#include "artview/tagsmith.h"
#include "artview/viewers.h"
#include "platform/console.h"
#include "platform/dos.h"
#include "platform/machine/quoted_name.h"
#include "tools/artpack-render/text_frame.h"

namespace artpack_render {

namespace {

using artview::SAUCEREC;
using artview::WORD_U;

constexpr int kCellBytes = 2;
// A binary-text file without a record: the width most such files have.
constexpr int kUnrecordedBinaryColumns = 160;
constexpr unsigned kReadBlock = 64 * 1024;

std::string too_large(long long columns, long long lines) {
    return "a picture of " + std::to_string(columns) + " x " + std::to_string(lines) +
           " cells is larger than the viewer holds";
}

std::string write_cells(const std::vector<WORD_U>& cells, int columns, int lines, bool ice,
                        const std::string& output) {
    const CellPicture picture{reinterpret_cast<const uint8_t*>(cells.data()), columns, lines, ice};
    return write_cell_picture(picture, output) ? "" : "cannot write " + pc::quoted_name(output);
}

// Sized by the record as the browser's ANSI viewer sizes it, and read through its own
// ANSI_Render; without a record, as the browser shows an untagged file: 80 columns and the
// lines its line count finds.
std::string render_ansi(const std::string& name, const SAUCEREC* record,
                        const std::string& output) {
    SAUCEREC untagged{};
    if (!record) {
        const int lines = artview::ANSI_LineCount(name.c_str());
        untagged.TInfo1 = pc::kColumns;
        untagged.TInfo2 = static_cast<uint16_t>(std::min(lines, artview::kMostLines));
        record = &untagged;
    }
    int columns = 0, lines = 0;
    const long long size = artview::ANSI_Size(*record, &columns, &lines);
    if (size > artview::kMaxPictureBytes) return too_large(columns, lines);
    std::vector<WORD_U> cells(static_cast<size_t>(size) / kCellBytes, WORD_U{});
    int file = -1;
    if (pc::dos_open(name.c_str(), pc::OpenMode::Text, &file) != pc::kDosOk)
        return "cannot open the file";
    artview::ANSI_Render(file, cells.data(), columns, lines);
    pc::dos_close(file);
    return write_cells(cells, columns, lines, record->Flags & artview::kIceColours, output);
}

// Sized as the browser's binary viewer sizes it: FileType x 2 cells a row, as many whole
// rows as the record's FileSize and the file both hold; without a record, 160 columns
// and the whole file.
std::string render_binary(const std::string& name, const SAUCEREC* record,
                          const std::string& output) {
    int file = -1;
    if (pc::dos_open(name.c_str(), pc::OpenMode::Read, &file) != pc::kDosOk)
        return "cannot open the file";
    uint32_t length = 0;
    const bool sized = pc::dos_seek(file, 0, pc::SeekFrom::End, &length) == pc::kDosOk &&
                       pc::dos_seek(file, 0, pc::SeekFrom::Start, nullptr) == pc::kDosOk;
    const int columns = record ? record->FileType * 2 : kUnrecordedBinaryColumns;
    const uint32_t size =
        record ? std::min(static_cast<uint32_t>(record->FileSize), length) : length;
    const long long lines = columns > 0 ? size / kCellBytes / columns : 0;
    std::string error;
    if (!sized) {
        error = "cannot read the file";
    } else if (columns == 0) {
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
    return write_cells(cells, columns, static_cast<int>(lines),
                       record && record->Flags & artview::kIceColours, output);
}

}  // namespace

std::optional<PictureKind> recorded_kind(const std::string& dos_name) {
    SAUCEREC record{};
    if (!artview::GetSAUCE(dos_name.c_str(), &record)) return std::nullopt;
    if (record.DataType == artview::kDataBinaryText) return PictureKind::BinaryText;
    if (record.DataType != artview::kDataCharacter) return std::nullopt;
    return record.FileType == artview::kFileRip ? PictureKind::Rip : PictureKind::Ansi;
}

std::string render_text_art(const std::string& dos_name, PictureKind kind,
                            const std::string& output) {
    SAUCEREC record{};
    const bool found = artview::GetSAUCE(dos_name.c_str(), &record) == 1;
    if (kind == PictureKind::BinaryText) {
        const bool usable = found && record.DataType == artview::kDataBinaryText;
        return render_binary(dos_name, usable ? &record : nullptr, output);
    }
    const bool usable = found && record.DataType == artview::kDataCharacter;
    return render_ansi(dos_name, usable ? &record : nullptr, output);
}

}  // namespace artpack_render
