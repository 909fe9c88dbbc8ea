// The unattended family: nobody watches and nobody types. Machine time is virtual (a wait
// passes at once, timer interrupts in time order), nothing is shown, and the keys come
// from a key source the runner chooses: a key script (headless runs), a queue (fuzzing),
// Enter for every wait (batch rendering), none (the keys are in the buffer beforehand),
// or one of a test's own. The runner also chooses how the run ends.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "platform/frontend/frontend.h"

namespace pc {

// What a key source did when asked for more.
enum class Given {
    Something,  // keys, a Ctrl+Break or some machine time: ask again if the buffer is empty
    Nothing,    // nothing now: the program goes on (a poll while a script waits)
    NoMore,     // nothing, ever again
};

class KeySource {
   public:
    virtual ~KeySource() = default;
    virtual void open(MachineView&) {}
    // The program waits for (`blocking`) or polls the keyboard and its buffer is empty.
    virtual Given next(MachineView& m, bool blocking) = 0;
    virtual void close(MachineView&, int /*status*/) {}
};

// A key wait found the buffer empty and the source had no more (KeysRunOut::Throw).
struct KeysUsedUp {};
// The program ended with `status` (ProgramEnds::Throw).
struct ProgramEnded {
    int status = 0;
};

// What happens when the program waits for a key and the source has no more keys.
enum class KeysRunOut {
    Return,  // the wait returns empty-handed
    Throw,   // KeysUsedUp is thrown from the wait
    Stop,    // the run stops: a line on standard error, exit status 124
};
// What the program's end does.
enum class ProgramEnds {
    Exit,   // the process exits with the program's status
    Throw,  // ProgramEnded is thrown, and the machine can be started again
};

std::unique_ptr<Frontend> make_unattended_frontend(std::shared_ptr<KeySource> keys,
                                                   KeysRunOut run_out = KeysRunOut::Return,
                                                   ProgramEnds ends = ProgramEnds::Exit);

// A source that gives nothing: the runner put the keys in the buffer beforehand.
std::shared_ptr<KeySource> no_keys();

// A key wait gets the next queued key, and once the queue is empty the repeated keys in
// turn; the program's polls get nothing.
class KeyQueue final : public KeySource {
   public:
    explicit KeyQueue(std::vector<uint16_t> repeated = {}) : repeated_(std::move(repeated)) {}
    // The keys the next waits get, in order; replaces any left over.
    void queue(const std::vector<uint16_t>& keys) { queued_.assign(keys.begin(), keys.end()); }
    // The keys a wait gets in turn once the queue is empty.
    void repeat(const std::vector<uint16_t>& keys);
    Given next(MachineView& m, bool blocking) override;

   private:
    std::deque<uint16_t> queued_;
    std::vector<uint16_t> repeated_;
    size_t next_repeated_ = 0;
};

// Every key wait gets Enter, so whatever stops for a key goes on to its end.
std::shared_ptr<KeySource> always_enter();

}  // namespace pc
