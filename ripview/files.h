// Names the viewer opens: pictures from its lists and icons named in a picture, all plain
// file names, looked up in the current directory and, where it has no entry of the name, in
// the program's folder (pc::data_file).
#pragma once

#include <string>

namespace ripview {

// A name with no path separator, drive letter, wildcard or directory reference.
bool IsPlainName(const std::string& name);

// True when a directory search for the plain name finds an entry of any kind (hidden and
// system files, directories and volume labels included), in the current directory or the
// program's folder.
bool FileExists(const std::string& name);

}  // namespace ripview
