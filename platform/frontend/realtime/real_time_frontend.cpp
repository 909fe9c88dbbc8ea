#include "platform/frontend/realtime/real_time_frontend.h"

#include <algorithm>

#include "platform/frontend/realtime/pace_keys.h"
#include "platform/machine/clock.h"
#include "platform/machine/machine_view.h"
#include "platform/machine/pc_constants.h"

namespace pc {
namespace {

// A program waiting for a key on a screen that never changes still looks at its host now
// and then: a lost window or a SIGINT that brought no input is seen within this.
constexpr int64_t kWaitingWakeNs = 250'000'000;

}  // namespace

std::unique_ptr<Clock> RealTimeFrontend::make_clock() {
    return std::make_unique<RealClock>();
}

void RealTimeFrontend::open(MachineView& m) {
    open_host(m);
    if (!sound_.open(m.clock())) no_sound_device(m);
}

void RealTimeFrontend::attend(MachineView& m, int64_t wake) {
    take_input(m);
    show(m, wake);
    sound_.attend();
}

void RealTimeFrontend::pump(MachineView& m) {
    attend(m, kNever);
}

void RealTimeFrontend::idle_until(MachineView& m, int64_t until) {
    attend(m, until);
    const int64_t aim = until - timing_.wake_latency_ns;
    for (int64_t now = m.now(); now < aim; now = m.now()) {
        const int64_t host = next_wake(m, false);
        const bool room = host + timing_.present_room_ns < until;
        sleep(m, (room ? host : aim) - now);
        // Back on time: the program runs first, its next poll takes the input.
        if (m.now() >= aim) return;
        attend(m, until);
    }
}

void RealTimeFrontend::keyboard_wanted(MachineView& m, bool blocking) {
    pump(m);
    if (!blocking || m.key_ready()) return;
    while (!m.key_ready()) {
        const int64_t wake = std::min(next_wake(m, true), m.now() + kWaitingWakeNs);
        sleep(m, wake - m.now());
        pump(m);
    }
    key_wait_over(m);
}

void RealTimeFrontend::close(MachineView& m, int status) {
    close_host(m, status);
    sound_.close();
}

void RealTimeFrontend::key(MachineView& m, uint16_t word) {
    if (std::optional<std::string> pace = take_pace_key(m, word))
        show_notice(m, *pace);
    else
        m.push_key(word);
}

void RealTimeFrontend::user_break(MachineView& m) {
    if (m.break_requested()) m.exit(kStatusBreak);
    m.request_break();
}

void RealTimeFrontend::close_requested(MachineView& m) {
    if (++closes_ > 1) m.exit(kStatusBreak);
    m.request_break();
}

}  // namespace pc
