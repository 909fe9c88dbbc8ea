#include "songintro/intro.h"

#include <cstring>

#include "platform/console.h"
#include "platform/dos.h"
#include "platform/dsik/sound.h"
#include "platform/keyboard.h"
#include "platform/speaker.h"
#include "songintro/intro_data.h"
#include "songintro/load.h"
#include "songintro/menu.h"
#include "songintro/setup_menus.h"
#include "songintro/sound_config.h"
#include "songintro/textui.h"
#include "songintro/timer.h"

namespace songintro {

const char ModuleFileName[] = "\x64\x92\xC5\x92\x2E\xFE\x31\xFE";

namespace {

using namespace pc::dsik;

constexpr int kGravisUltrasound = 5;  // the card menu's item that has no mixing rate
constexpr uint16_t kPollRate = 70;    // what the kit needs to keep its output fed
constexpr int kFadeSteps = 256;
constexpr unsigned kFadeStepMs = 20;
constexpr uint8_t kDosEnd = '$';  // ends DOS output

enum TSetup { kSetupSaved, kSetupAborted };

// Prints one line on standard output.
void Say(const char* Text) {
    pc::put_text(Text);
    pc::put_text("\r\n");
}

// The menu chain: Esc on the card menu aborts, Esc on a later one starts again from the
// card menu, Enter on the last one saves. The Ultrasound has no mixing-rate menu.
TSetup RunSetupMenus() {
    for (;;) {
        if (DoMenu(&CardMenu) == kMenuEsc) return kSetupAborted;
        if (DoMenu(&PortMenu) == kMenuEsc) continue;
        if (DoMenu(&IRQLineMenu) == kMenuEsc) continue;
        if (DoMenu(&DMAChanMenu) == kMenuEsc) continue;
        if (CardMenu.Option != kGravisUltrasound && DoMenu(&MixRateMenu) == kMenuEsc) continue;
        return kSetupSaved;
    }
}

void Setup() {
    SetTextMode();
    const TSetup Outcome = RunSetupMenus();
    SetTextMode();
    if (Outcome == kSetupAborted) {
        Say("Setup aborted.");
    } else {
        DSMCard SoundCard{};
        CardFromMenus(&SoundCard);
        Say(DSMSaveSetup(&SoundCard) == 0 ? "Setup file saved." : "Error saviing SOUND.CFG file.");
    }
    SetTextMode();
}

void SayLoadFailure() {
    static const char* const Messages[] = {
        nullptr,           "Not enough system memory.", "Not enough card memory.",
        "File not found.", "Invalid file format.",      "File damaged."};
    if (DSMStatus > 0 && DSMStatus < static_cast<int>(std::size(Messages)))
        Say(Messages[DSMStatus]);
}

// The end text through DOS output, up to its '$'.
void PrintEndText() {
    for (size_t i = 0; i < ENDTEXT_LENGTH && ENDTEXT[i] != kDosEnd; ++i) pc::put_char(ENDTEXT[i]);
}

// The picture, the fade-in, the wait for a key (left in the buffer), the fade-out. The
// timer service calls the kit's poll routine meanwhile.
void PlayBehindPicture(DSM* Module) {
    DSMSetupVoices(Module->Song.NumChannels, Module->Song.MasterVolume);
    DSMPlayMusic(Module);
    pc::hide_cursor();
    std::memcpy(pc::text_buffer(), IMAGEDATA, pc::kTextBufferBytes);
    TSInit();
    TSSetRate(kPollRate);
    TSSetRoutine(DSMPoll);
    for (int Volume = 0; Volume < kFadeSteps; ++Volume) {
        DSMSetMusicVolume(Volume);
        pc::delay(kFadeStepMs);
    }
    // Ctrl+Break puts its own word in the buffer: it ends this wait like any key.
    while (!pc::key_waiting()) {
    }
    for (int Volume = kFadeSteps - 1; Volume >= 1; --Volume) {
        DSMSetMusicVolume(Volume);
        pc::delay(kFadeStepMs);
    }
}

}  // namespace

int IntroMain(int, char**) {
    Setup();
    DSMCard Card{};
    if (DSMLoadSetup(&Card) != 0) {
        Say("Please run SETUP.EXE to configure.");
        return 1;
    }
    if (DSMInit(&Card) != 0) {
        Say("Error Initializing the Sound System.");
        return 1;
    }
    DSM* Module = DSMLoad(pc::data_file(ModuleFileName).c_str(), 0);
    if (!Module) {
        SayLoadFailure();
        DSMDone();
        return 1;
    }
    Say("Playing music.");
    PlayBehindPicture(Module);
    DSMStopMusic();
    DSMFree(Module);
    SetTextMode();
    PrintEndText();
    TSDone();
    TSRestoreTime();
    DSMDone();
    return 0;
}

}  // namespace songintro
