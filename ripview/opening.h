// The opening of the chosen picture: the graphics screen on and the file open.
#pragma once

namespace ripview {

// Empties the clipboard, switches the EGA graphics screen on, resets the reader and opens
// ListFileName as PictureFile. An adapter below EGA or a failing graphics screen ends the
// program with an abort message; a file that cannot be opened with the error report.
void OpenPicture();

}  // namespace ripview
