// The text modes pictures are shown in: the browser's 80 x 25 in 9 x 16 dots, or the one a
// picture's record asks for with its font and letter spacing (80 x 50 or 80 x 43 in the
// 8 x 8 font, 80 x 25 in the EGA's 8 x 14, characters 8 dots wide), or the one a picture's
// own font and palette make.
#pragma once

#include "artview/art_picture.h"
#include "artview/sauce.h"

namespace artview {

// 1 when the record asks for a mode other than the browser's own.
int OwnMode(const SAUCEINFO_T& sauce);
// Sets the text mode the record asks for, the whole screen as the console window and the
// cursor hidden; nothing is done when that is the browser's own mode. Returns OwnMode: 1
// when StandardMode must give the browser its mode back.
int PictureMode(const SAUCEINFO_T& sauce);
// The text mode a loaded picture asks for: its own font (of 512 characters, too) or the
// ROM's of its height, else the record's; its palette in the DAC; its letter spacing. The
// whole screen becomes the console window, cursor hidden. Returns 1 when StandardMode must
// give the browser its mode, font and colours back.
int LoadedPictureMode(const SAUCEINFO_T& sauce, const ARTPICTURE_T& picture);
// The browser's mode again, cursor hidden; the screen is cleared.
void StandardMode();

}  // namespace artview
