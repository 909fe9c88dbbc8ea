// KOLTRIP.DAT: the input is the collection file the viewer's menu lists.
#include <cstddef>
#include <cstdint>

#include "fuzz_machine.h"
#include "ripview/picturelist.h"
#include "ripview/viewer.h"

using namespace ripview;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::StartMachine();
    TextFile f;
    TextFromBytes(f, data, size);
    if (ReadCollection(f)) {
        // With EntryCount at 3 this asks for entries 0 to 4, so Entry must also answer an index
        // beyond the count with strings within kMaxString.
        for (int i = 0; i <= EntryCount + 1; ++i) {
            const PictureEntry& entry = Entry(i);
            if (entry.Name.size() > kMaxString || entry.Description.size() > kMaxString)
                __builtin_trap();
        }
    } else if (EntryCount != 0) {
        // EntryCount outlives each input, so a failed read must leave it at zero.
        __builtin_trap();
    }
    TextClose(f);
    return 0;
}
