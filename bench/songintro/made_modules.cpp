/*
 * Builds three small songs in memory, each as a list of cells that a format writer turns into the
 * bytes of a module file. Plain notes mark time on some cells while effects on others bend the
 * order and length of the rows, which is what the timing comparison has to follow. No cell holds
 * both a note and an effect, so a new effect should keep clear of the note cells.
 */
#include "made_modules.h"

#include "mod_bytes.h"
#include "tracker_bytes.h"

namespace songintro_bench {

namespace {

using modmaker_test::ModCell;
using modmaker_test::ModFile;
using modmaker_test::TrackerCell;
using modmaker_test::TrackerFile;

constexpr int kC4 = 49;
// An Amiga period, not a note number: the MOD cells take this where the tracker cells take kC4.
constexpr uint16_t kAmigaC4 = 428;

// A note on every second row of channel `channel` in `rows` rows of a pattern.
void AddNotes(TrackerFile* file, int pattern, int rows, int channel) {
    // Rows are even, so the note climbs in whole tones: 49 on row 0, 59 on row 10, 49 again on row
    // 12.
    for (int row = 0; row < rows; row += 2)
        file->cells.push_back({.pattern = pattern,
                               .row = row,
                               .channel = channel,
                               .note = kC4 + row % 12,
                               .instrument = 1});
}

std::string MadeS3m() {
    TrackerFile f;
    f.title = "made s3m";
    f.pattern_rows = {64, 64};
    f.orders = {0, 1, 0};
    AddNotes(&f, 0, 64, 0);
    AddNotes(&f, 1, 64, 1);
    f.cells.push_back({.row = 8, .channel = 2, .effect = 'A', .param = 0x03});
    f.cells.push_back({.row = 16, .channel = 2, .effect = 'T', .param = 0x60});
    // SB0 marks the loop start and SB2 goes back twice, so rows 20 to 23 play three times.
    f.cells.push_back({.row = 20, .channel = 3, .effect = 'S', .param = 0xB0});
    f.cells.push_back({.row = 23, .channel = 3, .effect = 'S', .param = 0xB2});
    // SE3 holds the row for three more row times, four in all.
    f.cells.push_back({.row = 30, .channel = 2, .effect = 'S', .param = 0xE3});
    // C08 leaves the pattern after row 40 and enters the next order at row 8.
    f.cells.push_back({.row = 40, .channel = 2, .effect = 'C', .param = 0x08});
    f.cells.push_back({.pattern = 1, .row = 0, .channel = 2, .effect = 'T', .param = 0x8C});
    f.cells.push_back({.pattern = 1, .row = 1, .channel = 3, .effect = 'A', .param = 0x05});
    f.cells.push_back({.pattern = 1, .row = 33, .channel = 3, .effect = 'S', .param = 0xE1});
    return modmaker_test::S3mBytes(f);
}

std::string MadeXm() {
    TrackerFile f;
    f.title = "made xm";
    f.channels = 8;
    // Unequal lengths; the row counts given to AddNotes below must match them.
    f.pattern_rows = {48, 64};
    f.orders = {0, 1, 1, 0};
    AddNotes(&f, 0, 48, 0);
    AddNotes(&f, 1, 64, 7);
    f.cells.push_back({.row = 0, .channel = 4, .effect = 0xF, .param = 0x04});
    // Effect F sets the speed below 0x20 and the tempo from there up: 0x04 is speed 4, 0x90 is
    // tempo 144.
    f.cells.push_back({.row = 4, .channel = 4, .effect = 0xF, .param = 0x90});
    f.cells.push_back({.row = 10, .channel = 5, .effect = 0xE, .param = 0x60});
    f.cells.push_back({.row = 13, .channel = 5, .effect = 0xE, .param = 0x63});
    f.cells.push_back({.row = 20, .channel = 4, .effect = 0xE, .param = 0xE2});
    f.cells.push_back({.pattern = 1, .row = 0, .channel = 4, .effect = 0xF, .param = 0x07});
    // The break row is written in decimal digits, so 0x10 means row 10, not 16.
    f.cells.push_back({.pattern = 1, .row = 50, .channel = 4, .effect = 0xD, .param = 0x10});
    return modmaker_test::XmBytes(f);
}

std::string MadeEightChannelMod() {
    ModFile mod;
    mod.title = "made 8chn";
    mod.signature = "8CHN";
    mod.channels = 8;
    mod.patterns = 2;
    mod.orders = {0, 1, 0, 1};
    // The loop spans the whole sample, so a note keeps sounding after its 64 words.
    mod.samples = {{.words = 64, .loop_start_words = 0, .loop_words = 64}};
    for (int p = 0; p < 2; ++p)
        for (int row = 0; row < 64; row += 2)
            mod.cells.push_back({.pattern = p,
                                 .row = row,
                                 .channel = (row / 2) % 8,
                                 .period = kAmigaC4,
                                 .sample = 1});
    mod.cells.push_back({.row = 1, .channel = 1, .effect = 0xF, .param = 0x05});
    mod.cells.push_back({.row = 9, .channel = 1, .effect = 0xF, .param = 0x7D});
    mod.cells.push_back({.row = 12, .channel = 3, .effect = 0xE, .param = 0x60});
    mod.cells.push_back({.row = 15, .channel = 3, .effect = 0xE, .param = 0x62});
    mod.cells.push_back({.row = 25, .channel = 1, .effect = 0xE, .param = 0xE2});
    mod.cells.push_back({.row = 40, .channel = 1, .effect = 0xD, .param = 0x20});
    mod.cells.push_back({.pattern = 1, .row = 5, .channel = 1, .effect = 0xF, .param = 0x03});
    // Jumps to order 1, the pattern it stands in, now from row 0. The break to row 20 had passed
    // over the speed change on row 5, which this second pass meets.
    mod.cells.push_back({.pattern = 1, .row = 63, .channel = 3, .effect = 0xB, .param = 0x01});
    return modmaker_test::ModBytes(mod);
}

}  // namespace

// The timing benchmark writes these names into the folder where it then copies the corpus,
// overwriting, so each must differ from the corpus's names.
std::vector<std::pair<std::string, std::string>> MadeModules() {
    return {
        {"made.s3m", MadeS3m()}, {"made.xm", MadeXm()}, {"made8chn.mod", MadeEightChannelMod()}};
}

}  // namespace songintro_bench
