#include "platform/speaker.h"

#include <mutex>
#include <vector>

#include "platform/machine/audio.h"
#include "platform/machine/machine.h"

namespace pc {
namespace {

constexpr unsigned kBellFrequency = 896;  // the BIOS beep: timer divisor 533h
constexpr int64_t kBellNs = 250'000'000;  // a quarter of a second
constexpr int32_t kSpeakerLevel = 6000;   // square wave amplitude
constexpr unsigned kHighestTone = kSampleRate / 2;

// The speaker as a sound source: a time-ordered list of tone changes (0 = off) in machine
// time, played as a square wave.
class Speaker final : public AudioSource {
   public:
    void change(int64_t at, unsigned frequency) {
        std::lock_guard<std::mutex> hold(lock_);
        // A new command overrides whatever was scheduled after it (the end of a bell).
        while (!events_.empty() && events_.back().at >= at) events_.pop_back();
        events_.push_back({at, frequency});
    }

    // Silent, with no tone change still to play.
    bool quiet() override {
        std::lock_guard<std::mutex> hold(lock_);
        return frequency_ == 0 && next_ >= events_.size();
    }

    void mix(int32_t* out, size_t frames, int64_t first) override {
        std::lock_guard<std::mutex> hold(lock_);
        for (size_t i = 0; i < frames; ++i) {
            const int64_t sample = first + static_cast<int64_t>(i);
            const int64_t at = sample * 1'000'000'000 / kSampleRate;
            while (next_ < events_.size() && events_[next_].at <= at) {
                frequency_ = events_[next_].frequency;
                ++next_;
            }
            if (frequency_ == 0 || frequency_ > kHighestTone) continue;
            phase_ += frequency_;
            if (phase_ >= kSampleRate) phase_ -= kSampleRate;
            const int32_t v = phase_ * 2 < kSampleRate ? kSpeakerLevel : -kSpeakerLevel;
            out[2 * i] += v;
            out[2 * i + 1] += v;
        }
        // Events played are no longer needed.
        if (next_ > 0) {
            events_.erase(events_.begin(), events_.begin() + static_cast<std::ptrdiff_t>(next_));
            next_ = 0;
        }
    }

   private:
    struct Event {
        int64_t at;
        unsigned frequency;
    };
    std::mutex lock_;
    std::vector<Event> events_;
    size_t next_ = 0;
    unsigned frequency_ = 0;
    unsigned phase_ = 0;
};

Speaker& speaker() {
    static Speaker* the_speaker = [] {
        auto* s = new Speaker;
        audio().add_source(s);
        return s;
    }();
    return *the_speaker;
}

}  // namespace

void tone_on(unsigned frequency) {
    speaker().change(machine().now(), frequency);
}

void tone_off() {
    speaker().change(machine().now(), 0);
}

void delay(unsigned milliseconds) {
    machine().delay_ms(milliseconds);
}

void beep() {
    const int64_t now = machine().now();
    speaker().change(now, kBellFrequency);
    speaker().change(now + kBellNs, 0);
}

}  // namespace pc
