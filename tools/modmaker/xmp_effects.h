// libxmp's effect numbers: one numbering for the effects of every format it reads. The MOD
// effects keep their own numbers (0 to 0Fh, 0Eh with its sub-commands in the parameter's
// high nibble); the other formats' effects are numbered above them.
#pragma once

#include <cstdint>

namespace modmaker::xmp_fx {

constexpr uint8_t kArpeggio = 0x00;
constexpr uint8_t kSlideUp = 0x01;  // S3M and IT: Fx and Ex parameters are fine and extra fine
constexpr uint8_t kSlideDown = 0x02;
constexpr uint8_t kTonePortamento = 0x03;
constexpr uint8_t kVibrato = 0x04;
constexpr uint8_t kPortamentoVolumeSlide = 0x05;
constexpr uint8_t kVibratoVolumeSlide = 0x06;
constexpr uint8_t kTremolo = 0x07;
constexpr uint8_t kPan = 0x08;  // 0 to 255
constexpr uint8_t kOffset = 0x09;
constexpr uint8_t kVolumeSlide = 0x0A;  // S3M and IT: DxF and DFx are fine slides
constexpr uint8_t kJump = 0x0B;
constexpr uint8_t kSetVolume = 0x0C;
constexpr uint8_t kBreak = 0x0D;  // the row in decimal digits
constexpr uint8_t kExtended = 0x0E;
constexpr uint8_t kSpeedTempo = 0x0F;  // below 20h the speed, else the tempo
constexpr uint8_t kGlobalVolume = 0x10;
constexpr uint8_t kGlobalVolumeSlide = 0x11;
constexpr uint8_t kKeyOff = 0x14;
constexpr uint8_t kEnvelopePosition = 0x15;
constexpr uint8_t kPanSlide = 0x19;
constexpr uint8_t kMultiRetrigger = 0x1B;
constexpr uint8_t kTremor = 0x1D;
constexpr uint8_t kExtraFineSlide = 0x21;  // X1x up, X2x down, in quarters of fine steps
constexpr uint8_t kChannelVolume = 0x80;
constexpr uint8_t kChannelVolumeSlide = 0x81;
constexpr uint8_t kNewNoteAction = 0x83;
constexpr uint8_t kFilterCutoff = 0x84;
constexpr uint8_t kFilterResonance = 0x85;
constexpr uint8_t kItTempo = 0x87;   // 20h and above; below, tempo slides
constexpr uint8_t kRowDelay = 0x88;  // IT's pattern delay, in rows
constexpr uint8_t kItPanSlide = 0x89;
constexpr uint8_t kPanbrello = 0x8A;
constexpr uint8_t kHighOffset = 0x8C;
constexpr uint8_t kSurround = 0x8D;
constexpr uint8_t kHexBreak = 0x8E;  // the row as a plain number
constexpr uint8_t kSpeed = 0xA3;
constexpr uint8_t kColumnVolumeSlide = 0xA4;  // x up, y down, a memory of its own
constexpr uint8_t kS3mTempo = 0xAB;
constexpr uint8_t kFineVibrato = 0xAC;
constexpr uint8_t kArpeggioMemory = 0xB4;  // arpeggio whose 0 repeats the last one
constexpr uint8_t kColumnPanSlide = 0xB5;
constexpr uint8_t kColumnSlideUp = 0xC0;  // IT's volume column: slides by the parameter
constexpr uint8_t kColumnSlideDown = 0xC1;
constexpr uint8_t kColumnFineUp = 0xC2;
constexpr uint8_t kColumnFineDown = 0xC3;

// The sub-commands of kExtended.
constexpr int kFilter = 0x0;
constexpr int kFineSlideUp = 0x1;
constexpr int kFineSlideDown = 0x2;
constexpr int kGlissando = 0x3;
constexpr int kVibratoWaveform = 0x4;
constexpr int kFinetune = 0x5;
constexpr int kPatternLoop = 0x6;
constexpr int kTremoloWaveform = 0x7;
constexpr int kPanNibble = 0x8;
constexpr int kRetrigger = 0x9;
constexpr int kFineVolumeUp = 0xA;
constexpr int kFineVolumeDown = 0xB;
constexpr int kNoteCut = 0xC;
constexpr int kPatternDelay = 0xE;  // IT's fine pattern delay (in ticks) under this number
constexpr int kInvertLoop = 0xF;

}  // namespace modmaker::xmp_fx
