// songintro: the sound setup and the music intro.
#include "platform/program.h"
#include "songintro/intro.h"

namespace {

// The keys, files and exit statuses here are written out by hand, so a change to the menus, to
// SOUND.CFG or to the loader has to be carried over into this text. Adjacent literals join with
// nothing between them: each line of the help needs its own \n, and the literal ending in "current
// " runs straight on into "folder".
constexpr pc::Command kCommand{
    .name = "songintro",
    .usage = "",
    .help =
        "Asks for the sound card in a chain of menus (card, I/O port, IRQ, DMA channel,\n"
        "mixing rate), keeps the answers in SOUND.CFG, and plays the group's song behind a\n"
        "text picture until a key is pressed, fading in and out; the end text follows.\n"
        "\n"
        "Keys: Up and Down move; Enter goes on; Esc on the card menu skips the setup (the\n"
        "SOUND.CFG of an earlier run is used), on a later menu goes back to the card menu.\n"
        "Any key ends the music.\n"
        "\n"
        "Files: it writes SOUND.CFG in the current folder and reads it back from there. It\n"
        "reads the song's module file d\u00c6\u253c\u00c6.\u25a01\u25a0 from the current "
        "folder or, where it has none,\n"
        "from the pack's data folder (beside the program, or share/artpack of an installed\n"
        "pack).\n"
        "\n"
        "Exit statuses:\n"
        "  0    the song was played and the end text shown\n"
        "  1    no setup, no sound system, or a module file that cannot be loaded (a line on\n"
        "       the screen says which)\n",
    .on_the_pc = true,
};

}  // namespace

// There is no return statement, so if run_program comes back the process ends with status 0.
int main(int argc, char** argv) {
    pc::run_program(kCommand, pc::Operands::kNone, argc, argv, songintro::IntroMain);
}
