// The art of a file as the viewers read it: as a text-mode read gives it (every CR byte
// dropped, the first 0x1A ends it) and never past the end of the art, so a record and its
// comment block behind art without an end-of-file mark are not read as art.
#pragma once

#include <cstdint>

namespace artview {

struct ARTTEXT_T {
    int file;
    uint32_t left;  // bytes of the file that are art and not yet read
    int ended;      // the art's end, an end-of-file mark or a failed read was met
    int cut;        // the art's end was met with more of the file after it
};

// Opens `filename` to read its first `artLength` bytes as text. The DOS error of the open,
// or pc::kDosOk.
int OpenArt(const char* filename, uint32_t artLength, ARTTEXT_T* art);
// Up to `count` bytes of the text into `bytes`; 0 at its end (also when a read fails).
unsigned ReadArt(ARTTEXT_T& art, uint8_t* bytes, unsigned count);
void CloseArt(ARTTEXT_T& art);

}  // namespace artview
