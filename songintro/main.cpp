// songintro: the sound setup and the music intro.
#include "platform/program.h"
#include "songintro/intro.h"

int main(int argc, char** argv) {
    pc::run_program("songintro", argc, argv, songintro::IntroMain);
}
