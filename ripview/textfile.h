// Text files as the viewer reads them: byte by byte through a buffer, a read past the
// end giving Ctrl-Z, and the end reached at the physical end or at a Ctrl-Z.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace ripview {

constexpr uint8_t kCtrlZ = 26;
constexpr uint8_t kCR = 13;
constexpr uint8_t kLF = 10;
constexpr size_t kMaxString = 255;  // the longest text a string variable holds

struct TextFile {
    int handle = -1;  // -1: no file behind the buffer
    std::vector<uint8_t> buffer;
    size_t pos = 0;
    bool drained = true;  // nothing left to read behind the buffer
};

// 0 or the DOS error code.
int TextOpen(TextFile& f, const char* name);
// A text held in memory, read the same way.
void TextFromBytes(TextFile& f, const void* data, size_t length);
int TextClose(TextFile& f);

// The next byte; Ctrl-Z once the file is exhausted. A read error ends the program with
// the input/output error report.
uint8_t TextReadChar(TextFile& f);
// True at the physical end or when the next byte is Ctrl-Z.
bool TextEof(TextFile& f);
// True when the next byte is `c`; nothing is read.
bool TextNextIs(TextFile& f, uint8_t c);
// One line without its end (CR, LF or CR LF), at most kMaxString characters kept and the
// rest of the line skipped.
std::string TextReadLine(TextFile& f);

}  // namespace ripview
