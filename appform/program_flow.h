// The run of the form: start-up with the optional font, the palette flash, the category
// menu, the sections in order, the application file and the closing screen.
#pragma once

namespace appform {

int AppMain(int argc, char** argv);

void FlashIn();
void ChooseCategory();
// The moving colour band of the closing screen, until a key is waiting (it stays unread).
void RasterBar();

}  // namespace appform
