// The module converter: the input is a tracker module of any format libxmp reads; what
// converts is packed as a module file.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "dsmf_writer.h"
#include "module_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<uint8_t> bytes(data, data + size);
    modmaker::Conversion conversion;
    modmaker::Losses losses;
    std::string error;
    if (modmaker::convert_module(bytes, &conversion, &losses, &error)) {
        std::vector<uint8_t> file;
        modmaker::write_dsmf(conversion.module, &file, &error);
    }
    return 0;
}
