// The headless frontend: an unattended run whose keys come from the key script of the
// settings (ARTPACK_KEYS); snapshots go to their snapshot folder (ARTPACK_SNAP_DIR) and the
// sound to their WAV file (ARTPACK_WAV). A key wait after the script's end stops the run.
#include <algorithm>
#include <cstdio>

#include "platform/frontend/headless/key_script.h"
#include "platform/frontend/headless/snapshot.h"
#include "platform/frontend/unattended/unattended.h"
#include "platform/machine/audio.h"
#include "platform/machine/keymap.h"
#include "platform/machine/machine_view.h"
#include "platform/machine/quoted_name.h"
#include "platform/machine/settings.h"

namespace pc {
namespace {

constexpr int kStatusBadScript = 2;
constexpr size_t kAudioChunkFrames = 4096;

class ScriptKeys final : public KeySource {
   public:
    explicit ScriptKeys(const Settings& settings)
        : keys_(settings.keys), snap_dir_(settings.snap_dir), wav_path_(settings.wav) {}

    void open(MachineView& m) override {
        if (keys_.empty()) return;
        std::string text, message;
        if (!read_key_script(keys_, &text, &message)) fail(m, message);
        ScriptError error;
        if (!parse_key_script(text, &steps_, &error))
            fail(m,
                 quoted_name(keys_) + " line " + std::to_string(error.line) + ": " + error.message);
    }

    // A step at a time; a key pressed more than once, or a text, a press at a time.
    Given next(MachineView& m, bool blocking) override {
        if (waiting_until_ > m.now()) {
            if (!blocking) return Given::Nothing;  // the program polls on while the script waits
            m.sleep_until(waiting_until_);
            return Given::Something;
        }
        if (next_ >= steps_.size()) return Given::NoMore;
        const ScriptStep& step = steps_[next_];
        switch (step.kind) {
            case ScriptStep::Kind::Key:
                m.push_key(step.word);
                if (++within_ < static_cast<size_t>(step.times)) return Given::Something;
                break;
            case ScriptStep::Kind::Type:
                m.push_key(bios_key_char(static_cast<uint8_t>(step.name[within_])));
                if (++within_ < step.name.size()) return Given::Something;
                break;
            case ScriptStep::Kind::Wait:
                waiting_until_ = m.now() + step.wait_ms * 1'000'000;
                break;
            case ScriptStep::Kind::Snap:
                write_snapshot(m, snap_dir_, step.name, blocking);
                break;
            case ScriptStep::Kind::Break:
                m.request_break();
                break;
        }
        ++next_;
        within_ = 0;
        return Given::Something;
    }

    void close(MachineView& m, int) override {
        if (!snap_dir_.empty()) write_snapshot(m, snap_dir_, "exit", true);
        if (!wav_path_.empty()) write_sound(m);
    }

   private:
    [[noreturn]] void fail(MachineView& m, const std::string& message) {
        std::fprintf(stderr, "%s: %s\n", m.program_name().c_str(), message.c_str());
        // Steps read before the bad line are dropped, and the emptied paths keep close() from
        // writing a snapshot or sound file for a run that did not start properly.
        steps_.clear();
        wav_path_.clear();
        snap_dir_.clear();
        m.exit(kStatusBadScript);
    }

    // All sound from the machine's start to its end.
    void write_sound(MachineView& m) {
        const int64_t total = m.now() * kSampleRate / 1'000'000'000;
        std::vector<int16_t> samples;
        samples.reserve(static_cast<size_t>(total) * 2);
        std::vector<int16_t> chunk(kAudioChunkFrames * 2);
        while (audio().next_sample() < total) {
            const size_t frames = static_cast<size_t>(std::min<int64_t>(
                static_cast<int64_t>(kAudioChunkFrames), total - audio().next_sample()));
            audio().render(chunk.data(), frames);
            samples.insert(samples.end(), chunk.begin(),
                           chunk.begin() + static_cast<std::ptrdiff_t>(frames * 2));
        }
        if (!write_wav(wav_path_, samples))
            std::fprintf(stderr, "%s: cannot write the sound file %s\n", m.program_name().c_str(),
                         quoted_name(wav_path_).c_str());
    }

    std::string keys_, snap_dir_, wav_path_;
    std::vector<ScriptStep> steps_;
    size_t next_ = 0;
    size_t within_ = 0;  // the presses of a repeated key, or characters of a text, given
    int64_t waiting_until_ = 0;
};

}  // namespace

std::unique_ptr<Frontend> make_headless_frontend(const Settings& settings) {
    return make_unattended_frontend(std::make_shared<ScriptKeys>(settings), KeysRunOut::Stop);
}

}  // namespace pc
