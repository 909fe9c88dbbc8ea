/*
 * Turns a TrackerFile into the bytes of an S3M, XM or IT file, built up in one string from front
 * to back. Small helpers append little-endian numbers and fixed-size text. S3M and IT hold tables
 * of positions that are not known when the table is written, so zeros are appended first and
 * overwritten once each part's place is reached; XM has no such tables and relies on sizes in its
 * headers. Sample contents come from SampleValue, so a test can compute the frames it expects.
 * Input is not checked, so callers must keep values within what each field can hold.
 */
#include "tracker_bytes.h"

#include <algorithm>
#include <cstdint>

namespace modmaker_test {

namespace {

constexpr int kSemitones = 12;
constexpr size_t kParagraph = 16;  // S3M places its parts on 16-byte boundaries
constexpr int kS3mEmptyNote = 255, kS3mNoteCut = 254;
constexpr int kXmNoteOff = 97;
constexpr int kItNoteOffset = 11;  // IT's C-5 (60) is the note 49 here
constexpr int kItNoteCut = 254;

// Only the low eight bits are kept, so a negative value is stored as two's complement: a finetune
// of -16 becomes F0h.
void Put8(std::string* out, int v) {
    out->push_back(char(v & 0xFF));
}
// The low byte goes first, as all three formats want it.
void Put16(std::string* out, int v) {
    Put8(out, v);
    Put8(out, v >> 8);
}
void Put32(std::string* out, uint32_t v) {
    Put16(out, int(v & 0xFFFF));
    Put16(out, int(v >> 16));
}
// Overwrites bytes that are already there and does not grow the string, so both positions must
// have been appended before.
void Set16(std::string* out, size_t at, int v) {
    (*out)[at] = char(v & 0xFF);
    (*out)[at + 1] = char((v >> 8) & 0xFF);
}
void Set32(std::string* out, size_t at, uint32_t v) {
    Set16(out, at, int(v & 0xFFFF));
    Set16(out, at + 2, int(v >> 16));
}
// The field is exactly size bytes: longer text is cut and shorter text is filled with zeros. A
// text that fills the field has no zero at its end.
void PutText(std::string* out, const std::string& text, size_t size) {
    std::string field = text.substr(0, size);
    field.resize(size, '\0');
    *out += field;
}
// S3M stores positions divided by 16, so a part must start on a multiple of 16 or its pointer
// would name an earlier byte. A string of 100 bytes grows to 112, which is paragraph 7.
void Align(std::string* out) {
    while (out->size() % kParagraph) out->push_back('\0');
}

// The sample's frames, signed, as bytes of 8 or 16 bits.
std::string SampleData(const TrackerSample& s, int number, int flip) {
    // The flip is XORed into the top byte of a frame. With 80h, signed values become unsigned
    // ones, so 11h is written as 91h and the 16-bit 1155h as 9155h; with 0 they stay signed.
    std::string out;
    for (int i = 0; i < s.frames; ++i) {
        int value = SampleValue(number, i);
        if (s.sixteen_bit) {
            Put16(&out, ((value << 8) | 0x55) ^ (flip << 8));
        } else {
            Put8(&out, value ^ flip);
        }
    }
    return out;
}

int Bytes(const TrackerSample& s) {
    return s.frames * (s.sixteen_bit ? 2 : 1);
}

// Equal ends, as in the default of 0 and 0, mean no loop.
bool Looped(const TrackerSample& s) {
    return s.loop_end > s.loop_start;
}

// Cells come back in the order in which the file lists them, and two on the same place both do.
// The pointers lead into file.cells, so they hold only while that vector is unchanged.
std::vector<const TrackerCell*> CellsOf(const TrackerFile& file, int pattern, int row) {
    std::vector<const TrackerCell*> out;
    for (const TrackerCell& c : file.cells)
        if (c.pattern == pattern && c.row == row) out.push_back(&c);
    return out;
}

// The octave goes in the high four bits and the semitone in the low four, with notes counted from
// 1. Note 49 gives 48 / 12 = 4 and 48 % 12 = 0, so 40h; note 62 gives 51h.
int S3mNote(int note) {
    if (note == 0) return kS3mEmptyNote;
    if (note == kNoteOff) return kS3mNoteCut;
    return ((note - 1) / kSemitones) << 4 | (note - 1) % kSemitones;
}

std::string S3mPattern(const TrackerFile& file, int pattern) {
    std::string rows;
    // An S3M pattern has 64 rows, so pattern_rows is not consulted for their number here.
    for (int row = 0; row < 64; ++row) {
        for (const TrackerCell* c : CellsOf(file, pattern, row)) {
            // The low five bits hold the channel and the top three say which fields follow. A lone
            // note on channel 1 gives 21h.
            int what = c->channel;
            // Note and instrument share one flag, so both bytes are written when either is set. A
            // missing note is then written as 255, the empty note.
            if (c->note || c->instrument) what |= 0x20;
            if (c->volume >= 0) what |= 0x40;
            if (c->effect) what |= 0x80;
            Put8(&rows, what);
            if (what & 0x20) {
                Put8(&rows, S3mNote(c->note));
                Put8(&rows, c->instrument);
            }
            if (what & 0x40) Put8(&rows, c->volume);
            if (what & 0x80) {
                // Effects are stored as the letter's place in the alphabet: 'A' is 1 and 'D' is 4.
                Put8(&rows, c->effect - 'A' + 1);
                Put8(&rows, c->param);
            }
        }
        // A zero byte ends each row, including one with no cells; without it the reader would run
        // the rows together.
        Put8(&rows, 0);
    }
    std::string out;
    // The length word counts its own two bytes, hence the + 2: an empty pattern has 64 row ends
    // and a length of 66.
    Put16(&out, int(rows.size() + 2));
    return out + rows;
}

}  // namespace

// The sum wraps at 256 before it is read as signed. Sample 2, frame 3 is 35, while sample 8, frame
// 0 is 128 and so becomes -128.
int SampleValue(int sample, int frame) {
    return int(int8_t(uint8_t(16 * sample + frame)));
}

std::string S3mBytes(const TrackerFile& file) {
    const int patterns = int(file.pattern_rows.size());
    const int instruments = int(file.samples.size());
    std::vector<int> orders = file.orders;
    // 255 ends the order list, and a second one makes the count even, as S3M asks. The orders {0,
    // 0} become four entries.
    orders.push_back(0xFF);
    if (orders.size() % 2) orders.push_back(0xFF);
    std::string out;
    PutText(&out, file.title, 28);
    Put8(&out, 0x1A);
    Put8(&out, 16);
    Put16(&out, 0);
    Put16(&out, int(orders.size()));
    Put16(&out, instruments);
    Put16(&out, patterns);
    Put16(&out, 0);       // flags
    Put16(&out, 0x1320);  // made by ST 3.20
    Put16(&out, 2);       // unsigned samples
    out += "SCRM";
    Put8(&out, 64);
    Put8(&out, file.speed);
    Put8(&out, file.tempo);
    Put8(&out, 0xB0);  // stereo
    Put8(&out, 0);
    Put8(&out, 0);  // no panning table
    out.append(10, '\0');
    // Settings 0 to 7 are left channels and 8 to 15 right ones, so the channels alternate: 0, 1,
    // 2, 3 become 0, 8, 1, 9. 255 marks a channel as unused.
    for (int c = 0; c < 32; ++c) Put8(&out, c < file.channels ? (c % 2) * 8 + c / 2 : 255);
    for (int order : orders) Put8(&out, order);
    // One 16-bit pointer for each instrument, and below for each pattern, is reserved here and
    // filled in when that part has been aligned.
    const size_t instrument_pointers = out.size();
    out.append(size_t(2 * instruments), '\0');
    const size_t pattern_pointers = out.size();
    out.append(size_t(2 * patterns), '\0');
    for (int i = 0; i < instruments; ++i) {
        const TrackerSample& s = file.samples[size_t(i)];
        Align(&out);
        const size_t at = out.size();
        Set16(&out, instrument_pointers + size_t(2 * i), int(at / kParagraph));
        Put8(&out, 1);
        PutText(&out, "sample.smp", 12);
        out.append(3, '\0');  // where its data is, set below
        // S3M gives length and loop ends in frames, also for 16-bit samples.
        Put32(&out, uint32_t(s.frames));
        Put32(&out, uint32_t(Looped(s) ? s.loop_start : 0));
        Put32(&out, uint32_t(Looped(s) ? s.loop_end : 0));
        Put8(&out, s.volume);
        Put8(&out, 0);
        Put8(&out, 0);
        Put8(&out, (Looped(s) ? 1 : 0) | (s.sixteen_bit ? 4 : 0));
        Put32(&out, uint32_t(s.rate));
        out.append(12, '\0');
        PutText(&out, "sample " + std::to_string(i + 1), 28);
        out += "SCRS";
        Align(&out);
        const size_t data = out.size() / kParagraph;
        // The three-byte data pointer follows the type byte and the 12-byte name, so it starts at
        // 13. Its high byte comes first and then the low word, little-endian: paragraph 12345h is
        // stored as 01h, 45h, 23h.
        out[at + 13] = char(data >> 16);
        Set16(&out, at + 14, int(data & 0xFFFF));
        // The flip of 80h has to agree with the header's mark for unsigned samples.
        out += SampleData(s, i + 1, 0x80);
    }
    for (int p = 0; p < patterns; ++p) {
        Align(&out);
        Set16(&out, pattern_pointers + size_t(2 * p), int(out.size() / kParagraph));
        out += S3mPattern(file, p);
    }
    return out;
}

std::string XmBytes(const TrackerFile& file) {
    std::string out = "Extended Module: ";
    PutText(&out, file.title, 20);
    Put8(&out, 0x1A);
    PutText(&out, "tests", 20);
    Put16(&out, 0x0104);
    // The header size counts from this field: 4 bytes of its own, eight 16-bit numbers and the
    // 256-byte order table make 276.
    Put32(&out, 276);
    Put16(&out, int(file.orders.size()));
    Put16(&out, 0);
    Put16(&out, file.channels);
    Put16(&out, int(file.pattern_rows.size()));
    const int instruments = file.split_keys ? 1 : int(file.samples.size());
    Put16(&out, instruments);
    Put16(&out, file.linear_slides ? 1 : 0);
    Put16(&out, file.speed);
    Put16(&out, file.tempo);
    std::string orders(file.orders.begin(), file.orders.end());
    orders.resize(256, '\0');
    out += orders;
    for (int p = 0; p < int(file.pattern_rows.size()); ++p) {
        const int rows = file.pattern_rows[size_t(p)];
        // Cells are stored unpacked, five bytes each, which a reader can tell because the first
        // byte, the note, has its high bit clear. Places without a cell stay zero, meaning empty.
        std::string data(size_t(rows * file.channels * 5), '\0');
        for (const TrackerCell& c : file.cells) {
            // A cell below the pattern's last row is left out, since its place would lie past the
            // end of the data.
            if (c.pattern != p || c.row >= rows) continue;
            // Cells run across the channels and then down the rows: with 4 channels, row 1,
            // channel 1 starts at (4 + 1) * 5 = 25.
            const size_t at = size_t((c.row * file.channels + c.channel) * 5);
            data[at] = char(c.note == kNoteOff ? kXmNoteOff : c.note);
            data[at + 1] = char(c.instrument);
            // XM marks an empty volume column with 0, so the -1 for none becomes 0.
            data[at + 2] = char(std::max(c.volume, 0));
            data[at + 3] = char(c.effect);
            data[at + 4] = char(c.param);
        }
        // The pattern header is 9 bytes with this field included: 4 + 1 + 2 + 2. The size of the
        // data after it is given separately.
        Put32(&out, 9);
        Put8(&out, 0);
        Put16(&out, rows);
        Put16(&out, int(data.size()));
        out += data;
    }
    for (int i = 0; i < instruments; ++i) {
        std::vector<int> samples;
        if (file.split_keys)
            for (int s = 0; s < int(file.samples.size()); ++s) samples.push_back(s);
        else
            samples.push_back(i);
        // The instrument header is 263 bytes, from this size field through the 22 zeros before the
        // first sample header. A change to any field between must keep that sum.
        Put32(&out, 263);
        PutText(&out, "instrument " + std::to_string(i + 1), 22);
        Put8(&out, 0);
        Put16(&out, int(samples.size()));
        Put32(&out, 40);
        // Keys count from 0 here, so key 48 is the note 49, C-4. With split keys the map names the
        // second sample, so the file needs at least two.
        for (int key = 0; key < 96; ++key) Put8(&out, file.split_keys && key >= 48 ? 1 : 0);
        std::string envelope(48, '\0');
        if (file.volume_envelope) {  // from 64 down to 0 over 32 ticks
            Set16(&envelope, 0, 0);
            Set16(&envelope, 2, 64);
            Set16(&envelope, 4, 32);
            Set16(&envelope, 6, 0);
        }
        out += envelope;
        out.append(48, '\0');
        Put8(&out, file.volume_envelope ? 2 : 0);
        Put8(&out, 0);
        out.append(6, '\0');
        Put8(&out, file.volume_envelope ? 1 : 0);
        Put8(&out, 0);
        out.append(4, '\0');  // vibrato
        Put16(&out, 0);       // fade-out
        out.append(22, '\0');
        // All sample headers of an instrument come before all of its sample data, so the samples
        // are gone through twice.
        for (int s : samples) {
            const TrackerSample& sample = file.samples[size_t(s)];
            const int unit = sample.sixteen_bit ? 2 : 1;
            // XM counts in bytes and gives the loop's length instead of its end. A loop over
            // frames 4 to 12 is written as 4 and 8, or as 8 and 16 for a 16-bit sample.
            Put32(&out, uint32_t(Bytes(sample)));
            Put32(&out, uint32_t(Looped(sample) ? sample.loop_start * unit : 0));
            Put32(&out,
                  uint32_t(Looped(sample) ? (sample.loop_end - sample.loop_start) * unit : 0));
            Put8(&out, sample.volume);
            Put8(&out, sample.finetune);
            Put8(&out, (Looped(sample) ? (sample.ping_pong ? 2 : 1) : 0) |
                           (sample.sixteen_bit ? 0x10 : 0));
            Put8(&out, 128);
            Put8(&out, sample.relative_note);
            Put8(&out, 0);
            PutText(&out, "sample " + std::to_string(s + 1), 22);
        }
        for (int s : samples) {  // delta-coded
            const TrackerSample& sample = file.samples[size_t(s)];
            // Each sample starts again from 0 and stores differences: 16, 17, 18 become 16, 1, 1.
            // Differences wrap, so the step from 127 to -128 is stored as 1, and a reader that
            // adds in the same width gets the frames back.
            int before = 0;
            for (int f = 0; f < sample.frames; ++f) {
                int value = SampleValue(s + 1, f);
                if (sample.sixteen_bit) {
                    int word = (value << 8) | 0x55;
                    Put16(&out, word - before);
                    before = word;
                } else {
                    Put8(&out, value - before);
                    before = value;
                }
            }
        }
    }
    return out;
}

std::string ItBytes(const TrackerFile& file) {
    const int samples = int(file.samples.size());
    const int patterns = int(file.pattern_rows.size());
    std::vector<int> orders = file.orders;
    orders.push_back(0xFF);
    std::string out = "IMPM";
    PutText(&out, file.title, 26);
    Put16(&out, 0);
    Put16(&out, int(orders.size()));
    // No instruments are declared, so cells number samples directly.
    Put16(&out, 0);
    Put16(&out, samples);
    Put16(&out, patterns);
    Put16(&out, 0x0214);
    Put16(&out, 0x0214);
    Put16(&out, 1 | (file.linear_slides ? 8 : 0));
    Put16(&out, 0);
    Put8(&out, 128);
    Put8(&out, 48);
    Put8(&out, file.speed);
    Put8(&out, file.tempo);
    Put8(&out, 128);
    Put8(&out, 0);
    Put16(&out, 0);
    Put32(&out, 0);
    Put32(&out, 0);
    // 32 is the middle, and the 80h in A0h switches a channel off.
    for (int c = 0; c < 64; ++c) Put8(&out, c < file.channels ? 32 : 0xA0);
    for (int c = 0; c < 64; ++c) Put8(&out, 64);
    for (int order : orders) Put8(&out, order);
    // IT's offsets are 32-bit and count bytes from the start of the file, so nothing needs
    // aligning.
    const size_t sample_offsets = out.size();
    out.append(size_t(4 * samples), '\0');
    const size_t pattern_offsets = out.size();
    out.append(size_t(4 * patterns), '\0');
    for (int i = 0; i < samples; ++i) {
        const TrackerSample& s = file.samples[size_t(i)];
        Set32(&out, sample_offsets + size_t(4 * i), uint32_t(out.size()));
        const size_t at = out.size();
        out += "IMPS";
        PutText(&out, "sample.smp", 12);
        Put8(&out, 0);
        Put8(&out, 64);
        Put8(&out, 1 | (s.sixteen_bit ? 2 : 0) | (Looped(s) ? 16 : 0));
        Put8(&out, s.volume);
        PutText(&out, "sample " + std::to_string(i + 1), 26);
        Put8(&out, 1);  // signed
        Put8(&out, 32);
        Put32(&out, uint32_t(s.frames));
        Put32(&out, uint32_t(Looped(s) ? s.loop_start : 0));
        Put32(&out, uint32_t(Looped(s) ? s.loop_end : 0));
        Put32(&out, uint32_t(s.rate));
        Put32(&out, 0);
        Put32(&out, 0);
        // The sample header is 80 bytes long, so the data appended right after it starts at at +
        // 80.
        Put32(&out, uint32_t(at + 80));
        Put32(&out, 0);
        out += SampleData(s, i + 1, 0);
    }
    for (int p = 0; p < patterns; ++p) {
        Set32(&out, pattern_offsets + size_t(4 * p), uint32_t(out.size()));
        std::string rows;
        for (int row = 0; row < file.pattern_rows[size_t(p)]; ++row) {
            for (const TrackerCell* c : CellsOf(file, p, row)) {
                int mask = (c->note ? 1 : 0) | (c->instrument ? 2 : 0) | (c->volume >= 0 ? 4 : 0) |
                           (c->effect ? 8 : 0);
                // Channels count from 1, and the high bit says that a mask byte follows. Each cell
                // writes its own mask, so none depends on the mask of an earlier row. Channel 0
                // gives 81h, and no cell can look like the zero that ends a row.
                Put8(&rows, (c->channel + 1) | 0x80);
                Put8(&rows, mask);
                if (mask & 1)
                    Put8(&rows, c->note == kNoteOff ? kItNoteCut : c->note + kItNoteOffset);
                if (mask & 2) Put8(&rows, c->instrument);
                if (mask & 4) Put8(&rows, c->volume);
                if (mask & 8) {
                    Put8(&rows, c->effect - 'A' + 1);
                    Put8(&rows, c->param);
                }
            }
            Put8(&rows, 0);
        }
        // Unlike S3M's, this length covers only the packed rows and not the eight header bytes in
        // front of them.
        Put16(&out, int(rows.size()));
        Put16(&out, file.pattern_rows[size_t(p)]);
        Put32(&out, 0);
        out += rows;
    }
    return out;
}

}  // namespace modmaker_test
