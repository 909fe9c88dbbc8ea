// The glue between the kit and the machine's sound output: the device's frames, at its
// rate and sample width, go into a stream that the machine's 44100 Hz output resamples,
// so what is heard is what the card plays. Frame k of a stream stands for the moment
// k / rate seconds after the stream was opened, on the machine's clock.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/dsik/device.h"

namespace pc::dsik {

// A new stream from now on, in `format`; an open one is closed first.
void output_open(const DeviceFormat& format);
// No further frames; what was written still plays.
void output_close();
// The frames the stream should hold by now: those up to the machine's time plus the lead
// that keeps a real-time sound device fed between two polls. A stream that fell behind
// the clock (no poll for a while) is moved on to it first, silent in between.
int64_t output_frames_due();
int64_t output_frames_written();
// `frames` mixed frames (left, right; 16-bit scale) into the stream, cut to the device's
// width: 8-bit cards keep the top byte.
void output_write(const int32_t* mix, size_t frames);

}  // namespace pc::dsik
