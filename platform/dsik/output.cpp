#include "platform/dsik/output.h"

#include <algorithm>
#include <deque>
#include <mutex>
#include <vector>

#include "platform/machine/audio.h"
#include "platform/machine/machine.h"
#include "platform/machine/saturate.h"

namespace pc::dsik {
namespace {

constexpr int64_t kNsPerSecond = 1'000'000'000;
constexpr int64_t kLeadNs = 60'000'000;  // four polls at 70 a second, and the device's block
// What is kept of streams nobody pulls (a headless run writes its WAV only at the end):
// ten minutes.
constexpr int64_t kMostKeptFrames = int64_t{kSampleRate} * 60 * 10;
constexpr int kEightBitShift = 8;
constexpr size_t kCompactAt = 1 << 16;

// One stream: from the device's open to its close. Its frames are kept from `head` on in
// `samples` (left, right); frames before it were heard.
struct Stream {
    int64_t first_sample = 0;  // the machine output's sample at the stream's frame 0
    int64_t start_ns = 0;      // machine time of frame 0
    int rate = 0;
    int bits = 16;
    bool closed = false;
    int64_t base = 0;  // the frame at samples[head]
    size_t head = 0;
    std::vector<int16_t> samples;

    size_t kept() const { return (samples.size() - head) / 2; }
    int64_t end() const { return base + static_cast<int64_t>(kept()); }
    const int16_t* frame(int64_t f) const {
        return &samples[head + static_cast<size_t>(f - base) * 2];
    }
    void drop(int64_t frames) {
        head += static_cast<size_t>(frames) * 2;
        base += frames;
        // Heard frames are let go of in large steps, so the vector is rarely moved.
        if (head > kCompactAt && head * 2 > samples.size()) {
            samples.erase(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(head));
            head = 0;
        }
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
        const size_t at = s->samples.size();
        s->samples.resize(at + frames * 2);
        int16_t* out = s->samples.data() + at;
        saturate_to_16(mix, out, frames * 2);
        // An 8-bit card keeps the top byte of each value.
        if (s->bits == 8) {
            const auto mask = static_cast<int16_t>(~((1 << kEightBitShift) - 1));
            for (size_t i = 0; i < frames * 2; ++i) out[i] = static_cast<int16_t>(out[i] & mask);
        }
        trim();
    }

    // The machine's output pulls: each of its samples lies between two of the stream's
    // frames, and is taken on the line between them.
    void mix(int32_t* out, size_t frames, int64_t first) override {
        std::lock_guard<std::mutex> hold(lock_);
        for (Stream& s : streams_) mix_stream(s, out, frames, first);
        while (!streams_.empty() && streams_.front().closed && streams_.front().kept() == 0)
            streams_.pop_front();
    }

    // No stream open, and none with frames still to be heard.
    bool quiet() override {
        std::lock_guard<std::mutex> hold(lock_);
        return streams_.empty();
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
            s.samples.clear();
            s.head = 0;
            s.base = frame;
            return;
        }
        s.samples.resize(s.head + static_cast<size_t>(frame - s.base) * 2, 0);
    }

    // Streams nobody listens to (no frontend pulls) are cut at the front.
    void trim() {
        int64_t kept = 0;
        for (const Stream& s : streams_) kept += static_cast<int64_t>(s.kept());
        for (Stream& s : streams_) {
            if (kept <= kMostKeptFrames) return;
            const int64_t drop =
                std::min<int64_t>(kept - kMostKeptFrames, static_cast<int64_t>(s.kept()));
            s.drop(drop);
            kept -= drop;
        }
    }

    // Output sample `first` + i lies at (first + i - first_sample) x rate / 44100 frames into
    // the stream: the frame there and the next one, weighted by the fraction.
    static void mix_stream(Stream& s, int32_t* out, size_t frames, int64_t first) {
        if (s.rate <= 0) return;
        size_t i = 0;
        if (first < s.first_sample)
            i = static_cast<size_t>(
                std::min<int64_t>(s.first_sample - first, static_cast<int64_t>(frames)));
        const int64_t t = (first + static_cast<int64_t>(i) - s.first_sample) * s.rate;
        int64_t frame = t / kSampleRate;
        int64_t fraction = t % kSampleRate;
        // Frames before the first one asked for were heard.
        if (frame > s.base)
            s.drop(std::min<int64_t>(frame - s.base, static_cast<int64_t>(s.kept())));
        if (frame < s.base) {
            // Frames the machine asked for before the stream had them are not played late.
            const int64_t skip = (s.base - frame) * kSampleRate / s.rate;
            i += static_cast<size_t>(std::min<int64_t>(skip, static_cast<int64_t>(frames - i)));
            const int64_t again = (first + static_cast<int64_t>(i) - s.first_sample) * s.rate;
            frame = again / kSampleRate;
            fraction = again % kSampleRate;
        }
        if (s.rate == kSampleRate) {
            const size_t n = static_cast<size_t>(
                std::clamp<int64_t>(s.end() - frame, 0, static_cast<int64_t>(frames - i)));
            if (n == 0) return;
            const int16_t* in = s.frame(frame);
            for (size_t k = 0; k < n * 2; ++k) out[i * 2 + k] += in[k];
            return;
        }
        if (frame < s.base || s.kept() == 0) return;
        // The stream's frames and the fraction's step held in locals: the loop keeps them
        // in registers, and steps the frame without a branch.
        const int16_t* in = s.frame(s.base);
        const auto kept = static_cast<int64_t>(s.kept());
        const int64_t rate = s.rate;
        for (int64_t at = frame - s.base; i < frames && at < kept; ++i) {
            const int16_t* a = in + 2 * at;
            const int16_t* b = at + 1 < kept ? a + 2 : a;
            out[2 * i] += a[0] + static_cast<int32_t>((b[0] - a[0]) * fraction / kSampleRate);
            out[2 * i + 1] += a[1] + static_cast<int32_t>((b[1] - a[1]) * fraction / kSampleRate);
            fraction += rate;
            const bool next = fraction >= kSampleRate;
            fraction -= next ? kSampleRate : 0;
            at += next;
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
