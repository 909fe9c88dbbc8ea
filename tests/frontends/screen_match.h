// Whether a real frontend shows the screen of a headless snapshot. Snapshots show blinking
// characters in their "on" half and the cursor shown; a window or a terminal shows them in
// whatever phase the moment has, so both phases count as the same screen.
#pragma once

#include <string>

#include "platform/present/render.h"
#include "tests/frontends/reference_run.h"
#include "tests/terminal/tmux_pane.h"

namespace frontend_test {

// Empty when the window's frame `shown` (a screenshot, at the PC's resolution) is the
// snapshot's; else what differs, in words.
std::string frame_difference(const Snapshot& expected, const pc::Frame& shown);

// Empty when the pane shows the snapshot's text screen with its 80x25 cells from column
// `left`, row `top`: the same characters, and colours that follow the attributes (cells
// of one attribute all in one colour); else what differs, in words.
std::string pane_difference(const Snapshot& expected, const pc_test::PaneRows& pane, int left,
                            int top);

// The characters of a line of UTF-8 text, one string each.
std::vector<std::string> utf8_characters(const std::string& line);

}  // namespace frontend_test
