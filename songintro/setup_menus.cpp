/*
 * Turns the choices of five menus into one sound card record. Each menu holds its default in
 * Option, counted from 0, and CardFromMenus uses that number directly as card number, port step or
 * table index. Menu texts and value tables are tied by position alone, so an item moved in one
 * must move in the other.
 */
#include "songintro/setup_menus.h"

#include <cstdint>

namespace songintro {
namespace {

using namespace pc::dsik;

constexpr uint16_t kFirstPort = 0x210;
constexpr uint16_t kPortStep = 0x10;
constexpr uint8_t IRQLines[kMenuItems] = {2, 3, 5, 7, 10, 11, 12, 15};
constexpr uint8_t DMAChannels[] = {0, 1, 3};
constexpr uint16_t MixRates[kMenuItems] = {8000, 12000, 16000, 20000, 22000, 28000, 36000, 44100};
constexpr uint16_t kSlowCardMaxRate = 22050;

}  // namespace

TMenu CardMenu = {
    .Title = " Select Soundcard ",
    .Option = 1,
    .Items = {"None               ", "Sound Blaster      ", "Sound Blaster 2.01 ",
              "Sound Blaster Pro  ", "Sound Blaster 16   ", "Gravis Ultrasound  "},
};

TMenu PortMenu = {
    .Title = " Select I/O Port ",
    .Option = 1,
    .Items = {"210", "220", "230", "240", "250", "260", "270", "280"},
};

TMenu IRQLineMenu = {
    .Title = " Select IRQ Line ",
    .Option = 3,
    .Items = {"IRQ 2 ", "IRQ 3 ", "IRQ 5 ", "IRQ 7 ", "IRQ 10", "IRQ 11", "IRQ 12", "IRQ 15"},
};

TMenu DMAChanMenu = {
    .Title = " Select DMA Channel ",
    .Option = 1,
    .Items = {"DMA 0", "DMA 1", "DMA 3"},
};

TMenu MixRateMenu = {
    .Title = " Select Mixing Rate ",
    .Option = 4,
    .Items = {" 8000 Hz", "12000 Hz", "16000 Hz", "20000 hz", "22000 Hz", "28000 Hz", "36000 Hz",
              "44100 Hz"},
};

void CardFromMenus(DSMCard* Card) {
    Card->CardID = static_cast<uint8_t>(CardMenu.Option);
    Card->Flags = 0;
    // The default Option 1 gives 0x210 + 0x10 * 1 = 0x220, the second item's text.
    Card->IOAddr = static_cast<uint16_t>(kFirstPort + kPortStep * PortMenu.Option);
    Card->IRQNum = IRQLines[IRQLineMenu.Option];
    // The table has three entries, so Option must be 0 to 2 here.
    Card->DRQNum = DMAChannels[DMAChanMenu.Option];
    Card->MixRate = MixRates[MixRateMenu.Option];
    // The cap comes after the table lookup: 28000 becomes 22050, while 22000 stays as chosen.
    if ((Card->CardID == kCardSoundBlaster || Card->CardID == kCardSoundBlasterPro) &&
        Card->MixRate >= kSlowCardMaxRate)
        Card->MixRate = kSlowCardMaxRate;
}

}  // namespace songintro
