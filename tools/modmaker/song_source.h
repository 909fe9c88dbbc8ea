// The song source: a text form of a module, written by hand. Its form is described in
// data/songintro/song.txt, which is one. Instruments are synthesized (synth.h); tracks are
// short runs of rows for one channel; a pattern puts tracks side by side on the channels;
// the order list plays the patterns.
#pragma once

#include <string>

#include "module.h"

namespace modmaker {

// False with `error` set ("line 12: ...") when the source breaks its form or the limits of
// the module format.
bool read_song_source(const std::string& text, Module* module, std::string* error);

}  // namespace modmaker
