// The headless frontend: no display and no sound device. Machine time is virtual, keys
// come from the key script of ARTPACK_KEYS, snapshots go to ARTPACK_SNAP_DIR and the
// sound to the WAV file of ARTPACK_WAV.
#include <cstdio>
#include <cstdlib>

#include "platform/frontend/frontend.h"
#include "platform/frontend/headless/key_script.h"
#include "platform/frontend/headless/snapshot.h"
#include "platform/machine/audio.h"
#include "platform/machine/keymap.h"
#include "platform/machine/machine.h"
#include "platform/machine/quoted_name.h"

namespace pc {
namespace {

constexpr int kStatusBadScript = 2;
constexpr int kStatusScriptUsedUp = 124;
constexpr size_t kAudioChunkFrames = 4096;

std::string setting(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

class Headless final : public Frontend {
public:
    std::unique_ptr<Clock> make_clock() override { return std::make_unique<VirtualClock>(); }

    void open(Machine& m) override {
        snap_dir_ = setting("ARTPACK_SNAP_DIR");
        wav_path_ = setting("ARTPACK_WAV");
        const std::string keys = setting("ARTPACK_KEYS");
        if (keys.empty()) return;
        std::string text, message;
        if (!read_key_script(keys, &text, &message)) fail(m, message);
        ScriptError error;
        if (!parse_key_script(text, &steps_, &error))
            fail(m,
                 quoted_name(keys) + " line " + std::to_string(error.line) + ": " + error.message);
    }

    void pump(Machine&) override {}

    void idle_until(Machine& m, int64_t until) override { m.clock().advance_to(until); }

    void keyboard_wanted(Machine& m, bool blocking) override {
        while (!m.key_in_buffer() && !m.break_requested()) {
            if (waiting_until_ > m.now()) {
                if (!blocking) return;  // the program polls on while the script waits
                m.sleep_until(waiting_until_);
                continue;
            }
            if (next_ >= steps_.size()) {
                std::fprintf(stderr, "%s: the key script is used up while the program waits for a key\n",
                             m.program_name().c_str());
                m.exit(kStatusScriptUsedUp);
            }
            const ScriptStep& step = steps_[next_];
            switch (step.kind) {
                case ScriptStep::Kind::Key:
                    m.push_key(step.word);
                    if (++within_ < static_cast<size_t>(step.times)) continue;
                    break;
                case ScriptStep::Kind::Type:
                    m.push_key(bios_key_char(static_cast<uint8_t>(step.name[within_])));
                    if (++within_ < step.name.size()) continue;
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
        }
    }

    void close(Machine& m, int) override {
        if (!snap_dir_.empty()) write_snapshot(m, snap_dir_, "exit", true);
        if (!wav_path_.empty()) write_sound(m);
    }

private:
    [[noreturn]] void fail(Machine& m, const std::string& message) {
        std::fprintf(stderr, "%s: %s\n", m.program_name().c_str(), message.c_str());
        steps_.clear();
        wav_path_.clear();
        snap_dir_.clear();
        m.exit(kStatusBadScript);
    }

    // All sound from the machine's start to its end.
    void write_sound(Machine& m) {
        const int64_t total = m.now() * kSampleRate / 1'000'000'000;
        std::vector<int16_t> samples;
        samples.reserve(static_cast<size_t>(total) * 2);
        std::vector<int16_t> chunk(kAudioChunkFrames * 2);
        while (audio().next_sample() < total) {
            const size_t frames = static_cast<size_t>(
                std::min<int64_t>(static_cast<int64_t>(kAudioChunkFrames), total - audio().next_sample()));
            audio().render(chunk.data(), frames);
            samples.insert(samples.end(), chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(frames * 2));
        }
        if (!write_wav(wav_path_, samples))
            std::fprintf(stderr, "%s: cannot write the sound file %s\n", m.program_name().c_str(),
                         quoted_name(wav_path_).c_str());
    }

    std::vector<ScriptStep> steps_;
    size_t next_ = 0;
    size_t within_ = 0;  // the presses of a repeated key, or characters of a text, given
    int64_t waiting_until_ = 0;
    std::string snap_dir_, wav_path_;
};

}  // namespace

std::unique_ptr<Frontend> make_headless_frontend() { return std::make_unique<Headless>(); }

}  // namespace pc
