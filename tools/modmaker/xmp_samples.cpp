// Samples: 16-bit data keeps its high byte; a ping-pong loop is played out into a forward
// one (the loop and its mirror image), so it sounds as it did. The rate of the note that
// plays a sample at its own pitch is the format's: the PAL Amiga's for the MOD family
// (its clock over period 428), 8363 Hz for the others, moved by the sample's transpose and
// finetune.
#include "xmp_samples.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace modmaker {

namespace {

constexpr double kPalRate = 3546895.0 / 428;  // the Amiga's middle C: 8287 Hz
constexpr double kPcRate = 8363;
constexpr int kMiddleKey = 60;  // libxmp's key of the middle C (C-5 in its naming)
constexpr int kNoSample = 0xFF;
constexpr double kFinetuneSteps = 128;  // libxmp's finetune: 128ths of a semitone
constexpr double kSemitones = 12;
constexpr double kHighestRate = 65535;
constexpr int kOctave = 12;
constexpr int kCentrePan = 128;
constexpr int kFullSampleVolume = 64;

std::string text_of(const char* text, size_t size) {
    return std::string(text, strnlen(text, size));
}

// The sub-instrument that the middle key plays; -1 when the instrument plays nothing.
int middle_sub(const xmp_instrument& in) {
    if (in.nsm <= 0) return -1;
    int sub = in.map[kMiddleKey].ins;
    return sub != kNoSample && sub < in.nsm ? sub : 0;
}

bool plays_several(const xmp_instrument& in) {
    std::set<int> samples;
    for (const auto& key : in.map)
        if (key.ins != kNoSample && key.ins < in.nsm) samples.insert(in.sub[key.ins].sid);
    return samples.size() > 1;
}

void note_instrument_losses(const xmp_instrument& in, const xmp_subinstrument& sub, Family family,
                            InstrumentLosses* losses) {
    if (in.aei.flg & XMP_ENVELOPE_ON) losses->kinds.insert("volume envelopes");
    if (in.pei.flg & XMP_ENVELOPE_ON) losses->kinds.insert("panning envelopes");
    if (in.fei.flg & XMP_ENVELOPE_ON)
        losses->kinds.insert(in.fei.flg & XMP_ENVELOPE_FLT ? "filter envelopes"
                                                           : "pitch envelopes");
    if (sub.nna != XMP_INST_NNA_CUT || sub.dct != XMP_INST_DCT_OFF)
        losses->kinds.insert("new-note actions");
    if (sub.vde != 0) losses->kinds.insert("instrument vibrato");
    if (sub.pan >= 0 && sub.pan != kCentrePan && family != Family::kMod)
        losses->kinds.insert("sample panning");
    if (sub.gvl < kFullSampleVolume || (family == Family::kIt && in.vol < kFullSampleVolume))
        losses->kinds.insert("sample and instrument global volumes");
}

int8_t sample_byte(const xmp_sample& s, int i) {
    if (s.flg & XMP_SAMPLE_16BIT) {
        int16_t word;
        std::memcpy(&word, s.data + size_t(i) * 2, sizeof word);
        return int8_t(word >> 8);
    }
    return int8_t(s.data[i]);
}

void read_sample(const xmp_sample& s, Instrument* inst, InstrumentLosses* losses) {
    if ((s.flg & XMP_SAMPLE_SYNTH) || !s.data || s.len <= 0) {
        if (s.flg & XMP_SAMPLE_SYNTH) losses->kinds.insert("synthesized instruments");
        return;
    }
    inst->data.resize(size_t(s.len));
    for (int i = 0; i < s.len; ++i) inst->data[size_t(i)] = sample_byte(s, i);
    if (s.flg & XMP_SAMPLE_SLOOP) losses->kinds.insert("sustain loops");
    int start = std::clamp(s.lps, 0, s.len), end = std::clamp(s.lpe, 0, s.len);
    if (!(s.flg & XMP_SAMPLE_LOOP) || start >= end) return;
    if (s.flg & XMP_SAMPLE_LOOP_REVERSE) losses->kinds.insert("reversed loops");
    if (s.flg & XMP_SAMPLE_LOOP_BIDIR) {
        // The loop, then the loop backwards, between its two ends.
        inst->data.resize(size_t(end));
        for (int i = end - 2; i > start; --i) inst->data.push_back(inst->data[size_t(i)]);
        end = int(inst->data.size());
    }
    inst->looped = true;
    inst->loop_start = uint32_t(start);
    inst->loop_end = uint32_t(end);
}

}  // namespace

void read_instrument(const xmp_module& module, int index, Family family, int volume_base,
                     Instrument* inst, int* note_shift, InstrumentLosses* losses) {
    const xmp_instrument& in = module.xxi[index];
    *note_shift = 0;
    inst->name = text_of(in.name, sizeof in.name);
    int sub_index = middle_sub(in);
    if (sub_index < 0) {
        inst->volume = 0;
        return;
    }
    const xmp_subinstrument& sub = in.sub[sub_index];
    note_instrument_losses(in, sub, family, losses);
    if (plays_several(in)) losses->several_samples.insert(index + 1);
    int base = volume_base > 0 ? volume_base : kFullSampleVolume;
    inst->volume = uint8_t(std::clamp(sub.vol * kMaxVolume / base, 0, kMaxVolume));

    double semitones = sub.xpo + in.map[kMiddleKey].xpo + sub.fin / kFinetuneSteps;
    double rate = (family == Family::kMod ? kPalRate : kPcRate) * std::exp2(semitones / kSemitones);
    // A sample tuned above the highest rate plays an octave lower, its notes an octave up.
    while (rate > kHighestRate) {
        rate /= 2;
        *note_shift += kOctave;
    }
    inst->mid_c_rate = uint16_t(std::max(1L, std::lround(rate)));
    if (sub.sid >= 0 && sub.sid < module.smp) read_sample(module.xxs[sub.sid], inst, losses);
    if (inst->name.empty() && sub.sid >= 0 && sub.sid < module.smp)
        inst->name = text_of(module.xxs[sub.sid].name, sizeof module.xxs[sub.sid].name);
}

void report_instrument_losses(const InstrumentLosses& losses, Losses* out) {
    for (const std::string& kind : losses.kinds) out->note("not carried: " + kind);
    if (losses.several_samples.empty()) return;
    std::string list;
    for (int i : losses.several_samples) list += (list.empty() ? "" : ", ") + std::to_string(i);
    out->note("instrument" + std::string(losses.several_samples.size() > 1 ? "s " : " ") + list +
              ": the sample of the middle key plays every note");
}

}  // namespace modmaker
