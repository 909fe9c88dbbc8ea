// Which effects remember, and which share one memory: in every format the sample offset;
// in S3M the slides of volume and pitch share the channel's one memory (ST3 keeps one);
// in XM each effect has its own, the volume slides of 5xy and 6xy that of Axy; in IT the
// volume slides share one, the pitch slides another, the volume column's slides a third.
#include "effect_memory.h"

#include "xmp_effects.h"

namespace modmaker {

namespace {

namespace fx = xmp_fx;

constexpr int kNone = -1;
constexpr int kVolumeGroup = 0x100;
constexpr int kPitchGroup = 0x101;
constexpr int kColumnGroup = 0x102;
constexpr int kExtendedGroup = 0x200;  // + the sub-command

int group_of(SourceEffect e, Family family) {
    if (e.code == fx::kOffset) return fx::kOffset;
    switch (family) {
        case Family::kS3m:
            switch (e.code) {
                case fx::kVolumeSlide:
                case fx::kSlideUp:
                case fx::kSlideDown:
                case fx::kPortamentoVolumeSlide:
                case fx::kVibratoVolumeSlide:
                    return kVolumeGroup;
                case fx::kArpeggioMemory:
                case fx::kMultiRetrigger:
                case fx::kTremor:
                    return e.code;
            }
            return kNone;
        case Family::kXm:
            switch (e.code) {
                case fx::kVolumeSlide:
                case fx::kPortamentoVolumeSlide:
                case fx::kVibratoVolumeSlide:
                    return kVolumeGroup;
                case fx::kSlideUp:
                case fx::kSlideDown:
                case fx::kExtraFineSlide:
                case fx::kColumnVolumeSlide:
                case fx::kPanSlide:
                case fx::kMultiRetrigger:
                case fx::kGlobalVolumeSlide:
                    return e.code;
                case fx::kExtended: {
                    int x = e.param >> 4;
                    if (x == fx::kFineSlideUp || x == fx::kFineSlideDown ||
                        x == fx::kFineVolumeUp || x == fx::kFineVolumeDown)
                        return kExtendedGroup + x;
                    return kNone;
                }
            }
            return kNone;
        case Family::kIt:
            switch (e.code) {
                case fx::kVolumeSlide:
                case fx::kPortamentoVolumeSlide:
                case fx::kVibratoVolumeSlide:
                    return kVolumeGroup;
                case fx::kSlideUp:
                case fx::kSlideDown:
                    return kPitchGroup;
                case fx::kColumnSlideUp:
                case fx::kColumnSlideDown:
                case fx::kColumnFineUp:
                case fx::kColumnFineDown:
                    return kColumnGroup;
                case fx::kArpeggioMemory:
                case fx::kMultiRetrigger:
                case fx::kTremor:
                    return e.code;
            }
            return kNone;
        case Family::kMod:
        case Family::kOther:
            return kNone;
    }
    return kNone;
}

}  // namespace

SourceEffect with_memory(SourceEffect effect, Family family, EffectMemory* memory) {
    int group = group_of(effect, family);
    if (group == kNone) return effect;
    if (group >= kExtendedGroup) {
        // The sub-command stays; its low nibble is what is remembered.
        uint8_t high = effect.param & 0xF0, low = effect.param & 0x0F;
        if (low == 0) low = (*memory)[group];
        (*memory)[group] = low;
        effect.param = uint8_t(high | low);
        return effect;
    }
    if (effect.param == 0)
        effect.param = (*memory)[group];
    else
        (*memory)[group] = effect.param;
    return effect;
}

}  // namespace modmaker
