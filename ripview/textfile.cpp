/*
 * Serves text byte by byte from a buffer that Fill renews in chunks; every read and look-ahead
 * goes through Fill. Text in memory uses the same path with drained set, so Fill never turns to a
 * handle.
 */
#include "ripview/textfile.h"

#include "platform/dos.h"
#include "ripview/ioerror.h"

namespace ripview {

namespace {

constexpr size_t kChunk = 4096;

// True when a byte is at f.pos, reading the next chunk when the buffer is used up.
bool Fill(TextFile& f) {
    if (f.pos < f.buffer.size()) return true;
    if (f.drained) return false;
    f.buffer.resize(kChunk);
    f.pos = 0;
    unsigned done = 0;
    int error = pc::dos_read(f.handle, f.buffer.data(), kChunk, &done);
    if (error != pc::kDosOk) IoErrorExit(error);
    // A short read only shrinks the buffer; the end is taken to be reached when a read returns
    // nothing.
    f.buffer.resize(done);
    if (done == 0) f.drained = true;
    return done > 0;
}

}  // namespace

int TextOpen(TextFile& f, const char* name) {
    f.buffer.clear();
    f.pos = 0;
    // Stays set if the open fails, so later reads see an empty text instead of using a bad handle.
    f.drained = true;
    int error = pc::dos_open(name, pc::OpenMode::Read, &f.handle);
    if (error != pc::kDosOk) {
        f.handle = -1;
        return error;
    }
    f.drained = false;
    return pc::kDosOk;
}

void TextFromBytes(TextFile& f, const void* data, size_t length) {
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    f.handle = -1;
    f.buffer.assign(bytes, bytes + length);
    f.pos = 0;
    f.drained = true;
}

int TextClose(TextFile& f) {
    int error = pc::kDosOk;
    if (f.handle >= 0) error = pc::dos_close(f.handle);
    f.handle = -1;
    f.buffer.clear();
    f.pos = 0;
    f.drained = true;
    return error;
}

uint8_t TextReadChar(TextFile& f) {
    // A Ctrl-Z stored in the file looks the same to the caller, so loops test TextEof.
    if (!Fill(f)) return kCtrlZ;
    return f.buffer[f.pos++];
}

bool TextEof(TextFile& f) {
    return !Fill(f) || f.buffer[f.pos] == kCtrlZ;
}

bool TextNextIs(TextFile& f, uint8_t c) {
    return Fill(f) && f.buffer[f.pos] == c;
}

std::string TextReadLine(TextFile& f) {
    std::string line;
    while (!TextEof(f)) {
        uint8_t c = TextReadChar(f);
        if (c == kLF) break;
        if (c == kCR) {
            // TextNextIs may load a new chunk, so a CR LF split across two chunks still counts as
            // one line end.
            if (TextNextIs(f, kLF)) ++f.pos;
            break;
        }
        if (line.size() < kMaxString) line.push_back(static_cast<char>(c));
    }
    return line;
}

}  // namespace ripview
