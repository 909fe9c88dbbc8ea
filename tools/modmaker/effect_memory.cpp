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
constexpr int kOwn = -2;  // a memory of the effect's own
constexpr int kVolumeGroup = 0x100;
constexpr int kPitchGroup = 0x101;
constexpr int kColumnGroup = 0x102;
constexpr int kExtendedGroup = 0x200;  // + the sub-command

struct Memory {
    Family family;
    uint8_t code;
    int group;
};

constexpr Memory kMemories[] = {
    {Family::kS3m, fx::kVolumeSlide, kVolumeGroup},
    {Family::kS3m, fx::kSlideUp, kVolumeGroup},
    {Family::kS3m, fx::kSlideDown, kVolumeGroup},
    {Family::kS3m, fx::kPortamentoVolumeSlide, kVolumeGroup},
    {Family::kS3m, fx::kVibratoVolumeSlide, kVolumeGroup},
    {Family::kS3m, fx::kArpeggioMemory, kOwn},
    {Family::kS3m, fx::kMultiRetrigger, kOwn},
    {Family::kS3m, fx::kTremor, kOwn},
    {Family::kXm, fx::kVolumeSlide, kVolumeGroup},
    {Family::kXm, fx::kPortamentoVolumeSlide, kVolumeGroup},
    {Family::kXm, fx::kVibratoVolumeSlide, kVolumeGroup},
    {Family::kXm, fx::kSlideUp, kOwn},
    {Family::kXm, fx::kSlideDown, kOwn},
    {Family::kXm, fx::kExtraFineSlide, kOwn},
    {Family::kXm, fx::kColumnVolumeSlide, kOwn},
    {Family::kXm, fx::kPanSlide, kOwn},
    {Family::kXm, fx::kMultiRetrigger, kOwn},
    {Family::kXm, fx::kGlobalVolumeSlide, kOwn},
    {Family::kIt, fx::kVolumeSlide, kVolumeGroup},
    {Family::kIt, fx::kPortamentoVolumeSlide, kVolumeGroup},
    {Family::kIt, fx::kVibratoVolumeSlide, kVolumeGroup},
    {Family::kIt, fx::kSlideUp, kPitchGroup},
    {Family::kIt, fx::kSlideDown, kPitchGroup},
    {Family::kIt, fx::kColumnSlideUp, kColumnGroup},
    {Family::kIt, fx::kColumnSlideDown, kColumnGroup},
    {Family::kIt, fx::kColumnFineUp, kColumnGroup},
    {Family::kIt, fx::kColumnFineDown, kColumnGroup},
    {Family::kIt, fx::kArpeggioMemory, kOwn},
    {Family::kIt, fx::kMultiRetrigger, kOwn},
    {Family::kIt, fx::kTremor, kOwn},
};

// XM's fine slides of pitch and volume (E1x, E2x, EAx, EBx) remember their nibble.
bool remembering_sub_command(int x) {
    return x == fx::kFineSlideUp || x == fx::kFineSlideDown || x == fx::kFineVolumeUp ||
           x == fx::kFineVolumeDown;
}

int group_of(SourceEffect e, Family family) {
    if (e.code == fx::kOffset) return fx::kOffset;
    if (family == Family::kXm && e.code == fx::kExtended && remembering_sub_command(e.param >> 4))
        return kExtendedGroup + (e.param >> 4);
    for (const Memory& m : kMemories)
        if (m.family == family && m.code == e.code) return m.group == kOwn ? e.code : m.group;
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
