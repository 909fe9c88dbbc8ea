/*
 * Carries out a pattern row's command by changing one channel or the song's position and speed.
 * command_of picks a pair of steps from two constant tables, one step for the row tick and one for
 * the others, and both get the parameter as its high half x and low half y. Slides write a
 * channel's lasting period or volume together with the sounding one, while arpeggio, vibrato and
 * tremolo write only the sounding one, so their swing never shifts the base. Speeds, depths and
 * targets stay in the Channel between calls, which lets tick steps and later rows go on with them.
 */
#include "platform/dsik/commands.h"

#include <algorithm>

#include "platform/dsik/pitch.h"

namespace pc::dsik {
namespace {

constexpr int kHalfWave = 128;     // a vibrato or tremolo position from here on goes negative
constexpr int kJumpLimit = 0x80;   // a position jump at or above it only sets the marker
constexpr int kSpeedLimit = 0x20;  // a speed at or above it is a tempo
constexpr uint32_t kSampleOffsetUnit = 256;

Channel& ch(Music& music, int voice) {
    return music.channel[static_cast<size_t>(voice)];
}

// Rebuilds the whole parameter from its halves: x = 2 and y = 5 give 0x25, or 37.
int param(int x, int y) {
    return x << 4 | y;
}

// S at the position, signed by the half of the wave it is in, times depth / divisor.
int wave(uint8_t pos, int depth, int divisor) {
    // Each half wave has 32 entries, four positions apiece: positions 64 and 192 both read entry
    // 16 and differ only in sign.
    const int value = kHalfSine[static_cast<size_t>((pos >> 2) & 31)] * depth / divisor;
    return pos >= kHalfWave ? -value : value;
}

void set_period(Channel& c, int period) {
    c.period = period;
    c.sounding_period = period;
}

// --- pitch ---

void arpeggio_row(Music& music, int v, int x, int y) {
    Channel& c = ch(music, v);
    // Without a note there is nothing to add x and y to, so all three entries hold the present
    // period and the pitch stays level.
    if (c.note == 0) {
        c.arpeggio = {c.period, c.period, c.period};
        return;
    }
    c.arpeggio = {note_period(c.note, c.rate), note_period(c.note + x, c.rate),
                  note_period(c.note + y, c.rate)};
}

void arpeggio_tick(Music& music, int v, int, int) {
    Channel& c = ch(music, v);
    c.sounding_period = c.arpeggio[static_cast<size_t>(music.tick % 3)];
}

void slide_up_tick(Music& music, int v, int x, int y) {
    Channel& c = ch(music, v);
    // A shorter period sounds higher, so sliding up subtracts.
    set_period(c, std::max(c.period - param(x, y), kShortestPeriod));
}

void slide_down_tick(Music& music, int v, int x, int y) {
    Channel& c = ch(music, v);
    set_period(c, std::min(c.period + param(x, y), kLongestPeriod));
}

// The row's note becomes the current one without restarting, so that a later row of
// command 3 with no note glides on toward it instead of back to the note it left.
void tone_portamento_row(Music& music, int v, int x, int y) {
    Channel& c = ch(music, v);
    if (c.event.note >= kLowestNote && c.event.note <= kHighestNote) c.note = c.event.note;
    if (c.note != 0) c.target = note_period(c.note, c.rate);
    // A zero parameter keeps the earlier speed, so a glide can go on over several rows.
    if (param(x, y) != 0) c.porta_speed = param(x, y);
}

// Steps toward the target from either side and stops exactly on it: period 430, target 428 and
// speed 5 give 428, not 425.
void glide(Channel& c) {
    if (c.period < c.target)
        set_period(c, std::min(c.period + c.porta_speed, c.target));
    else if (c.period > c.target)
        set_period(c, std::max(c.period - c.porta_speed, c.target));
}

void tone_portamento_tick(Music& music, int v, int, int) {
    glide(ch(music, v));
}

void vibrato_row(Music& music, int v, int x, int y) {
    Channel& c = ch(music, v);
    if (x != 0) c.vibrato_rate = x;
    if (y != 0) c.vibrato_depth = y;
}

void vibrate(Channel& c) {
    // The swing is added to the base period, so it does not build up. The position wraps at 256:
    // at rate 4 it moves 16 a tick, a full wave in 16 ticks.
    c.sounding_period = c.period + wave(c.vibrato_pos, c.vibrato_depth, 128);
    c.vibrato_pos = static_cast<uint8_t>(c.vibrato_pos + 4 * c.vibrato_rate);
}

void vibrato_tick(Music& music, int v, int, int) {
    vibrate(ch(music, v));
}

// --- loudness ---

void slide_volume(Channel& c, int x, int y) {
    // x wins when both halves are set: 3 and 5 raise the volume by 3.
    c.volume = x != 0 ? std::min(c.volume + x, kFullVolume) : std::max(c.volume - y, 0);
    c.sounding_volume = c.volume;
}

void volume_slide_tick(Music& music, int v, int x, int y) {
    slide_volume(ch(music, v), x, y);
}

// x and y belong to the volume slide alone; the glide uses the target and speed already stored in
// the channel.
void slide_and_glide_tick(Music& music, int v, int x, int y) {
    Channel& c = ch(music, v);
    slide_volume(c, x, y);
    glide(c);
}

void slide_and_vibrate_tick(Music& music, int v, int x, int y) {
    Channel& c = ch(music, v);
    slide_volume(c, x, y);
    vibrate(c);
}

void tremolo_row(Music& music, int v, int x, int y) {
    Channel& c = ch(music, v);
    if (x != 0) c.tremolo_rate = x;
    if (y != 0) c.tremolo_depth = y;
}

void tremolo_tick(Music& music, int v, int, int) {
    Channel& c = ch(music, v);
    // The swing can pass either end of the volume range, hence the clamp.
    c.sounding_volume =
        std::clamp(c.volume + wave(c.tremolo_pos, c.tremolo_depth, 64), 0, kFullVolume);
    c.tremolo_pos = static_cast<uint8_t>(c.tremolo_pos + 4 * c.tremolo_rate);
}

void set_volume_row(Music& music, int v, int x, int y) {
    Channel& c = ch(music, v);
    c.volume = std::min(param(x, y), kFullVolume);
    c.sounding_volume = c.volume;
}

void balance_row(Music& music, int v, int x, int y) {
    ch(music, v).balance = std::min(param(x, y), kFullRightBalance);
}

void sample_offset_row(Music& music, int v, int x, int y) {
    if (music.mixer) music.mixer->seek(v, static_cast<uint32_t>(param(x, y)) * kSampleOffsetUnit);
}

// --- the song ---

void position_jump_row(Music& music, int, int x, int y) {
    // 0x05 asks for order 5; 0x83 sets the marker to 3 and leaves the position alone.
    const int p = param(x, y);
    if (p < kJumpLimit)
        music.jump_order = p;
    else
        music.marker = p & (kJumpLimit - 1);
}

void pattern_break_row(Music& music, int, int x, int y) {
    // The halves are decimal digits: 0x32 means row 32, not 50.
    music.break_row = 10 * x + y;
}

void speed_row(Music& music, int, int x, int y) {
    const int p = param(x, y);
    if (p == 0) return;
    // 0x06 sets speed 6, 0x7D sets tempo 125.
    if (p < kSpeedLimit)
        music.speed = p;
    else
        music.tempo = p;
}

// --- the extended command, x chooses ---

void fine_slide_up_row(Music& music, int v, int, int y) {
    Channel& c = ch(music, v);
    set_period(c, std::max(c.period - y, kShortestPeriod));
}

void fine_slide_down_row(Music& music, int v, int, int y) {
    Channel& c = ch(music, v);
    set_period(c, std::min(c.period + y, kLongestPeriod));
}

void fine_tune_row(Music& music, int v, int, int y) {
    Channel& c = ch(music, v);
    // Multiplying before dividing keeps the fraction that integer division would lose. The period
    // depends on the rate, so it is worked out again below.
    c.rate = c.rate * kFineRates[static_cast<size_t>(y)] / kBaseRate;
    if (c.note != 0) set_period(c, note_period(c.note, c.rate));
}

void retrigger_row(Music& music, int v, int, int) {
    restart_instrument(music, v, 0);
}

void retrigger_tick(Music& music, int v, int, int y) {
    // Equality, not a multiple: y = 3 restarts once more at tick 3 and not at tick 6.
    if (music.tick == y) restart_instrument(music, v, 0);
}

void fine_volume_up_row(Music& music, int v, int, int y) {
    Channel& c = ch(music, v);
    c.volume = std::min(c.volume + y, kFullVolume);
    c.sounding_volume = c.volume;
}

void fine_volume_down_row(Music& music, int v, int, int y) {
    Channel& c = ch(music, v);
    c.volume = std::max(c.volume - y, 0);
    c.sounding_volume = c.volume;
}

void silence(Channel& c) {
    c.volume = 0;
    c.sounding_volume = 0;
}

void cut_row(Music& music, int v, int, int y) {
    // A cut after zero ticks belongs to the row tick, where the tick step does not run.
    if (y == 0) silence(ch(music, v));
}

void cut_tick(Music& music, int v, int, int y) {
    if (music.tick == y) silence(ch(music, v));
}

void delay_tick(Music& music, int v, int, int y) {
    Channel& c = ch(music, v);
    // The flag must be set before this runs; clearing it afterwards keeps the note from starting
    // twice.
    if (music.tick != y || !c.note_delayed) return;
    start_note(music, v);
    c.note_delayed = false;
}

constexpr Command kNothing{nullptr, nullptr};

// Indexed by command number, so the order of the entries is fixed.
constexpr Command kCommands[16] = {
    {arpeggio_row, arpeggio_tick},
    {nullptr, slide_up_tick},
    {nullptr, slide_down_tick},
    {tone_portamento_row, tone_portamento_tick},
    {vibrato_row, vibrato_tick},
    {nullptr, slide_and_glide_tick},
    {nullptr, slide_and_vibrate_tick},
    {tremolo_row, tremolo_tick},
    {balance_row, nullptr},
    {sample_offset_row, nullptr},
    {nullptr, volume_slide_tick},
    {position_jump_row, nullptr},
    {set_volume_row, nullptr},
    {pattern_break_row, nullptr},
    kNothing,  // 0Eh: the extended table
    {speed_row, nullptr},
};

// Indexed by x; the steps use only y.
constexpr Command kExtendedCommands[16] = {
    kNothing,
    {fine_slide_up_row, nullptr},
    {fine_slide_down_row, nullptr},
    kNothing,
    kNothing,
    {fine_tune_row, nullptr},
    kNothing,
    kNothing,
    kNothing,
    {retrigger_row, retrigger_tick},
    {fine_volume_up_row, nullptr},
    {fine_volume_down_row, nullptr},
    {cut_row, cut_tick},
    {nullptr, delay_tick},
    kNothing,
    kNothing,
};

}  // namespace

const Command& command_of(const RowEvent& event) {
    // Command 0 with parameter 0 would be an arpeggio that never leaves its note, so it counts as
    // no command.
    if (event.command == kArpeggio && event.param == 0) return kNothing;
    if (event.command == kExtended) return kExtendedCommands[event.param >> 4];
    // Keeps larger command numbers from reading past the table.
    if (event.command >= 16) return kNothing;
    return kCommands[event.command];
}

}  // namespace pc::dsik
