// ripview: the group's RIP pictures on the EGA screen. "ripview FOLDER" runs in the host
// folder FOLDER, "ripview FILE" shows that one picture.
#include "platform/program.h"
#include "ripview/viewer.h"

namespace {

// The name also opens the lines that refuse an operand, and it is what the frontend choice and the
// machine are given. The status N of the help text comes from IoErrorExit: DOS error 5 prints
// "Runtime error 5 at 0000:0000." and ends with status 5.
constexpr pc::Command kCommand{
    .name = "ripview",
    .usage = "[FOLDER | FILE]",
    .help =
        "Shows RIPscrip pictures on a 640x350, 16-colour EGA screen, picked from its menu of\n"
        "the group's collection (KOLTRIP.DAT) or of the *.RIP files of the current folder.\n"
        "\n"
        "  FOLDER  run in FOLDER instead of the current folder\n"
        "  FILE    show the picture FILE, wait for a key and end\n"
        "\n"
        "Keys in the menu: Up and Down move; Enter shows the picture; F1 the help box; F2 the\n"
        "collection; F3 the folder's *.RIP files; Esc quits. Any key ends a picture.\n"
        "\n"
        "Files: KOLTRIP.DAT, the pictures (*.RIP) and the icons they load (*.ICN), from the\n"
        "current folder or, where it has none of that name, from the pack's data folder\n"
        "(beside the program, or share/artpack of an installed pack). It writes nothing.\n"
        "\n"
        "Exit statuses:\n"
        "  1    the program ended, by Esc or after an abort message on the top row\n"
        "  N    a picture or icon file there could not be read: the DOS error N, shown as\n"
        "       \"Runtime error N at 0000:0000.\"\n"
        "  255  Ctrl+Break\n",
    .on_the_pc = true,
};

}  // namespace

// ViewerMain never sees the host's options. It gets argc 1 for a plain start or a folder, and argc
// 2 with the DOS name for a file. The call does not return.
int main(int argc, char** argv) {
    pc::run_program(kCommand, pc::Operands::kFolderOrFile, argc, argv, ripview::ViewerMain);
}
