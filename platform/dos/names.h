// DOS file names: the 8.3 form, the upper-casing DOS applies, the stable aliases given to
// host names that do not fit 8.3, and wildcard matching. Names here are code page 437
// bytes unless they are called host names (UTF-8).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pc::dos_names {

constexpr size_t kNameChars = 8;         // the name part of an 8.3 name
constexpr size_t kExtensionChars = 3;    // the extension
constexpr size_t kAliasPrefixChars = 6;  // characters of the long name an alias keeps
constexpr size_t kPatternChars = kNameChars + kExtensionChars;

// Upper case as DOS folds file names with code page 437 (accented letters included).
unsigned char dos_upper(unsigned char c);
std::string dos_upper(std::string_view name);

// A character DOS allows in a file name.
bool valid_char(unsigned char c);

// True when `name` is a valid 8.3 name in any letter case: one to eight valid characters,
// optionally a dot and one to three more.
bool fits_83(std::string_view name);

// The DOS name of every host name of one folder, in the order given: the upper-case name
// where it fits 8.3 (and stands for itself alone), else an alias "PREFIX~N.EXT". The
// result depends only on the set of names, never on their order, so it is the same from
// run to run.
std::vector<std::string> assign_dos_names(const std::vector<std::string>& host_names);

// DOS wildcard matching of an 8.3 name: both are laid out as 8 + 3 blank-padded
// characters, '*' fills the rest of its part with '?', and '?' matches any character or
// the padding. "*" therefore matches only names without an extension, "*.*" everything.
bool wildcard_match(std::string_view pattern, std::string_view name);

}  // namespace pc::dos_names
