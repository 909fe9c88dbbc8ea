// The music intro: the sound setup, the song behind the stored picture with its fades,
// and the end text. Returns the exit code: 0 after the music and the end text, 1 when the
// setup cannot be read, the sound system cannot be started or the module cannot be loaded.
#pragma once

namespace songintro {

// The module file's name, as the program stores it: code page 437 bytes.
extern const char ModuleFileName[];

int IntroMain(int argc, char** argv);

}  // namespace songintro
