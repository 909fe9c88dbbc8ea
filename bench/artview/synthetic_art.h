// A synthetic ANSI file as big as asked: 80 x 25 screens drawn one over the other from the
// top-left cell, each row runs of shade and block characters in random colours, most rows
// filling all 80 columns (and wrapping), the others ended by CR LF, as art is saved.
#pragma once

#include <cstddef>
#include <string>

std::string SyntheticArt(size_t bytes);
