// The synthesizers. Tones are sums of harmonics whose frequencies are whole numbers of
// cycles over the loop, so the loop repeats seamlessly once the envelope has settled.
#include "synth.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <vector>

namespace modmaker {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
constexpr int kOctaves = 2;  // octave=0 to octave=2
constexpr int kMaxHarmonic = (kCycleSamples << kOctaves) / 2 - 1;
constexpr int kChorusCycles = 128;  // a chorused loop: 128 cycles, the voices 1 apart
constexpr int kPlainCycles = 8;     // a plain loop: 8 cycles
constexpr int kSemitones = 12;
constexpr double kPeak = 124;           // the loudest sample byte, a little below full scale
constexpr double kEdgeSeconds = 0.004;  // drums fade out over their last few samples
constexpr double kSettleSteepness = 5;

struct Range {
    double fallback, low, high;
};

using Table = std::map<std::string, Range>;

const std::map<std::string, Table>& kinds() {
    static const std::map<std::string, Table> table = {
        {"kick",
         {{"high", {160, 40, 1000}},
          {"low", {45, 20, 300}},
          {"sweep", {0.03, 0.001, 1}},
          {"decay", {0.18, 0.01, 2}},
          {"length", {0.4, 0.02, 2}},
          {"drive", {1.5, 1, 8}}}},
        {"snare",
         {{"tone", {190, 50, 1000}},
          {"noise", {0.7, 0, 1}},
          {"decay", {0.12, 0.01, 2}},
          {"length", {0.3, 0.02, 2}}}},
        {"hat", {{"decay", {0.03, 0.005, 2}}, {"length", {0.1, 0.01, 2}}}},
        {"tone",
         {{"octave", {0, 0, kOctaves}},
          {"harmonics", {15, 1, kMaxHarmonic}},
          {"attack", {0.005, 0, 2}},
          {"decay", {0.3, 0.001, 4}},
          {"level", {0.6, 0, 1}},
          {"bright", {16, 0.5, 64}},
          {"sustain", {6, 0.5, 64}},
          {"detune", {0, 0, 4}}}},
        {"fm",
         {{"octave", {0, 0, kOctaves}},
          {"ratio", {2, 1, 8}},
          {"index", {3, 0, 8}},
          {"index_end", {0.8, 0, 8}},
          {"attack", {0.002, 0, 2}},
          {"decay", {0.4, 0.001, 4}},
          {"level", {0.4, 0, 1}}}},
    };
    return table;
}

// Deterministic white noise in -1..1.
struct Noise {
    uint32_t state = 0x2545F491;
    double next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return double(state) / 2147483648.0 - 1.0;
    }
};

// 1 at u = 0 falling smoothly to exactly 0 at u = 1.
double settle(double u) {
    if (u >= 1) return 0;
    double end = std::exp(-kSettleSteepness);
    return (std::exp(-kSettleSteepness * u) - end) / (1 - end);
}

// Attack ramp, then a fall to `level` over `decay` seconds.
double envelope(double t, double attack, double decay, double level) {
    if (t < attack) return t / attack;
    return level + (1 - level) * settle((t - attack) / decay);
}

// Peak-normalised signed bytes.
std::vector<int8_t> to_bytes(const std::vector<double>& wave) {
    double peak = 0;
    for (double v : wave) peak = std::max(peak, std::fabs(v));
    std::vector<int8_t> out;
    out.reserve(wave.size());
    for (double v : wave) out.push_back(int8_t(std::lround(peak > 0 ? v / peak * kPeak : 0)));
    return out;
}

size_t samples_of(double seconds, double rate) {
    return size_t(std::lround(seconds * rate));
}

// Drums fade over their last samples so the end of the sample is silent.
void fade_end(std::vector<double>* wave) {
    size_t edge = std::min(wave->size(), samples_of(kEdgeSeconds, kDrumRate));
    for (size_t i = 0; i < edge; ++i) (*wave)[wave->size() - 1 - i] *= double(i) / double(edge);
}

using Values = std::map<std::string, double>;

std::vector<double> kick(const Values& v) {
    std::vector<double> wave(samples_of(v.at("length"), kDrumRate));
    double phase = 0;
    for (size_t i = 0; i < wave.size(); ++i) {
        double t = i / double(kDrumRate);
        double hz = v.at("low") + (v.at("high") - v.at("low")) * std::exp(-t / v.at("sweep"));
        phase += kTwoPi * hz / kDrumRate;
        wave[i] = std::tanh(v.at("drive") * std::sin(phase)) * std::exp(-t / v.at("decay"));
    }
    fade_end(&wave);
    return wave;
}

