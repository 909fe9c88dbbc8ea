// The iCEDraw IDF loader on a file's art (art_loader.h).
#include "art_loader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzz::FuzzLoader(artview::IDF_Load, data, size);
}
