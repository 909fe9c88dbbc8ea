// The machine's sound in a terminal session without an audio device: the stream is still
// taken in time, and every sound that starts after silence rings the terminal's bell.
#pragma once

#include <cstdint>
#include <vector>

namespace pc::term {

class Bell {
   public:
    // Takes the stream up to machine time `now` (ns). True when a sound began in it, after
    // silence and not within a moment of the last bell.
    bool due(int64_t now);

   private:
    bool sounding_ = false;
    int64_t last_bell_ = -1;
    std::vector<int16_t> chunk_;
};

}  // namespace pc::term
