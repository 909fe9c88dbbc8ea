// The peer renderer: ansilove (Debian package ansilove), which turns ANSI art into a PNG,
// run on a file as a user would run it.
#pragma once

#include <string>

// True when the ansilove command is installed.
bool PeerAvailable();
// Runs "ansilove -q -o PNG FILE" and returns the wall-clock seconds it took, or a negative
// number when it failed.
double RunPeer(const std::string& file, const std::string& png);
