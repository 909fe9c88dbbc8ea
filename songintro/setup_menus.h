// The five setup menus with their stored defaults, and the card record their choices make.
#pragma once

#include "platform/dsik/sound.h"
#include "songintro/menu.h"

namespace songintro {

using pc::dsik::DSMCard;

extern TMenu CardMenu;
extern TMenu PortMenu;
extern TMenu IRQLineMenu;
extern TMenu DMAChanMenu;
extern TMenu MixRateMenu;

// Fills `Card` from the menus' current choices. The Sound Blaster and the Sound Blaster
// Pro mix at 22050 Hz at most.
void CardFromMenus(DSMCard* Card);

}  // namespace songintro
