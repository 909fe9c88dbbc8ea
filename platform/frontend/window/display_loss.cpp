#include "platform/frontend/window/display_loss.h"

#include <SDL2/SDL_syswm.h>
#include <X11/Xlib.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "platform/machine/pc_constants.h"

namespace pc {
namespace {

// What the handlers use: plain data, set up before they can run.
Window g_window = 0;
volatile sig_atomic_t g_lost = 0;
XErrorHandler g_previous = nullptr;
char g_line[256];
size_t g_line_length = 0;

// Requests about a window that no longer exists fail, one after another until the
// frontend stops drawing, as naming no window or drawable; they all mean the same. Other
// errors are SDL's and Xlib's concern as before.
int on_error(Display* display, XErrorEvent* error) {
    const bool no_such_window = error->error_code == BadWindow || error->error_code == BadDrawable;
    if (g_window != 0 && no_such_window && error->resourceid == g_window) {
        g_lost = 1;
        return 0;
    }
    return g_previous ? g_previous(display, error) : 0;
}

// The connection is gone: nothing of the display can be used again, and nothing the
// window frontend changed outlives the process. write() and _exit() only, as the usual
// exit path would call into the display once more.
int on_io_error(Display*) {
    if (::write(STDERR_FILENO, g_line, g_line_length) < 0) {
        // Standard error is gone too: the status says it.
    }
    _exit(kStatusBreak);  // as when the program is broken
}

void set_line(const std::string& text) {
    g_line_length = std::min(text.size(), sizeof g_line);
    std::memcpy(g_line, text.data(), g_line_length);
}

}  // namespace

void watch_x_display(SDL_Window* window, const std::string& program_name) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    const char* name = DisplayString(info.info.x11.display);
    set_line(program_name + ": the display " + (name ? name : "") + " has gone away\n");
    g_window = info.info.x11.window;
    g_previous = XSetErrorHandler(on_error);
    XSetIOErrorHandler(on_io_error);
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

bool x_window_lost() {
    return g_lost != 0;
}

bool destroys_x_window(const SDL_Event& event) {
    if (event.type != SDL_SYSWMEVENT || !event.syswm.msg ||
        event.syswm.msg->subsystem != SDL_SYSWM_X11)
        return false;
    const XEvent& x = event.syswm.msg->msg.x11.event;
    return x.type == DestroyNotify && x.xdestroywindow.window == g_window && g_window != 0;
}

}  // namespace pc
