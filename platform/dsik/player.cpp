/*
 * Steps a song tick by tick. music_tick unpacks one packed row into the channels' events on a
 * row's first tick and plays them; later ticks run only the tick part of each command. Both settle
 * what each channel should sound like in Music, and set_voices then passes frequency, volume and
 * balance to the mixer, while note starts reach it at once. When the row has had its ticks,
 * move_on chooses the next one. music_start comes first, as it sets the module and mixer used by
 * the rest.
 */
#include "platform/dsik/player.h"

#include <algorithm>

#include "platform/dsik/commands.h"
#include "platform/dsik/pitch.h"

namespace pc::dsik {
namespace {

// An event's first byte: the channel in the low four bits, then one bit for each field that
// follows. 0xA3 is channel 3 with a note and a volume byte.
constexpr uint8_t kEventChannel = 0x0F, kEventCommand = 0x10, kEventVolume = 0x20,
                  kEventInstrument = 0x40, kEventNote = 0x80, kRowEnd = 0x00;
constexpr uint8_t kNoVolumeBelow = 0x80;  // volume bytes from here on mean "no volume"
constexpr uint8_t kSkippedOrder = 0x80;   // order entries from here on are skipped
constexpr int kPatternLengthBytes = 2;

Channel& channel_of(Music& music, int c) {
    return music.channel[static_cast<size_t>(c)];
}

// Only the low byte counts: 0x0105 gives 5 orders.
int order_count(const Music& music) {
    return std::min<int>(music.module->Song.NumOrders & 0xFF, kMaxOrders);
}

const DSMPatt* pattern_of(const Music& music) {
    return music.pattern < 0 ? nullptr : music.module->Patt[music.pattern];
}

// Reads the row at the pattern's row_offset: into `events` when given, else thrown away.
// A row that runs past the data ends the pattern's readable part: the rest reads as empty.
void read_row(Music& music, std::array<RowEvent, kMaxChannels>* events) {
    const DSMPatt* patt = pattern_of(music);
    if (!patt) return;
    const uint8_t* data = patt->Data;
    const int size = patt->Length - kPatternLengthBytes;
    int pos = music.row_offset;
    while (pos < size && data[pos] != kRowEnd) {
        const uint8_t flags = data[pos++];
        // A command takes two bytes, itself and its parameter, so 0xF0 needs five. The sum is
        // checked before any is read, which keeps pos within size.
        const int parts = (flags & kEventNote ? 1 : 0) + (flags & kEventInstrument ? 1 : 0) +
                          (flags & kEventVolume ? 1 : 0) + (flags & kEventCommand ? 2 : 0);
        if (parts > size - pos) break;
        RowEvent event;
        if (flags & kEventNote) event.note = data[pos++];
        if (flags & kEventInstrument) event.instrument = data[pos++];
        if (flags & kEventVolume) event.volume = data[pos++];
        if (flags & kEventCommand) {
            event.command = data[pos++];
            event.param = data[pos++];
        }
        const int c = flags & kEventChannel;
        // Events of channels the song does not use are still unpacked, so that pos stays in step.
        // A second event for a channel replaces the first.
        if (events && c < music.channels) (*events)[static_cast<size_t>(c)] = event;
    }
    music.row_offset = pos < size ? pos + 1 : size;
}

// The range test comes first, as the entry then indexes Patt.
bool playable(const Music& music, int order) {
    const uint8_t entry = music.module->Song.Orders[order];
    return entry < kSkippedOrder && music.module->Patt[entry] != nullptr;
}

// Goes to `row` of the first playable order from `order` on, wrapping past the last; the
// rows before it are read and thrown away. With no playable order, no pattern plays.
void go_to(Music& music, int order, int row) {
    const int count = order_count(music);
    // Set before the search, so that every return without a find leaves no pattern to read.
    music.pattern = -1;
    music.row_offset = 0;
    music.row = row < kRowsPerPattern ? row : 0;
    if (count == 0) return;
    if (order < 0 || order >= count) order = 0;
    // At most one round: with 3 orders, from 2 on, it tries 2, 0, 1.
    for (int tried = 0; tried < count; ++tried, order = (order + 1) % count) {
        if (!playable(music, order)) continue;
        music.order = order;
        music.pattern = music.module->Song.Orders[order];
        // Rows vary in length, so a row's offset is found only by reading those before it.
        for (int r = 0; r < music.row; ++r) read_row(music, nullptr);
        return;
    }
}

bool valid_note(int note) {
    return note >= kLowestNote && note <= kHighestNote;
}

// The row tick of one channel.
void play_row(Music& music, int c) {
    Channel& ch = channel_of(music, c);
    const RowEvent& event = ch.event;
    // Without a new note the pitch falls back to the channel's lasting period; a vibrato row keeps
    // the bent one.
    if (event.note == 0 && event.command != kVibrato) ch.sounding_period = ch.period;
    if (event.instrument != 0 && event.instrument <= kMaxInstruments &&
        music.module->Inst[event.instrument - 1]) {
        const DSMInst* inst = music.module->Inst[event.instrument - 1];
        ch.instrument = event.instrument;
        ch.rate = inst->MidCRate;
        ch.volume = std::min<int>(inst->Volume, kFullVolume);
    }
    // Comes after the instrument, so the row's own volume overrides the instrument's: 0x50 is cut
    // to 64, 0x80 changes nothing.
    if (event.volume < kNoVolumeBelow) ch.volume = std::min<int>(event.volume, kFullVolume);
    ch.sounding_volume = ch.volume;
    const Command& command = command_of(event);
    const int x = event.param >> 4, y = event.param & 0x0F;
    // Leaves before the note is started, so the sample plays on. The command's row function is
    // called untested and must exist.
    if (event.command == kTonePortamento) {
        command.row(music, c, x, y);
        return;
    }
    // With a note delay the note, and its period, wait for their tick: the old sound goes
    // on at its own pitch until then.
    ch.note_delayed = false;
    if (valid_note(event.note)) {
        if (event.command == kExtended && x == kNoteDelay && y != 0)
            ch.note_delayed = true;
        else
            start_note(music, c);
    }
    if (command.row) command.row(music, c, x, y);
}

void play_tick(Music& music, int c) {
    Channel& ch = channel_of(music, c);
    // Starts from the lasting volume each tick, so changes to the sounding one do not add up.
    ch.sounding_volume = ch.volume;
    const Command& command = command_of(ch.event);
    if (command.tick) command.tick(music, c, ch.event.param >> 4, ch.event.param & 0x0F);
}

void set_voices(Music& music) {
    for (int c = 0; c < music.channels; ++c) {
        const Channel& ch = channel_of(music, c);
        // Period 0 must not reach period_frequency, which would take it as 28, about 127834 Hz.
        music.mixer->set_frequency(
            c, ch.sounding_period > 0 ? period_frequency(ch.sounding_period) : 0);
        music.mixer->set_volume(c, ch.sounding_volume);
        music.mixer->set_balance(c, ch.balance);
    }
}

// After the row's last tick: a jump or break, else the next row.
void move_on(Music& music) {
    // -1 means not set. Jump 5 with break 16 goes to order 5, row 16; a break alone goes to the
    // next order.
    if (music.jump_order >= 0 || music.break_row >= 0) {
        const int order = music.jump_order >= 0 ? music.jump_order : music.order + 1;
        const int row = music.break_row >= 0 ? music.break_row : 0;
        music.jump_order = music.break_row = -1;
        go_to(music, order, row);
    } else if (++music.row >= kRowsPerPattern) {
        go_to(music, music.order + 1, 0);
    }
}

}  // namespace

const DSMInst* current_instrument(const Music& music, const Channel& ch) {
    if (ch.instrument < 1 || ch.instrument > kMaxInstruments) return nullptr;
    return music.module->Inst[ch.instrument - 1];
}

void restart_instrument(Music& music, int voice, uint32_t offset) {
    music.mixer->start(voice, current_instrument(music, channel_of(music, voice)), offset);
}

void start_note(Music& music, int voice) {
    Channel& ch = channel_of(music, voice);
    ch.note = ch.event.note;
    ch.period = ch.sounding_period = note_period(ch.event.note, ch.rate);
    sound_note(music, voice);
}

// Leaves note and period alone; start_note sets those first.
void sound_note(Music& music, int voice) {
    Channel& ch = channel_of(music, voice);
    ch.vibrato_pos = ch.tremolo_pos = 0;
    restart_instrument(music, voice, 0);
}

void music_start(Music& music, const DSM* module, Mixer& mixer) {
    music = Music{};
    music.module = module;
    music.mixer = &mixer;
    const DSMSong& song = module->Song;
    music.channels = std::min<int>(song.NumChannels, kMaxChannels);
    for (int c = 0; c < music.channels; ++c) {
        Channel& ch = channel_of(music, c);
        ch.balance = std::min<int>(song.ChanMap[c], kFullRightBalance);
        mixer.stop(c);
        mixer.set_volume(c, 0);
        mixer.set_balance(c, ch.balance);
    }
    // InitTempo is ticks a row, InitBPM sets the tick rate: 6 and 125 give 50 ticks a second, 0.12
    // s a row.
    music.speed = song.InitTempo;
    music.tempo = song.InitBPM;
    go_to(music, 0, 0);
    music.playing = true;
}

void music_stop(Music& music) {
    // A Music that was never started has no mixer to call.
    if (!music.playing) return;
    music.playing = false;
    for (int c = 0; c < music.channels; ++c) music.mixer->stop(c);
}

void music_tick(Music& music) {
    if (!music.playing) return;
    if (music.tick == 0) {
        std::array<RowEvent, kMaxChannels> events{};
        read_row(music, &events);
        // Channels without an event get an empty one, so the last row's command does not run on.
        for (int c = 0; c < music.channels; ++c)
            channel_of(music, c).event = events[static_cast<size_t>(c)];
        for (int c = 0; c < music.channels; ++c) play_row(music, c);
    } else {
        for (int c = 0; c < music.channels; ++c) play_tick(music, c);
    }
    set_voices(music);
    // Speed is read after the row is played, so a change made there counts for this row; 0 acts as
    // 1.
    if (++music.tick >= std::max(music.speed, 1)) {
        music.tick = 0;
        move_on(music);
    }
}

}  // namespace pc::dsik
