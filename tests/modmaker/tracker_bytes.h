// Small S3M, XM and IT files made in memory for the converter's tests, each laid out as its
// tracker writes it, with one sample an instrument. The cells name notes the module
// format's way (C-4, the note that plays a sample at its own rate, is 49), so one case
// reads the same in every format.
#pragma once

#include <string>
#include <vector>

namespace modmaker_test {

constexpr int kNoteOff = 1000;  // a note-off (XM), note cut (S3M, IT)

struct TrackerCell {
    int pattern = 0, row = 0, channel = 0;
    int note = 0;  // 0: none
    int instrument = 0;
    int volume = -1;  // the volume column's byte as the format writes it; -1: none
    int effect = 0;   // S3M and IT: the letter ('A' ...); XM: the effect number
    int param = 0;
};

struct TrackerSample {
    int frames = 64;
    int rate = 8363;                      // S3M and IT: the rate of C-4 (S3M) or C-5 (IT)
    int relative_note = 0, finetune = 0;  // XM
    bool sixteen_bit = false;
    int loop_start = 0, loop_end = 0;  // frames; a loop when the end is past the start
    bool ping_pong = false;            // XM
    int volume = 64;
};

struct TrackerFile {
    std::string title = "tiny tune";
    int channels = 4;
    std::vector<int> pattern_rows = {64};  // one entry a pattern
    std::vector<int> orders = {0};
    int speed = 6, tempo = 125;
    std::vector<TrackerSample> samples = {TrackerSample{}};
    std::vector<TrackerCell> cells;
    bool linear_slides = true;     // XM, IT
    bool volume_envelope = false;  // XM: every instrument has one
    bool split_keys = false;  // XM: one instrument of all samples, its keys from C-4 up playing
                              // the second
};

// Frame i of sample n (1-based) is (16 n + i) as a signed byte; 16-bit samples have it in
// their high byte and 55h in the low one.
int SampleValue(int sample, int frame);

std::string S3mBytes(const TrackerFile& file);
std::string XmBytes(const TrackerFile& file);
// Sample mode: every sample is an instrument.
std::string ItBytes(const TrackerFile& file);

}  // namespace modmaker_test
