// ripview: the group's RIP pictures on the EGA screen.
#include "platform/program.h"
#include "ripview/viewer.h"

int main(int argc, char** argv) {
    pc::run_program("ripview", argc, argv, ripview::ViewerMain);
}
