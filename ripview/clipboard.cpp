// The level-1 commands: the clipboard ("1C" get, "1P" put), icons from files ("1I") and
// the copy of a screen region ("1G").
#include <string>

#include "platform/bgi/graphics.h"
#include "platform/dos.h"
#include "ripview/args.h"
#include "ripview/commands.h"
#include "ripview/files.h"
#include "ripview/ioerror.h"

namespace ripview {

namespace bgi = pc::bgi;

std::vector<uint8_t> Clipboard;

namespace {

constexpr int kByteColumns = 8;  // a region copy keeps whole bytes of each plane
constexpr int kIconNameStart = 12;
constexpr unsigned kMaxImageBytes = 65535;
constexpr int kImageHeaderBytes = 4;  // width - 1, height - 1
constexpr int kImageOverhead = 6;
constexpr int kPlanes = 4;
constexpr int kLabelColour = 15;

int Coord(std::string_view s, int position) {
    return SignedArgAt(s, position, 2);
}

// Stores a region as a new image; empty when it is reversed or above the size limit.
std::vector<uint8_t> TakeImage(int x0, int y0, int x1, int y1) {
    if (x1 < x0 || y1 < y0) return {};
    unsigned size = bgi::image_size(x0, y0, x1, y1);
    if (size == 0 || size > kMaxImageBytes) return {};
    std::vector<uint8_t> image(size);
    bgi::get_image(x0, y0, x1, y1, image);
    return image;
}

// True when `image` holds every row its header promises.
bool WholeImage(const std::vector<uint8_t>& image) {
    if (image.size() < kImageHeaderBytes) return false;
    unsigned width = (image[0] | image[1] << 8) + 1;
    unsigned height = (image[2] | image[3] << 8) + 1;
    unsigned need = kImageOverhead + height * kPlanes * ((width + 7) / 8);
    return need <= image.size();
}

int FloorTo(int v, int step) {
    return v >= 0 ? v - v % step : -((-v + step - 1) / step) * step;
}
int CeilTo(int v, int step) {
    return -FloorTo(-v, step);
}

void ShowMissingIcon(int x, int y, const std::string& name) {
    bgi::TextSettings text = bgi::get_text_settings();
    int colour = bgi::get_colour();
    bgi::set_text_style(bgi::kDefaultFont, bgi::kHorizontal, 1);
    bgi::set_colour(kLabelColour);
    bgi::text_at(x, y, name);
    bgi::text_at(x, y + bgi::text_height(name), "not found");
    bgi::set_colour(colour);
    bgi::set_text_style(text.font, text.direction, text.char_size);
}

// The whole icon file; an open or read failure ends the program with the error report.
// Empty when the file is larger than an image can be.
std::vector<uint8_t> ReadIconFile(const std::string& name) {
    int handle = -1;
    int error = pc::dos_open(pc::data_file(name).c_str(), pc::OpenMode::Read, &handle);
    if (error != pc::kDosOk) IoErrorExit(error);
    uint32_t size = 0;
    error = pc::dos_seek(handle, 0, pc::SeekFrom::End, &size);
    // The end of a file of 4 GiB or more lies past every file position DOS can give: such a
    // file is larger than an image, as any other above the limit.
    const bool too_large = error == pc::kDosInvalidFunction || size > kMaxImageBytes;
    if (error == pc::kDosInvalidFunction) error = pc::kDosOk;
    uint32_t start = 0;
    if (error == pc::kDosOk) error = pc::dos_seek(handle, 0, pc::SeekFrom::Start, &start);
    if (error != pc::kDosOk) IoErrorExit(error);
    std::vector<uint8_t> image;
    if (!too_large) {
        image.resize(size);
        unsigned done = 0;
        error = pc::dos_read(handle, image.data(), size, &done);
        if (error != pc::kDosOk) IoErrorExit(error);
        image.resize(done);
    }
    error = pc::dos_close(handle);
    if (error != pc::kDosOk) IoErrorExit(error);
    return image;
}

}  // namespace

void EmptyClipboard() {
    Clipboard = {};
}

void GetImageCommand(std::string_view s) {
    std::vector<uint8_t> image = TakeImage(Coord(s, 3), Coord(s, 5), Coord(s, 7), Coord(s, 9));
    if (!image.empty()) Clipboard = std::move(image);
}

void PutImageCommand(std::string_view s) {
    if (!Clipboard.empty()) bgi::put_image(Coord(s, 3), Coord(s, 5), Clipboard, ArgAt(s, 7, 2));
}

void LoadIcon(std::string_view s) {
    int x = Coord(s, 3), y = Coord(s, 5);
    int mode = ArgAt(s, 7, 2);
    bool to_clipboard = ArgAt(s, 9, 1) == 1;
    std::string name(s.size() >= kIconNameStart ? s.substr(kIconNameStart - 1) : "");
    if (!FileExists(name)) {
        if (to_clipboard) EmptyClipboard();
        ShowMissingIcon(x, y, name);
        return;
    }
    std::vector<uint8_t> image = ReadIconFile(name);
    if (!WholeImage(image)) return;
    bgi::put_image(x, y, image, mode);
    if (to_clipboard) Clipboard = std::move(image);
}

void CopyRegion(std::string_view s) {
    int x0 = FloorTo(Coord(s, 3), kByteColumns);
    int x1 = CeilTo(Coord(s, 7), kByteColumns);
    int y0 = Coord(s, 5), y1 = Coord(s, 9);
    std::vector<uint8_t> image = TakeImage(x0, y0, x1, y1);
    if (!image.empty()) bgi::put_image(x0, Coord(s, 13), image, bgi::kPutCopy);
}

}  // namespace ripview
