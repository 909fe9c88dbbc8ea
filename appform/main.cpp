// appform: the group's membership application form.
#include "appform/program_flow.h"
#include "platform/program.h"

namespace {

// The exit statuses listed here are kept by other code: WriteApplicationFile ends the program with
// 1, LoadScreenFont with a runtime error, and AppMain returns 0 after the closing screen. The 4096
// bytes are 256 glyphs of 16 bytes, so this text has to change along with the font constants or
// those exits.
constexpr pc::Command kCommand{
    .name = "appform",
    .usage = "",
    .help =
        "The KOLT membership application form: it asks for a category (artist, programmer\n"
        "or courier) and that category's questions, some general questions and the\n"
        "applicant's personal details, and writes the answers to KOLTAPP.TXT.\n"
        "\n"
        "Keys: Up and Down move; Enter opens a field, chooses the category or leaves a\n"
        "section on DONE; Esc leaves a section once its required answers are in. In a field:\n"
        "type, Backspace; Enter keeps what was typed, Esc the old answer.\n"
        "\n"
        "Files: it writes KOLTAPP.TXT in the current folder (code page 437 text with pipe\n"
        "colour codes); an earlier one is replaced only once the new one is written in full.\n"
        "It reads the screen font KOLTAPP.DAT from the current folder or, where it has none,\n"
        "from the pack's data folder (beside the program, or share/artpack of an installed\n"
        "pack).\n"
        "\n"
        "Exit statuses:\n"
        "  0    the closing screen was left\n"
        "  1    KOLTAPP.TXT could not be written\n"
        "  N    KOLTAPP.DAT could not be read in full: the runtime error N (100 for a file\n"
        "       shorter than 4096 bytes)\n"
        "  255  Ctrl+Break\n",
    .on_the_pc = true,
};

}  // namespace

// Hands AppMain to run_program with no operands declared; main has no return of its own, so
// control coming back here would end with status 0.
int main(int argc, char** argv) {
    pc::run_program(kCommand, pc::Operands::kNone, argc, argv, appform::AppMain);
}
