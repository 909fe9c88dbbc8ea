// When the X display or the window goes from under the program. Xlib's own handlers print
// their text and call exit(), whose teardown calls into SDL on a dead connection and never
// returns; these end the program at once when the connection is lost, and mark the window
// as gone when it was destroyed from outside, so that the frontend can treat that as
// closing it.
#pragma once

#include <SDL2/SDL.h>

#include <string>

namespace pc {

// Takes over Xlib's error handlers for `window`'s display when SDL runs it on X11;
// `program_name` begins the line printed when the display goes away. Does nothing under
// other video drivers.
void watch_x_display(SDL_Window* window, const std::string& program_name);

// The window has been destroyed by someone else: an X request about it failed.
bool x_window_lost();

// `event` is the X server's notice that the window was destroyed (the frontend receives
// such notices as SDL_SYSWMEVENT once watch_x_display has switched them on).
bool destroys_x_window(const SDL_Event& event);

}  // namespace pc
