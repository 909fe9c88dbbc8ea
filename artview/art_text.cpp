/*
 * Reads a file's art in blocks and filters the text in place in the caller's buffer. ReadArt
 * counts `left` down from the length given to OpenArt, and once `ended` is set it gives nothing
 * more.
 */
#include "artview/art_text.h"

#include "platform/dos.h"

namespace artview {

namespace {

constexpr uint8_t kCarriageReturn = 0x0D;
constexpr uint8_t kEndOfText = 0x1A;

}  // namespace

int OpenArt(const char* filename, uint32_t artLength, ARTTEXT_T* art) {
    *art = ARTTEXT_T{-1, artLength, 0, 0};
    return pc::dos_open(filename, pc::OpenMode::Read, &art->file);
}

unsigned ReadArt(ARTTEXT_T& art, uint8_t* bytes, unsigned count) {
    unsigned kept = 0;
    // A block of nothing but CRs gives no text: read on until there is some or it ends.
    while (kept == 0 && !art.ended && count > 0) {
        const unsigned want = art.left < count ? art.left : count;
        unsigned done = 0;
        if (want == 0) {
            // All the art is read, and one byte more tells whether the file goes on. It may land
            // in bytes[0], as nothing is kept yet.
            art.cut = pc::dos_read(art.file, bytes, 1, &done) == pc::kDosOk && done == 1;
            art.ended = 1;
            break;
        }
        if (pc::dos_read(art.file, bytes, want, &done) != pc::kDosOk || done == 0) {
            art.ended = 1;
            break;
        }
        art.left -= done;
        for (unsigned i = 0; i < done; ++i) {
            if (bytes[i] == kEndOfText) {
                art.ended = 1;
                break;
            }
            // `kept` never passes `i`, so no byte is overwritten before it is looked at: A, CR, B
            // becomes A, B.
            if (bytes[i] != kCarriageReturn) bytes[kept++] = bytes[i];
        }
    }
    return kept;
}

void CloseArt(ARTTEXT_T& art) {
    if (art.file >= 0) pc::dos_close(art.file);
    art.file = -1;
}

}  // namespace artview
