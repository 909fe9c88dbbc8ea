#include "platform/dsik/output.h"

#include <algorithm>
#include <deque>
#include <limits>
#include <mutex>

#include "platform/machine/audio.h"
#include "platform/machine/machine.h"

namespace pc::dsik {
namespace {

constexpr int64_t kNsPerSecond = 1'000'000'000;
constexpr int64_t kLeadNs = 60'000'000;  // four polls at 70 a second, and the device's block
constexpr int64_t kMostKeptFrames = int64_t{kSampleRate} * 60 * 30;  // unheard streams are cut
constexpr int kEightBitShift = 8;

// One stream: from the device's open to its close.
struct Stream {
    int64_t first_sample = 0;  // the machine output's sample at the stream's frame 0
    int64_t start_ns = 0;      // machine time of frame 0
    int rate = 0;
    int bits = 16;
    bool closed = false;
    int64_t base = 0;          // the frame at the front of `frames`
    std::deque<int16_t> frames;  // left, right

    int64_t end() const { return base + static_cast<int64_t>(frames.size() / 2); }
    int16_t at(int64_t frame, int half) const {
        return frames[static_cast<size_t>((frame - base) * 2 + half)];
    }
};

class KitOutput final : public AudioSource {
public:
    void open(const DeviceFormat& format) {
        std::lock_guard<std::mutex> hold(lock_);
        close_locked();
        Stream stream;
        stream.start_ns = machine().now();
        stream.first_sample = stream.start_ns * kSampleRate / kNsPerSecond;
        stream.rate = format.rate;
        stream.bits = format.bits;
        streams_.push_back(std::move(stream));
    }

    void close() {
        std::lock_guard<std::mutex> hold(lock_);
        close_locked();
    }

    int64_t frames_due() {
        std::lock_guard<std::mutex> hold(lock_);
        Stream* s = open_stream();
        if (!s) return 0;
        const int64_t now = frame_at(*s, machine().now());
        if (s->end() < now) pad_to(*s, now);
        return frame_at(*s, machine().now() + kLeadNs);
    }

    int64_t frames_written() {
        std::lock_guard<std::mutex> hold(lock_);
        Stream* s = open_stream();
        return s ? s->end() : 0;
    }

    void write(const int32_t* mix, size_t frames) {
        std::lock_guard<std::mutex> hold(lock_);
        Stream* s = open_stream();
        if (!s) return;
        const int32_t lowest = std::numeric_limits<int16_t>::min();
        const int32_t highest = std::numeric_limits<int16_t>::max();
        for (size_t i = 0; i < frames * 2; ++i) {
            int32_t v = std::clamp(mix[i], lowest, highest);
            if (s->bits == 8) v = (v >> kEightBitShift) << kEightBitShift;
            s->frames.push_back(static_cast<int16_t>(v));
        }
        trim();
    }

    // The machine's output pulls: each of its samples lies between two of the stream's
    // frames, and is taken on the line between them.
    void mix(int32_t* out, size_t frames, int64_t first) override {
        std::lock_guard<std::mutex> hold(lock_);
        for (Stream& s : streams_) mix_stream(s, out, frames, first);
        while (!streams_.empty() && streams_.front().closed && streams_.front().frames.empty())
            streams_.pop_front();
    }

private:
    Stream* open_stream() {
        return !streams_.empty() && !streams_.back().closed ? &streams_.back() : nullptr;
    }

    void close_locked() {
        if (Stream* s = open_stream()) s->closed = true;
    }

    static int64_t frame_at(const Stream& s, int64_t ns) {
        return (ns - s.start_ns) * s.rate / kNsPerSecond;
    }

    static void pad_to(Stream& s, int64_t frame) {
        if (frame - s.end() > kMostKeptFrames) {
            s.frames.clear();
            s.base = frame;
            return;
        }
        s.frames.resize(static_cast<size_t>(frame - s.base) * 2, 0);
    }

    // Streams nobody listens to (no frontend pulls) are cut at the front.
    void trim() {
        int64_t kept = 0;
        for (const Stream& s : streams_) kept += static_cast<int64_t>(s.frames.size() / 2);
        for (Stream& s : streams_) {
            if (kept <= kMostKeptFrames) return;
            const int64_t drop = std::min<int64_t>(kept - kMostKeptFrames, static_cast<int64_t>(s.frames.size() / 2));
            s.frames.erase(s.frames.begin(), s.frames.begin() + static_cast<std::ptrdiff_t>(drop * 2));
            s.base += drop;
            kept -= drop;
        }
    }

    static void mix_stream(Stream& s, int32_t* out, size_t frames, int64_t first) {
        if (s.rate <= 0) return;
        int64_t oldest_needed = s.end();
        for (size_t i = 0; i < frames; ++i) {
            const int64_t sample = first + static_cast<int64_t>(i);
            if (sample < s.first_sample) continue;
            const int64_t t = (sample - s.first_sample) * s.rate;
            const int64_t frame = t / kSampleRate;
            const int64_t fraction = t % kSampleRate;
            if (frame < s.base) continue;
            if (frame >= s.end()) break;
            oldest_needed = std::min(oldest_needed, frame);
            const bool last = frame + 1 >= s.end();
            for (int half = 0; half < 2; ++half) {
                const int32_t a = s.at(frame, half);
                const int32_t b = last ? a : s.at(frame + 1, half);
                out[2 * i + static_cast<size_t>(half)] += a + static_cast<int32_t>((b - a) * fraction / kSampleRate);
            }
        }
        // Frames before the one the next pull starts from are no longer needed.
        const int64_t next = (first + static_cast<int64_t>(frames) - s.first_sample) * s.rate / kSampleRate;
        const int64_t drop = std::clamp<int64_t>(std::min(next, oldest_needed) - s.base, 0,
                                                 static_cast<int64_t>(s.frames.size() / 2));
        if (first + static_cast<int64_t>(frames) > s.first_sample && drop > 0) {
            s.frames.erase(s.frames.begin(), s.frames.begin() + static_cast<std::ptrdiff_t>(drop * 2));
            s.base += drop;
        }
    }

    std::mutex lock_;
    std::deque<Stream> streams_;
};

KitOutput& kit_output() {
    static KitOutput* the_output = [] {
        auto* output = new KitOutput;
        audio().add_source(output);
        return output;
    }();
    return *the_output;
}

}  // namespace

void output_open(const DeviceFormat& format) {
    kit_output().open(format);
}
void output_close() {
    kit_output().close();
}
int64_t output_frames_due() {
    return kit_output().frames_due();
}
int64_t output_frames_written() {
    return kit_output().frames_written();
}
void output_write(const int32_t* mix, size_t frames) {
    kit_output().write(mix, frames);
}

}  // namespace pc::dsik
