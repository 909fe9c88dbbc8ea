#include "appform/screen_font.h"

#include "platform/console.h"
#include "platform/dos.h"
#include "platform/video.h"

namespace appform {

uint8_t ScreenFont[kFontBytes];

void RuntimeError(int code) {
    pc::print("Runtime error %u at 0000:0000.\r\n", static_cast<unsigned>(code));
    pc::dos_exit(code);
}

void LoadScreenFont(const char* name, int first, int count, int size, uint8_t* table) {
    int handle = -1;
    int error = pc::dos_open(name, pc::OpenMode::Read, &handle);
    if (error != pc::kDosOk) RuntimeError(error);
    uint32_t position = 0;
    error =
        pc::dos_seek(handle, static_cast<int32_t>(first) * size, pc::SeekFrom::Start, &position);
    if (error != pc::kDosOk) RuntimeError(error);
    const unsigned wanted = static_cast<unsigned>(count) * static_cast<unsigned>(size);
    unsigned done = 0;
    error = pc::dos_read(handle, table, wanted, &done);
    if (error != pc::kDosOk) RuntimeError(error);
    if (done < wanted) RuntimeError(kShortReadError);
    error = pc::dos_close(handle);
    if (error != pc::kDosOk) RuntimeError(error);
}

void SetScreenFont(int height, int /*block*/, int first, int count, const uint8_t* table) {
    pc::load_user_font(table, height, first, count);
}

}  // namespace appform
