// The text-mode menu: the list on rows 16 to 20, the highlight markers and the keys.
#pragma once

namespace ripview {

// Shows the menu for the current ListMode and returns once a picture file is open and the
// graphics screen is on; every other way out ends the program.
void PickPicture();

}  // namespace ripview
