// The art browser's spine: start-up, the browse loop over drives, folders and art files,
// the dispatch of a picked file to its viewer by its SAUCE record, and the exit screen.
#pragma once

namespace artview {

// The program: the start screen with the browser box until Esc, then the exit screen. With
// a file name as its argument, only that file is shown, as the browser shows a pick, and
// the program goes on to the exit screen when the viewer is left.
int ArtviewMain(int argc, char** argv);

}  // namespace artview
