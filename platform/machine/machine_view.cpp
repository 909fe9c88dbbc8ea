/*
 * Forwards a frontend's calls to the machine, and takes the machine's recursive lock itself where
 * several pieces of state must agree. The picture calls first bring the beam up to the clock, so
 * the frame number and DAC they read next belong together.
 */
#include "platform/machine/machine_view.h"

#include <algorithm>
#include <mutex>

#include "platform/machine/machine.h"

namespace pc {

const std::string& MachineView::program_name() const {
    return m_.program_name();
}
const Settings& MachineView::settings() const {
    return m_.settings();
}

Clock& MachineView::clock() {
    return m_.clock();
}
int64_t MachineView::now() const {
    return m_.now();
}
void MachineView::sleep_until(int64_t until) {
    m_.sleep_until(until);
}

void MachineView::look(Shot shot, const std::function<void(const Picture&)>& at) {
    std::lock_guard<std::recursive_mutex> hold(m_.lock);
    m_.catch_up_beam();
    if (shot == Shot::LastFrame) {
        at(Picture{m_.screen, m_.last_frame(), m_.frames()});
        return;
    }
    // The Picture refers to this local, so `at` must copy whatever it wants to keep.
    const FrameDac dac = m_.snapshot_frame(shot == Shot::Waiting);
    at(Picture{m_.screen, dac, m_.frames()});
}

int64_t MachineView::next_picture_change() {
    std::lock_guard<std::recursive_mutex> hold(m_.lock);
    m_.catch_up_beam();
    const int64_t frame = m_.frames();
    // Writes in the current frame become the last frame's at the next boundary and stay on show
    // for one frame more, so both are checked.
    if (!m_.last_frame().writes.empty() || !m_.current_frame().writes.empty())
        return m_.frame_start(frame + 1);
    const int64_t phase_change = next_phase_change(m_.screen, frame);
    int64_t change = phase_change < 0 ? kNever : m_.frame_start(phase_change);
    if (m_.timer.vectors[kTimerVector] != &bios_timer_handler) {
        // A tick due in frame 12 gives the start of frame 13. An overdue tick counts as the
        // current frame, so the answer never lies in a frame already begun.
        const int64_t tick_frame = (m_.timer.next_tick - m_.frame_start(0)) / kFrameNs;
        change = std::min(change, m_.frame_start(std::max(tick_frame, frame) + 1));
    }
    return change;
}

int64_t MachineView::next_frame() {
    std::lock_guard<std::recursive_mutex> hold(m_.lock);
    m_.catch_up_beam();
    return m_.frame_start(m_.frames() + 1);
}

void MachineView::push_key(uint16_t word) {
    m_.push_key(word);
}
void MachineView::request_break() {
    m_.request_break();
}
bool MachineView::break_requested() {
    return m_.break_requested();
}
bool MachineView::key_in_buffer() {
    return m_.key_in_buffer();
}

unsigned MachineView::output_pace() const {
    return m_.output_pace.load();
}
void MachineView::set_output_pace(unsigned pace) {
    m_.output_pace = pace;
}

void MachineView::exit(int status) {
    m_.exit(status);
}

}  // namespace pc