std::vector<double> snare(const Values& v) {
    std::vector<double> wave(samples_of(v.at("length"), kDrumRate));
    Noise noise;
    double low = 0, last = 0, phase = 0;
    constexpr double kToneDecay = 0.045, kSmooth = 0.55;
    for (size_t i = 0; i < wave.size(); ++i) {
        double t = i / double(kDrumRate);
        phase += kTwoPi * v.at("tone") * (1 + 0.5 * std::exp(-t / 0.01)) / kDrumRate;
        double body = std::sin(phase) * std::exp(-t / kToneDecay);
        double white = noise.next();
        low += kSmooth * (white - low);  // softens the very top
        double hiss = (low - last) * std::exp(-t / v.at("decay"));
        last = low;
        wave[i] = (1 - v.at("noise")) * body + v.at("noise") * hiss * 1.6;
    }
    fade_end(&wave);
    return wave;
}

// Six detuned square waves, as metallic as a cymbal, with the lows taken out.
std::vector<double> hat(const Values& v) {
    static constexpr double kPartials[] = {205.3, 304.4, 369.6, 522.7, 540.0, 800.0};
    constexpr double kScale = 7.3;
    std::vector<double> wave(samples_of(v.at("length"), kDrumRate));
    Noise noise;
    double last = 0, previous = 0;
    for (size_t i = 0; i < wave.size(); ++i) {
        double t = i / double(kDrumRate), metal = 0;
        for (double hz : kPartials) metal += std::sin(kTwoPi * hz * kScale * t) > 0 ? 1 : -1;
        double raw = metal / 6 * 0.6 + noise.next() * 0.4;
        double high = raw - 2 * last + previous;  // second difference: a steep high-pass
        previous = last;
        last = raw;
        wave[i] = high * std::exp(-t / v.at("decay"));
    }
    fade_end(&wave);
    return wave;
}

// The relative level of harmonic h of a wave shape; false for an unknown shape.
bool harmonic_levels(const std::string& shape, int count, std::vector<double>* levels) {
    levels->assign(count + 1, 0.0);
    for (int h = 1; h <= count; ++h) {
        double& level = (*levels)[h];
        if (shape == "saw")
            level = 1.0 / h;
        else if (shape == "square")
            level = h % 2 ? 1.0 / h : 0;
        else if (shape == "triangle")
            level = h % 2 ? ((h / 2) % 2 ? -1.0 : 1.0) / (h * h) : 0;
        else if (shape == "sine")
            level = h == 1 ? 1 : 0;
        else if (shape == "organ")
            level = (h == 1 || h == 2) ? 1 : (h == 3 || h == 4) ? 0.5 : h == 6 || h == 8 ? 0.3 : 0;
        else
            return false;
    }
    return true;
}

// A tone's sample: the envelope's time, then one loop (when the tone sustains). `cycle`
// samples make one cycle; at C-4 the sample plays at `rate`.
struct Layout {
    size_t cycle = kCycleSamples, body = 0, loop = 0;
    double rate = kToneRate;
};

Layout layout(const Values& v, bool chorus) {
    Layout out;
    int octave = int(std::lround(v.at("octave")));
    out.cycle = size_t(kCycleSamples) << octave;
    out.rate = double(kToneRate) * (1 << octave);
    out.body = samples_of(v.at("attack") + v.at("decay"), out.rate);
    if (v.at("level") > 0) out.loop = out.cycle * (chorus ? kChorusCycles : kPlainCycles);
    return out;
}

// The envelope's level and how far its fall has gone (1 at the start, 0 once settled) at
// sample i.
std::pair<double, double> shape_at(const Values& v, const Layout& shape, size_t i) {
    double t = double(std::min(i, shape.body)) / shape.rate;
    double amp = envelope(t, v.at("attack"), v.at("decay"), v.at("level"));
    double fall = t < v.at("attack") ? 1 : settle((t - v.at("attack")) / v.at("decay"));
    return {amp, fall};
}

