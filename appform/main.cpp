/*
 * Starts the form by handing AppMain and the command line to the platform's program runner.
 */
#include "appform/program_flow.h"
#include "platform/program.h"

int main(int argc, char** argv) {
    pc::run_program("appform", argc, argv, appform::AppMain);
}
