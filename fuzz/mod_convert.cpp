// The MOD converter: the input is a MOD file; what converts is packed as a module file.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "dsmf_writer.h"
#include "mod_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<uint8_t> bytes(data, data + size);
    modmaker::Module module;
    modmaker::Dropped dropped;
    std::string error;
    if (modmaker::read_mod(bytes, &module, &dropped, &error)) {
        std::vector<uint8_t> file;
        modmaker::write_dsmf(module, &file, &error);
    }
    return 0;
}
