// SOUND.CFG: the input is the file. What loads from it starts the kit as the intro starts
// it (a few polls of output, then shut down) and is saved and loaded back unchanged; then
// the five setup menus, their choices taken from the bytes after the record, make a card
// that is saved, loaded back unchanged and started in the same way.
#include "songintro/sound_config.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "fuzz_machine.h"
#include "platform/dsik/sound.h"
#include "platform/machine/audio.h"
#include "platform/machine/machine.h"
#include "songintro/setup_menus.h"

namespace {

using pc::dsik::DSMCard;

constexpr size_t kRecordBytes = sizeof(DSMCard);
constexpr int kPolls = 2;
constexpr unsigned kPollMs = 10;
constexpr uint16_t kFirstPort = 0x210, kLastPort = 0x280;
constexpr uint16_t kSlowCardMaxRate = 22050;

void Check(bool holds) {
    if (!holds) std::abort();
}

void StartAndStop(const DSMCard& card) {
    if (pc::dsik::DSMInit(&card) != 0) return;
    pc::audio().seek(pc::machine().now() * pc::kSampleRate / 1'000'000'000);
    std::vector<int16_t> out(static_cast<size_t>(pc::kSampleRate) * kPollMs / 1000 * 2);
    for (int i = 0; i < kPolls; ++i) {
        pc::machine().delay_ms(kPollMs);
        pc::dsik::DSMPoll();
        pc::audio().render(out.data(), out.size() / 2);
    }
    pc::dsik::DSMDone();
}

void SaveAndLoadBack(const DSMCard& card) {
    Check(songintro::DSMSaveSetup(&card) == 0);
    DSMCard back{};
    Check(songintro::DSMLoadSetup(&back) == 0);
    Check(std::memcmp(&back, &card, kRecordBytes) == 0);
}

// The number of items of a menu: up to the first null, eight at most.
int Items(const songintro::TMenu& menu) {
    int count = 0;
    while (count < songintro::kMenuItems && menu.Items[count]) ++count;
    return count;
}

void ChooseFromMenus(const uint8_t* choice) {
    songintro::TMenu* const menus[] = {&songintro::CardMenu, &songintro::PortMenu,
                                       &songintro::IRQLineMenu, &songintro::DMAChanMenu,
                                       &songintro::MixRateMenu};
    for (songintro::TMenu* menu : menus)
        menu->Option = static_cast<int16_t>(*choice++ % Items(*menu));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::StartMachine();
    fuzz::WriteFile(songintro::kSoundConfigName, data, size);
    DSMCard card{};
    const int loaded = songintro::DSMLoadSetup(&card);
    Check(loaded == (size >= kRecordBytes ? 0 : 1));
    if (loaded != 0) return 0;
    Check(std::memcmp(&card, data, kRecordBytes) == 0);
    StartAndStop(card);
    SaveAndLoadBack(card);

    constexpr size_t kChoices = 5;
    if (size < kRecordBytes + kChoices) return 0;
    ChooseFromMenus(data + kRecordBytes);
    DSMCard chosen{};
    songintro::CardFromMenus(&chosen);
    Check(chosen.CardID == songintro::CardMenu.Option);
    Check(chosen.IOAddr >= kFirstPort && chosen.IOAddr <= kLastPort);
    if (chosen.CardID == pc::dsik::kCardSoundBlaster ||
        chosen.CardID == pc::dsik::kCardSoundBlasterPro)
        Check(chosen.MixRate <= kSlowCardMaxRate);
    SaveAndLoadBack(chosen);
    StartAndStop(chosen);
    return 0;
}