// A chorused tone is three voices per harmonic: one in tune and two `detune` cycles above
// and below it over the loop, at half its level. The pair's mean phase stays a quarter
// turn from the voice in tune, so each harmonic swells by at most 3 dB instead of beating
// down to nothing, and every harmonic swells at a phase of its own.
std::vector<double> tone(const Values& v, const Layout& shape, const std::vector<double>& levels) {
    constexpr double kQuarter = kTwoPi / 4, kSide = 0.5;
    bool chorus = v.at("detune") > 0;
    int cycles = chorus ? kChorusCycles : kPlainCycles;
    double loop = double(shape.cycle) * cycles;
    double detune = std::round(v.at("detune"));
    std::vector<double> phase(levels.size()), spread(levels.size());
    Noise noise;
    for (size_t h = 1; h < levels.size(); ++h) {
        phase[h] = chorus ? noise.next() * kTwoPi / 2 : 0;
        spread[h] = chorus ? noise.next() * kTwoPi / 2 : 0;
    }
    std::vector<double> wave(shape.body + shape.loop);
    for (size_t i = 0; i < wave.size(); ++i) {
        auto [amp, fall] = shape_at(v, shape, i);
        double cutoff = v.at("sustain") + (v.at("bright") - v.at("sustain")) * fall;
        double angle = kTwoPi * double(i) / loop;
        double sum = 0;
        for (size_t h = 1; h < levels.size(); ++h) {
            if (levels[h] == 0) continue;
            double filter = 1 / std::sqrt(1 + std::pow(h / cutoff, 4));
            double turns = double(h) * cycles;  // cycles of this harmonic over one loop
            double voice = std::sin(angle * turns + phase[h]);
            if (chorus) {
                double side = phase[h] + kQuarter;
                voice += kSide * (std::sin(angle * (turns + detune) + side + spread[h]) +
                                  std::sin(angle * (turns - detune) + side - spread[h]));
            }
            sum += levels[h] * filter * voice;
        }
        wave[i] = amp * sum;
    }
    return wave;
}

std::vector<double> fm(const Values& v, const Layout& shape) {
    std::vector<double> wave(shape.body + shape.loop);
    int ratio = int(std::lround(v.at("ratio")));
    for (size_t i = 0; i < wave.size(); ++i) {
        auto [amp, fall] = shape_at(v, shape, i);
        double index = v.at("index_end") + (v.at("index") - v.at("index_end")) * fall;
        double angle = kTwoPi * double(i) / double(shape.cycle);
        wave[i] = amp * std::sin(angle + index * std::sin(angle * ratio));
    }
    return wave;
}

bool read_values(const Table& table, const Settings& settings, Values* values, std::string* error) {
    for (const auto& [key, range] : table) (*values)[key] = range.fallback;
    (*values)["volume"] = kMaxVolume;
    for (const auto& [key, text] : settings) {
        if (key == "wave") continue;
        auto range = table.find(key);
        bool is_volume = key == "volume";
        if (range == table.end() && !is_volume) {
            *error = "unknown setting \"" + key + "\"";
            return false;
        }
        char* end = nullptr;
        double value = std::strtod(text.c_str(), &end);
        double low = is_volume ? 0 : range->second.low,
               high = is_volume ? kMaxVolume : range->second.high;
        if (text.empty() || *end != '\0' || !(value >= low && value <= high)) {
            *error = "setting " + key + "=" + text + ": a number from " + std::to_string(low) +
                     " to " + std::to_string(high) + " is needed";
            return false;
        }
        (*values)[key] = value;
    }
    return true;
}

}  // namespace

bool synthesize(const std::string& kind, const Settings& settings, Instrument* inst, int* shift,
                std::string* error) {
    auto found = kinds().find(kind);
    if (found == kinds().end()) {
        *error = "unknown instrument kind \"" + kind + "\" (kick, snare, hat, tone or fm)";
        return false;
    }
    Values v;
    if (!read_values(found->second, settings, &v, error)) return false;
    if (settings.count("wave") && kind != "tone") {
        *error = "only a tone takes a wave";
        return false;
    }
    std::vector<double> wave;
    Layout shape;
    *shift = 0;
    inst->mid_c_rate = kDrumRate;
    if (kind == "kick") {
        wave = kick(v);
    } else if (kind == "snare") {
        wave = snare(v);
    } else if (kind == "hat") {
        wave = hat(v);
    } else {
        shape = layout(v, kind == "tone" && v.at("detune") > 0);
        int octave = int(std::lround(v.at("octave")));
        if (kind == "tone") {
            std::string name = settings.count("wave") ? settings.at("wave") : "saw";
            std::vector<double> levels;
            int most = int(shape.cycle / 2 - 1);
            if (v.at("harmonics") > most) {
                *error = "octave=" + std::to_string(octave) + " holds at most " +
                         std::to_string(most) + " harmonics";
                return false;
            }
            if (!harmonic_levels(name, int(v.at("harmonics")), &levels)) {
                *error = "unknown wave \"" + name + "\" (saw, square, triangle, sine or organ)";
                return false;
            }
            wave = tone(v, shape, levels);
        } else {
            wave = fm(v, shape);
        }
        inst->mid_c_rate = kToneRate;
        *shift = kSemitones * octave;
    }
    inst->data = to_bytes(wave);
    inst->volume = uint8_t(std::lround(v.at("volume")));
    inst->looped = shape.loop > 0;
    inst->loop_start = inst->looped ? uint32_t(shape.body) : 0;
    inst->loop_end = inst->looped ? uint32_t(shape.body + shape.loop) : 0;
    return true;
}

}  // namespace modmaker
