#include "tools/artpack-render/rip_picture.h"

#include "platform/bgi/graphics.h"
#include "platform/machine/machine.h"
#include "ripview/commands.h"
#include "ripview/opening.h"
#include "ripview/reader.h"
#include "ripview/viewer.h"

namespace artpack_render {

namespace {

// The colour of the pixel command at the viewer's start. In the viewer it carries over from
// one picture to the next; here every picture starts as the first one of a session, so
// the result does not depend on which files share a call.
constexpr uint16_t kStartPixelColour = 0;

}  // namespace

std::string render_rip_picture(const std::string& dos_name, pc::Frame* frame) {
    static const char* const install_failure = ripview::InstallGraphics();
    if (install_failure) return install_failure;
    ripview::PixelColour = kStartPixelColour;
    ripview::ListFileName = dos_name;
    ripview::OpenPicture();
    ripview::PlayRipFile();
    // The viewer's snapshot while it waits for a key after the picture: a steady screen.
    pc::Machine& m = pc::machine();
    *frame = pc::render(m.screen, m.snapshot_frame(true), pc::Phase{true, true});
    pc::bgi::close_graphics();
    return "";
}

}  // namespace artpack_render
