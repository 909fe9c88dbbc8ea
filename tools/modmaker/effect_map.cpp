// The effects of all formats onto the sixteen commands. Pitch slides of S3M and IT carry
// their fine (Fx) and extra-fine (Ex) forms in the parameter, as do their volume slides
// (DxF, DFx); XM and IT slides in linear mode are sixteenths of a semitone, which become
// the period change they make at the channel's note.
#include "effect_map.h"

#include <algorithm>
#include <cmath>

#include "xmp_effects.h"

namespace modmaker {

namespace {

namespace fx = xmp_fx;

// Translates one effect at a time by a switch on its code, with no state kept between calls: what
// depends on the channel or the format comes in through the context. Simple effects are answered
// in the switch, and the others go to helpers that read the parameter's nibbles by format family.
// Results are built by four small makers, for a plain command, an extended command, a change of
// course or a dropped effect. A result can hold a command and a dropped name together, when part
// of an effect survives; an empty one means there is nothing to play or report.
constexpr int kNibble = 0x0F;
constexpr int kFineForm = 0x0F;       // S3M and IT: a nibble of Fh marks a fine slide
constexpr int kExtraFineForm = 0x0E;  // S3M and IT: Eh in the high nibble, extra fine
constexpr int kExtraFineSteps = 4;    // an extra-fine step is a quarter of a fine one
// Twelve semitones of sixteen steps each, so amount / 192 is a slide in octaves.
constexpr double kSixteenthsPerOctave = 192;
constexpr int kFullPan = 255;
constexpr int kMaxParameter = 255;
constexpr int kDecimal = 10;
constexpr int kPalFinetuneRate = 8287;
constexpr double kEighthsPerOctave = 96;
constexpr int kFinetuneSteps = 16;
constexpr int kFirstDownStep = 8;

// The parameter saturates instead of wrapping: a slide worked out as 300 periods is sent as 255,
// not 44.
MappedEffect command(uint8_t number, int parameter) {
    MappedEffect m;
    m.has_command = true;
    m.command = number;
    m.parameter = uint8_t(std::clamp(parameter, 0, kMaxParameter));
    return m;
}

// Packs the sub-command x into the high nibble and y into the low one. Only y is clamped, so a
// fine slide of 20 periods becomes 15 and cannot spill into x; x must already fit a nibble.
MappedEffect extended(int x, int y) {
    return command(kExtended, x << 4 | std::clamp(y, 0, kNibble));
}

// Keeps the pointer, not a copy of the text, so `what` has to outlive the result; string literals
// do.
MappedEffect dropped(const char* what) {
    MappedEffect m;
    m.dropped = what;
    return m;
}

MappedEffect flow(Flow kind, int value) {
    MappedEffect m;
    m.flow = kind;
    m.value = value;
    return m;
}

bool fine_forms(const EffectContext& c) {
    return c.format->family == Family::kS3m || c.format->family == Family::kIt;
}

// A slide of `amount` in the format's units as the period change it makes.
int slide_periods(int amount, bool up, const EffectContext& c) {
    // Zero returns early, as the minimum of 1 below would turn it into a slide.
    if (!c.format->linear_slides || amount == 0) return amount;
    // A semitone is 16 units, a factor of about 1.0595. From period 428, going up takes off 24 and
    // going down adds 25, since equal steps in pitch are unequal in periods.
    double factor = std::exp2(amount / kSixteenthsPerOctave);
    double change = up ? c.period * (1 - 1 / factor) : c.period * (factor - 1);
    return std::max(1, int(std::lround(change)));
}

MappedEffect pitch_slide(uint8_t p, bool up, const EffectContext& c) {
    int x = p >> 4, y = p & kNibble;
    int fine = up ? fx::kFineSlideUp : fx::kFineSlideDown;
    // The fine and extra-fine forms are tested before the whole byte is taken as an amount, or F3
    // would slide by 243 instead of finely by 3.
    if (fine_forms(c) && x == kFineForm) return extended(fine, slide_periods(y, up, c));
    if (fine_forms(c) && x == kExtraFineForm) {
        // Integer division loses what is under one period: without linear slides E7 becomes a fine
        // slide of 1, while E3 gives 0 and is reported as dropped.
        int periods = slide_periods(y, up, c) / kExtraFineSteps;
        return periods > 0 ? extended(fine, periods) : dropped("extra-fine slides");
    }
    return command(up ? kSlideUp : kSlideDown, slide_periods(p, up, c));
}

// A volume slide's parameter as the player reads it (x up, else y down), or a fine slide.
MappedEffect volume_slide(uint8_t p, const EffectContext& c) {
    int x = p >> 4, y = p & kNibble;
    if (fine_forms(c)) {
        // The nonzero tests keep 0F and F0 as ordinary slides, down 15 and up 15. FF matches this
        // line first and so slides finely up.
        if (y == kFineForm && x != 0) return extended(fx::kFineVolumeUp, x);
        if (x == kFineForm && y != 0) return extended(fx::kFineVolumeDown, y);
        if (x != 0 && y != 0) return command(kVolumeSlide, y);  // ST3 slides down
    }
    return command(kVolumeSlide, p);
}

MappedEffect with_volume_slide(uint8_t number, uint8_t p, const EffectContext& c) {
    MappedEffect slide = volume_slide(p, c);
    // A fine slide comes back as an extended command, which cannot share the one command slot with
    // the portamento or vibrato. The latter is kept with parameter 0 and the slide is reported.
    if (slide.command != kVolumeSlide) {
        MappedEffect m = command(number == kPortamentoVolumeSlide ? kTonePortamento : kVibrato, 0);
        m.dropped = "fine volume slides beside a portamento or vibrato";
        return m;
    }
    return command(number, slide.parameter);
}

// E5x: the module format tunes relative to the instrument's own rate, which carries the
// sample's finetune already.
MappedEffect finetune(int y, const EffectContext& c) {
    // A rate of 0 has no logarithm to round, so it is turned away here with the other families.
    if (c.format->family != Family::kMod || c.rate == 0) return dropped("finetune changes");
    // The offset of the instrument's rate from 8287 in eighths of a semitone: 8363 gives 1.26,
    // rounded to 1. With y = Fh, wanted is -1, the step is -2, and the mask stores it as Eh.
    int own = int(std::lround(kEighthsPerOctave * std::log2(double(c.rate) / kPalFinetuneRate)));
    int wanted = y < kFirstDownStep ? y : y - kFinetuneSteps;
    int step = std::clamp(wanted - own, -kFirstDownStep, kFirstDownStep - 1);
    return extended(fx::kFinetune, step & (kFinetuneSteps - 1));
}

MappedEffect extended_effect(uint8_t p, const EffectContext& c) {
    int x = p >> 4, y = p & kNibble;
    switch (x) {
        case fx::kFilter:
            return dropped("E0x filter");
        case fx::kFineSlideUp:
        case fx::kFineSlideDown:
            // x passes through as the sub-command, so the direction given to the conversion has to
            // agree with it.
            return extended(x, slide_periods(y, x == fx::kFineSlideUp, c));
        case fx::kGlissando:
            return dropped("glissando");
        case fx::kVibratoWaveform:
            return dropped("vibrato waveforms");
        case fx::kFinetune:
            return finetune(y, c);
        case fx::kPatternLoop:
            return flow(Flow::kLoop, y);
        case fx::kTremoloWaveform:
            return dropped("tremolo waveforms");
        case fx::kPanNibble:
            return dropped("E8x");
        case fx::kRetrigger:
            // E90 without a note does nothing in the trackers.
            if (y == 0 && !c.has_note) return {};
            return extended(x, y);
        case fx::kPatternDelay:
            if (c.format->family == Family::kIt) return dropped("fine pattern delays");
            return flow(Flow::kDelay, y);
        case fx::kInvertLoop:
            return dropped("EFx invert loop");
    }
    return extended(x, y);  // fine volume slides, note cut, note delay
}

MappedEffect speed_tempo(uint8_t p, const EffectContext& c) {
    // Zero is neither a speed nor a tempo; in a MOD it is reported as a lost stop, elsewhere it
    // vanishes silently.
    if (p == 0) return c.format->family == Family::kMod ? dropped("F00 stop") : MappedEffect{};
    return command(kSpeedTempo, p);
}

MappedEffect speed(uint8_t p) {
    if (p == 0) return {};
    // Speed and tempo share one command that tells them apart by value, so a larger speed would be
    // played as a tempo. It is held just under the first tempo.
    if (p >= kFirstTempo) {
        MappedEffect m = command(kSpeedTempo, kFirstTempo - 1);
        m.dropped = "speeds above 31 (31 is played)";
        return m;
    }
    return command(kSpeedTempo, p);
}

MappedEffect tempo(uint8_t p) {
    if (p < kFirstTempo) return dropped("tempo slides and tempos below 32");
    return command(kSpeedTempo, p);
}

MappedEffect column_slide(int sub, uint8_t p) {
    // The amount must fit one nibble; without the cap, 18 shifted up would overflow the byte and
    // be clamped to FF.
    int amount = std::min<int>(p, kNibble);
    switch (sub) {
        case fx::kColumnSlideUp:
            return command(kVolumeSlide, amount << 4);
        case fx::kColumnSlideDown:
            return command(kVolumeSlide, amount);
        case fx::kColumnFineUp:
            return extended(fx::kFineVolumeUp, amount);
    }
    return extended(fx::kFineVolumeDown, amount);
}

}  // namespace

MappedEffect map_effect(SourceEffect e, const EffectContext& c) {
    const uint8_t p = e.param;
    switch (e.code) {
        case fx::kArpeggio:
        case fx::kArpeggioMemory:
            return p ? command(kArpeggio, p) : MappedEffect{};
        case fx::kSlideUp:
            return pitch_slide(p, true, c);
        case fx::kSlideDown:
            return pitch_slide(p, false, c);
        case fx::kTonePortamento:
            // The direction depends on the target note, which is not known here, so the downward
            // conversion serves for both.
            return command(kTonePortamento, slide_periods(p, false, c));
        case fx::kVibrato:
        case fx::kTremolo:
            return command(e.code, p);  // the same numbers
        case fx::kFineVibrato: {
            int depth = p & kNibble;
            // Depth is quartered but a nonzero one stays at least 1: 4C becomes 43, and 42 becomes
            // 41 instead of losing its vibrato.
            return command(kVibrato, (p & 0xF0) | (depth ? std::max(1, depth / 4) : 0));
        }
        case fx::kPortamentoVolumeSlide:
        case fx::kVibratoVolumeSlide:
            return with_volume_slide(e.code, p, c);
        case fx::kPan:
            // Scales 0 to 255 onto 0 to kFullRight; adding half the divisor rounds to the nearest
            // step, and both ends map exactly.
            return command(kBalance, (p * kFullRight + kFullPan / 2) / kFullPan);
        case fx::kOffset:
            return command(kSampleOffset, p);
        case fx::kVolumeSlide:
            return volume_slide(p, c);
        case fx::kColumnVolumeSlide:
            // Bypasses volume_slide, so an Fh nibble here is an amount even in S3M and IT.
            return command(kVolumeSlide, p);
        case fx::kColumnSlideUp:
        case fx::kColumnSlideDown:
        case fx::kColumnFineUp:
        case fx::kColumnFineDown:
            return column_slide(e.code, p);
        case fx::kJump:
            return flow(Flow::kJump, p);
        case fx::kSetVolume:
            return command(kSetVolume, std::min<int>(p, kMaxVolume));
        case fx::kBreak:
            // The nibbles are decimal digits: 12h breaks to row 12, whereas the hex form below
            // takes it as row 18.
            return flow(Flow::kBreak, (p >> 4) * kDecimal + (p & kNibble));
        case fx::kHexBreak:
            return flow(Flow::kBreak, p);
        case fx::kRowDelay:
            return flow(Flow::kDelay, p & kNibble);
        case fx::kExtended:
            return extended_effect(p, c);
        case fx::kSpeedTempo:
            return speed_tempo(p, c);
        case fx::kSpeed:
            return speed(p);
        case fx::kS3mTempo:
        case fx::kItTempo:
            return tempo(p);
        case fx::kKeyOff:
            return extended(fx::kNoteCut, std::min<int>(p, kNibble));
        case fx::kMultiRetrigger: {
            // The low nibble is the retrigger interval, and 0 yields no command. High nibbles 0
            // and 8 leave the volume alone, so they lose nothing; 93h still retriggers every 3 but
            // reports its volume change.
            MappedEffect m = (p & kNibble) ? extended(fx::kRetrigger, p & kNibble) : MappedEffect{};
            int change = p >> 4;
            if (change != 0 && change != 8) m.dropped = "volume changes of multi-retriggers";
            return m;
        }
        case fx::kExtraFineSlide: {
            int x = p >> 4, y = p & kNibble;
            bool up = x == 1;
            int periods = slide_periods(y, up, c) / kExtraFineSteps;
            // High nibble 1 is up and 2 is down. Other values also reach the division above, but
            // their result is discarded here.
            if ((x != 1 && x != 2) || periods == 0) return dropped("extra-fine slides");
            return extended(up ? fx::kFineSlideUp : fx::kFineSlideDown, periods);
        }
        case fx::kGlobalVolume:
            return dropped("global volume");
        case fx::kGlobalVolumeSlide:
            return dropped("global volume slides");
        case fx::kEnvelopePosition:
            return dropped("envelope positions");
        case fx::kPanSlide:
        case fx::kItPanSlide:
        case fx::kColumnPanSlide:
            return dropped("panning slides");
        case fx::kTremor:
            return dropped("tremor");
        case fx::kChannelVolume:
        case fx::kChannelVolumeSlide:
            return dropped("channel volumes");
        case fx::kNewNoteAction:
            return dropped("new-note actions");
        case fx::kFilterCutoff:
        case fx::kFilterResonance:
            return dropped("filters");
        case fx::kPanbrello:
            return dropped("panbrello");
        case fx::kHighOffset:
            return dropped("sample offsets past 64 KiB");
        case fx::kSurround:
            return dropped("surround");
    }
    return dropped("effects of the format's own");
}

}  // namespace modmaker
