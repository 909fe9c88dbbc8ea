/*
 * Runs a program with no display or typist: idling moves a virtual clock straight to the requested
 * time, and keys are pulled from a KeySource only while the machine's buffer is empty. The source
 * pushes keys into the machine itself, and its Given answer tells the frontend whether to check
 * the buffer again, return, or apply the run-out choice. KeyQueue serves its queued keys first,
 * then cycles through the repeated ones.
 */
#include "platform/frontend/unattended/unattended.h"

#include <cstdio>

#include "platform/machine/bios_keys.h"
#include "platform/machine/clock.h"
#include "platform/machine/machine_view.h"
#include "platform/machine/pc_constants.h"

namespace pc {
namespace {

class Unattended final : public Frontend {
   public:
    Unattended(std::shared_ptr<KeySource> keys, KeysRunOut run_out, ProgramEnds ends)
        : keys_(std::move(keys)), run_out_(run_out), ends_(ends) {}

    std::unique_ptr<Clock> make_clock() override { return std::make_unique<VirtualClock>(); }
    void open(MachineView& m) override { keys_->open(m); }
    void pump(MachineView&) override {}
    void idle_until(MachineView& m, int64_t until) override { m.clock().advance_to(until); }

    void keyboard_wanted(MachineView& m, bool blocking) override {
        // Something may have been only machine time or a Ctrl+Break, so the buffer is checked
        // again rather than a key assumed.
        while (!m.key_ready()) {
            switch (keys_->next(m, blocking)) {
                case Given::Something:
                    continue;
                case Given::Nothing:
                    return;
                case Given::NoMore:
                    run_out(m, blocking);
                    return;
            }
        }
    }

    void close(MachineView& m, int status) override {
        // The source is closed before the throw, which would otherwise skip it.
        keys_->close(m, status);
        if (ends_ == ProgramEnds::Throw) throw ProgramEnded{status};
    }

   private:
    void run_out(MachineView& m, bool blocking) {
        switch (run_out_) {
            case KeysRunOut::Return:
                return;
            case KeysRunOut::Throw:
                // A poll that finds the source used up returns quietly; only a real wait throws.
                if (blocking) throw KeysUsedUp{};
                return;
            case KeysRunOut::Stop:
                std::fprintf(stderr,
                             "%s: the key script is used up while the program waits for a key\n",
                             m.program_name().c_str());
                m.exit(kStatusKeysUsedUp);
        }
    }

    // Shared, so a runner that keeps its own pointer can refill the source during the run.
    std::shared_ptr<KeySource> keys_;
    KeysRunOut run_out_;
    ProgramEnds ends_;
};

class NoKeys final : public KeySource {
   public:
    Given next(MachineView&, bool) override { return Given::Nothing; }
};

}  // namespace

std::unique_ptr<Frontend> make_unattended_frontend(std::shared_ptr<KeySource> keys,
                                                   KeysRunOut run_out, ProgramEnds ends) {
    return std::make_unique<Unattended>(std::move(keys), run_out, ends);
}

std::shared_ptr<KeySource> no_keys() {
    return std::make_shared<NoKeys>();
}

void KeyQueue::repeat(const std::vector<uint16_t>& keys) {
    repeated_ = keys;
    next_repeated_ = 0;
}

Given KeyQueue::next(MachineView& m, bool blocking) {
    // Polls leave the queue untouched, so keys meant for waits are not used up by them.
    if (!blocking) return Given::Nothing;
    if (!queued_.empty()) {
        m.push_key(queued_.front());
        queued_.pop_front();
        return Given::Something;
    }
    if (repeated_.empty()) return Given::NoMore;
    // With two repeated keys the index goes 0, 1, then 2 % 2 = 0; the empty check above rules out
    // a zero divisor.
    next_repeated_ %= repeated_.size();
    m.push_key(repeated_[next_repeated_++]);
    return Given::Something;
}

std::shared_ptr<KeySource> always_enter() {
    return std::make_shared<KeyQueue>(std::vector<uint16_t>{kKeyEnter});
}

}  // namespace pc
