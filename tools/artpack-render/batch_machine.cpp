#include "tools/artpack-render/batch_machine.h"

#include <filesystem>

#include "platform/dos/folder.h"
#include "platform/dos/host.h"
#include "platform/frontend/unattended/unattended.h"
#include "platform/machine/machine.h"

namespace artpack_render {

void start_batch_machine() {
    // C: is the host's root, as the drive setting of no setting has it. Each input's
    // folder becomes the current one in its turn: the working directory plays no part.
    pc::dos_host::start_in_folder("/");
    // Nobody watches and nobody types: time is virtual, and a picture that stops for a key
    // gets Enter at once, so it plays to its end.
    pc::machine().start("artpack-render", pc::make_unattended_frontend(pc::always_enter()));
}

void enter_folder_of(const std::string& host_path, std::string* dos_name) {
    const std::filesystem::path file = std::filesystem::absolute(host_path).lexically_normal();
    pc::dos_host::start_in_folder(file.parent_path().string());
    *dos_name = pc::dos_host::dos_name_in(file.parent_path().string(), file.filename().string());
}

}  // namespace artpack_render
