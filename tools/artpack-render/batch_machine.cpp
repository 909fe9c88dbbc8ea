#include "tools/artpack-render/batch_machine.h"

#include <cstdlib>
#include <filesystem>

#include "platform/dos/folder.h"
#include "platform/dos/host.h"
#include "platform/frontend/frontend.h"
#include "platform/keyboard.h"
#include "platform/machine/clock.h"
#include "platform/machine/machine.h"

namespace artpack_render {
namespace {

// Nobody watches and nobody types: time is virtual, and a picture that stops for a key
// gets Enter at once, so it plays to its end.
class BatchFrontend final : public pc::Frontend {
   public:
    std::unique_ptr<pc::Clock> make_clock() override {
        return std::make_unique<pc::VirtualClock>();
    }
    void open(pc::Machine&) override {}
    void pump(pc::Machine&) override {}
    void idle_until(pc::Machine& m, int64_t until) override { m.clock().advance_to(until); }
    void keyboard_wanted(pc::Machine& m, bool blocking) override {
        if (blocking && !m.key_in_buffer()) m.push_key(pc::kKeyEnter);
    }
    void close(pc::Machine&, int) override {}
};

}  // namespace

void start_batch_machine() {
    setenv("ARTPACK_DRIVES", "C=/", 1);
    // Each input's folder becomes the current one in its turn: the working directory plays
    // no part.
    pc::dos_host::start_in_folder("/");
    pc::machine().start("artpack-render", std::make_unique<BatchFrontend>());
}

void enter_folder_of(const std::string& host_path, std::string* dos_name) {
    const std::filesystem::path file = std::filesystem::absolute(host_path).lexically_normal();
    pc::dos_host::start_in_folder(file.parent_path().string());
    *dos_name = pc::dos_host::dos_name_in(file.parent_path().string(), file.filename().string());
}

}  // namespace artpack_render
