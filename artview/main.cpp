// artview: the pack's art browser and viewer. "artview FOLDER" starts in the host folder
// FOLDER, "artview FILE" shows that one file.
#include "artview/artview.h"
#include "platform/program.h"

namespace {

// Adjacent literals join into one help string, so each line of it carries its own \n. The
// designated initialisers have to stay in the order in which pc::Command declares its members, or
// the table no longer compiles.
constexpr pc::Command kCommand{
    .name = "artview",
    .usage = "[FOLDER | FILE]",
    .help =
        "Browses drives and folders for text art (*.ANS, *.BIN, *.XB, *.ADF, *.IDF, *.PCB,\n"
        "*.TND, *.ASC, *.NFO, *.DIZ, *.TXT), reads each file's SAUCE record and shows the\n"
        "file by it: ANSI art, binary text, PCBoard, TundraDraw and plain text in the\n"
        "scroller, XBin, ArtWorx and iCEDraw pictures there in their own font and palette,\n"
        "ANSI animations and the other character types in the player. A file without a\n"
        "record is first given one in the TagSmith form.\n"
        "\n"
        "  FOLDER  start the browser in FOLDER instead of the current folder\n"
        "  FILE    show FILE as the browser would, and end when its viewer is left\n"
        "\n"
        "Keys: Up, Down, PgUp, PgDn, Home and End move; Enter goes to a drive or a folder or\n"
        "shows a file; Esc leaves a viewer, and the browser through the exit screen.\n"
        "\n"
        "Files: it reads the art files of the folders it browses; TagSmith appends a record\n"
        "(the byte 0x1A and 128 bytes) to a file that has none. The start and exit screens\n"
        "are stored at the end of the program file.\n"
        "\n"
        "Exit statuses:\n"
        "  0    the browser or the file's viewer was left\n"
        "  255  Ctrl+Break\n",
    .on_the_pc = true,
};

}  // namespace

// Nothing is parsed here: run_program gets the command's description, the kind of operand it takes
// and ArtviewMain as the function to run. There is no return statement; should run_program come
// back, C++ ends main with status 0, the status the help gives for an ordinary exit.
int main(int argc, char** argv) {
    pc::run_program(kCommand, pc::Operands::kFolderOrFile, argc, argv, artview::ArtviewMain);
}
