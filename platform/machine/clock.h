// Machine time in nanoseconds since the machine started. Real time follows the host's
// monotonic clock (window and terminal); virtual time moves only when the machine lets it
// (headless), so runs are fast and repeatable.
#pragma once

#include <chrono>
#include <cstdint>

namespace pc {

class Clock {
   public:
    virtual ~Clock() = default;
    virtual bool real_time() const = 0;
    virtual int64_t now() const = 0;
    // Virtual time jumps to `t` (never backwards); real time ignores this.
    virtual void advance_to(int64_t t) = 0;
};

class RealClock final : public Clock {
   public:
    RealClock() : origin_(std::chrono::steady_clock::now()) {}
    bool real_time() const override { return true; }
    int64_t now() const override {
        return std::chrono::duration_cast<std::chrono::nanoseconds>(
                   std::chrono::steady_clock::now() - origin_)
            .count();
    }
    void advance_to(int64_t) override {}

   private:
    std::chrono::steady_clock::time_point origin_;
};

class VirtualClock final : public Clock {
   public:
    bool real_time() const override { return false; }
    int64_t now() const override { return now_; }
    void advance_to(int64_t t) override {
        if (t > now_) now_ = t;
    }

   private:
    int64_t now_ = 0;
};

}  // namespace pc
