// The machine of the real-time tests: a frontend that shows nothing, on the host's clock,
// and the timer programmed to 70 interrupts a second into a handler of the test's.
#pragma once

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>

#include "platform/frontend/frontend.h"
#include "platform/machine/clock.h"
#include "platform/machine/machine.h"
#include "platform/machine/machine_view.h"
#include "platform/pchw.h"

namespace realtime_test {

class Unseen final : public pc::Frontend {
   public:
    std::unique_ptr<pc::Clock> make_clock() override { return std::make_unique<pc::RealClock>(); }
    void open(pc::MachineView&) override {}
    void pump(pc::MachineView&) override {}
    void idle_until(pc::MachineView& m, int64_t until) override {
        std::this_thread::sleep_for(
            std::chrono::nanoseconds(std::max<int64_t>(0, until - m.now())));
    }
    void keyboard_wanted(pc::MachineView&, bool) override {}
    void close(pc::MachineView&, int) override {}
};

// Starts the machine as `name` with `handler` on the timer vector, called 70 times a second.
inline void StartWithTimerAt70Hz(const char* name, pc::InterruptHandler handler) {
    constexpr uint16_t kDivisor70 = 17045;
    constexpr uint8_t kChannel0SquareWave = 0x36;
    pc::machine().start(name, std::make_unique<Unseen>());
    pc::set_interrupt_vector(pc::kTimerVector, handler);
    pc::disable_interrupts();
    pc::port_out(pc::kPortTimerCommand, kChannel0SquareWave);
    pc::port_out(pc::kPortTimer0, kDivisor70 & 0xFF);
    pc::port_out(pc::kPortTimer0, kDivisor70 >> 8);
    pc::enable_interrupts();
}

}  // namespace realtime_test
