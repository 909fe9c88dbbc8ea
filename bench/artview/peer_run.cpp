/*
 * Checks for an external renderer and times single runs of it.
 */
#include "peer_run.h"

#include <unistd.h>

#include "tests/support/launch/launch.h"

namespace {
// The check and the run share this path, so both mean the same binary.
constexpr const char* kPeer = "/usr/bin/ansilove";
}

bool PeerAvailable() {
    return access(kPeer, X_OK) == 0;
}

double RunPeer(const std::string& file, const std::string& png) {
    const launch::Ended ended = launch::run(
        {.argv = {"ansilove", "-q", "-o", png, file}, .file = kPeer, .inherit_output = true});
    return ended.status == 0 ? ended.seconds : -1;
}
