// Where the frame goes in the window: the machine's picture is shown at the 4:3 shape of
// the monitor it was made for, as large as the window allows, centred with black bars.
#pragma once

namespace pc {

struct WindowRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const WindowRect&) const = default;
};

// The largest 4:3 rectangle centred in a `width` x `height` drawable (empty when the
// drawable is smaller than 4x3).
WindowRect letterbox(int width, int height);

// The window's first size on a desktop whose usable area is `width` x `height`: the text
// frame's 720 columns at 4:3, grown in half steps while it fits with room to spare, and
// shrunk to fit a desktop smaller than that.
WindowRect initial_window_size(int width, int height);

}  // namespace pc
