/*
 * Turns the frontend setting into a frontend object that the caller owns. A named choice goes
 * straight to its maker and never falls back to another, while "auto" checks the host first and
 * tries a window, then a terminal. Every path that yields null prints one message to standard
 * error, so the caller need not add its own.
 */
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/frontend/frontend.h"
#include "platform/machine/settings.h"

namespace pc {
namespace {

bool display_available() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // A variable that is set but empty counts as no display: DISPLAY="" alone gives false.
    return (x11 && *x11) || (wayland && *wayland);
}

bool terminal_available() {
    return isatty(STDIN_FILENO) && isatty(STDOUT_FILENO);
}

// Null also when the build leaves the window frontend out, so callers handle both cases alike.
std::unique_ptr<Frontend> window() {
#ifdef ARTPACK_WINDOW_FRONTEND
    return make_window_frontend();
#else
    return nullptr;
#endif
}

std::unique_ptr<Frontend> terminal() {
#ifdef ARTPACK_TERMINAL_FRONTEND
    return make_terminal_frontend();
#else
    return nullptr;
#endif
}

}  // namespace

std::unique_ptr<Frontend> choose_frontend(const std::string& program_name,
                                          const Settings& settings) {
    const std::string& choice = settings.frontend;
    std::unique_ptr<Frontend> chosen;
    if (choice == "headless") return make_headless_frontend(settings);
    // The display variables are not consulted here; the maker alone decides.
    if (choice == "window") {
        chosen = window();
        if (!chosen)
            std::fprintf(stderr, "%s: no window can be opened here\n", program_name.c_str());
        return chosen;
    }
    if (choice == "terminal") {
        chosen = terminal();
        if (!chosen)
            std::fprintf(stderr, "%s: standard input and output are not a terminal\n",
                         program_name.c_str());
        return chosen;
    }
    if (choice != "auto") {
        std::fprintf(
            stderr, "%s: ARTPACK_FRONTEND must be auto, window, terminal or headless, not \"%s\"\n",
            program_name.c_str(), choice.c_str());
        return nullptr;
    }
    if (display_available()) chosen = window();
    // Also reached when a display was announced but window() gave null.
    if (!chosen && terminal_available()) chosen = terminal();
    // Headless runs only when asked for: a run that nobody sees and that ends when its
    // (empty) key script is used up is no way to start a program by mistake.
    if (!chosen)
        std::fprintf(stderr,
                     "%s: no display and no terminal (ARTPACK_FRONTEND=headless runs without "
                     "either)\n",
                     program_name.c_str());
    return chosen;
}

}  // namespace pc
