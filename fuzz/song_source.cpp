// The song source reader: the input is a song source; what it reads is packed as a module
// file. Instruments are synthesized, so the inputs are kept short.
#include "song_source.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "dsmf_writer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    constexpr size_t kLongest = 4096;
    if (size > kLongest) return 0;
    modmaker::Module module;
    std::string error;
    if (modmaker::read_song_source(std::string(reinterpret_cast<const char*>(data), size), &module,
                                   &error)) {
        std::vector<uint8_t> file;
        modmaker::write_dsmf(module, &file, &error);
    }
    return 0;
}
