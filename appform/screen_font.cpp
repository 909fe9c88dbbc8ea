/*
 * Reads glyphs from a font file into a table and hands such a table to the video adapter;
 * LoadScreenFont has to fill ScreenFont before SetScreenFont is given it.
 */
#include "appform/screen_font.h"

#include "platform/dos.h"
#include "platform/program.h"
#include "platform/video.h"

namespace appform {

uint8_t ScreenFont[kFontBytes];

// `table` needs room for count * size bytes, 4096 for the form's font.
void LoadScreenFont(const char* name, int first, int count, int size, uint8_t* table) {
    int handle = -1;
    int error = pc::dos_open(name, pc::OpenMode::Read, &handle);
    if (error != pc::kDosOk) pc::runtime_error(error);
    uint32_t position = 0;
    error =
        pc::dos_seek(handle, static_cast<int32_t>(first) * size, pc::SeekFrom::Start, &position);
    if (error != pc::kDosOk) pc::runtime_error(error);
    const unsigned wanted = static_cast<unsigned>(count) * static_cast<unsigned>(size);
    unsigned done = 0;
    error = pc::dos_read(handle, table, wanted, &done);
    if (error != pc::kDosOk) pc::runtime_error(error);
    // A file that ends early gives no read error, so the count is checked too.
    if (done < wanted) pc::runtime_error(kShortReadError);
    error = pc::dos_close(handle);
    if (error != pc::kDosOk) pc::runtime_error(error);
}

void SetScreenFont(int height, int /*block*/, int first, int count, const uint8_t* table) {
    pc::load_user_font(table, height, first, count);
}

}  // namespace appform
