// The channels keep what the trackers keep between rows: the instrument and note (for the
// note shift of a retuned instrument and for linear slides), the effects' memories and the
// pattern loop's start and count. A pattern delay plays its row once and then as often as
// it says without its notes, the effects that act on every tick going on.
#include "song_walk.h"

#include <algorithm>
#include <map>
#include <utility>

#include "effect_map.h"
#include "effect_memory.h"
#include "pitch.h"

namespace modmaker {

namespace {

constexpr int kSourceNoteOffset = kSourceMiddleC - kMiddleC;
constexpr int kOctave = 12;
constexpr size_t kMaxPlayedRows = size_t(kMaxOrders) * kRows;
constexpr int kShortestPeriod = 28;
constexpr int kLongestPeriod = 6848;

struct ChannelState {
    int instrument = 0;  // 1-based, 0 before the first
    int note = 0;        // the module format's note, 0 before the first
    EffectMemory memory;
    int loop_row = 0;
    int loop_count = 0;
};

struct RowFlow {
    int jump = -1;
    int break_row = -1;
    int loop_back = -1;  // the row a pattern loop goes back to
    int delay = 0;
};

class Walk {
   public:
    Walk(const Source& source, Losses* losses)
        : source_(source), losses_(losses), channels_(size_t(source.channels)) {}

    bool run(PlayedSong* song, std::string* error);

   private:
    int playable_from(int order) const;
    bool playable(int order) const;
    Event play_cell(int pattern, int row, int c, RowFlow* flow);
    void choose_command(std::vector<MappedEffect>& mapped, Event* event);
    void play_flow(const MappedEffect& m, int row, int c, RowFlow* flow);
    int period_of(const ChannelState& ch) const;
    void reset_loops();

    const Source& source_;
    Losses* losses_;
    std::vector<ChannelState> channels_;
    // XM: the row a pattern loop last went back to is where the next pattern starts, as
    // in the tracker XM modules are written with.
    int next_pattern_row_ = 0;
};

bool Walk::playable(int order) const {
    int pattern = source_.orders[size_t(order)];
    return pattern < int(source_.patterns.size()) && source_.patterns[size_t(pattern)].rows > 0;
}

// The first order from `order` on that plays a pattern; past the end, or at the end
// marker, the song goes on at its restart order. -1 when no order plays anything.
int Walk::playable_from(int order) const {
    const int count = int(source_.orders.size());
    for (int tried = 0; tried <= 2 * count; ++tried, ++order) {
        if (order < 0 || order >= count || source_.orders[size_t(order)] == kEndOfSong)
            order = source_.restart;
        if (playable(order)) return order;
    }
    return -1;
}

int Walk::period_of(const ChannelState& ch) const {
    uint32_t rate = kBaseRate;
    if (ch.instrument > 0)
        rate =
            std::max<uint32_t>(1, source_.module.instruments[size_t(ch.instrument - 1)].mid_c_rate);
    int note = ch.note ? ch.note : kMiddleC;
    return std::clamp(int(note_period(note) * kBaseRate / rate), kShortestPeriod, kLongestPeriod);
}

void Walk::reset_loops() {
    for (ChannelState& ch : channels_) ch.loop_row = ch.loop_count = 0;
}

void Walk::play_flow(const MappedEffect& m, int row, int c, RowFlow* flow) {
    ChannelState& ch = channels_[size_t(c)];
    switch (m.flow) {
        case Flow::kNone:
            return;
        case Flow::kJump:
            flow->jump = m.value;
            return;
        case Flow::kBreak:
            flow->break_row = m.value;
            return;
        case Flow::kDelay:
            flow->delay = std::max(flow->delay, m.value);
            return;
        case Flow::kLoop:
            if (m.value == 0) {
                ch.loop_row = row;
                return;
            }
            if (ch.loop_count == 0)
                ch.loop_count = m.value;
            else if (--ch.loop_count == 0)
                return;
            if (flow->loop_back < 0) flow->loop_back = ch.loop_row;
            return;
    }
}

// One command a channel: a tone portamento or vibrato that goes on beside a volume slide
// becomes the command that does both; otherwise the main effect wins.
void Walk::choose_command(std::vector<MappedEffect>& mapped, Event* event) {
    if (mapped.empty()) return;
    if (mapped.size() > 1) {
        for (int pair = 0; pair < 2; ++pair) {
            const MappedEffect& other = mapped[size_t(pair)];
            const MappedEffect& slide = mapped[size_t(1 - pair)];
            if (slide.command != kVolumeSlide || other.parameter != 0) continue;
            if (other.command != kTonePortamento && other.command != kVibrato) continue;
            event->command =
                other.command == kTonePortamento ? kPortamentoVolumeSlide : kVibratoVolumeSlide;
            event->parameter = slide.parameter;
            return;
        }
        losses_->drop("second effects in one cell (the volume column's)");
    }
    event->command = mapped[0].command;
    event->parameter = mapped[0].parameter;
}

Event Walk::play_cell(int pattern, int row, int c, RowFlow* flow) {
    const SourceCell& cell = source_.cell(pattern, row, c);
    ChannelState& ch = channels_[size_t(c)];
    Event event;
    event.channel = uint8_t(c);
    if (cell.instrument > 0 && cell.instrument <= int(source_.module.instruments.size())) {
        event.instrument = cell.instrument;
        ch.instrument = cell.instrument;
    }
    if (cell.note == kNoteOff) {
        event.volume = 0;
    } else if (cell.note) {
        int shift = ch.instrument ? source_.note_shift[size_t(ch.instrument - 1)] : 0;
        int note = cell.note - kSourceNoteOffset + shift;
        if (note < kLowestNote || note > kHighestNote) {
            losses_->drop("notes outside the eight octaves (moved by octaves into them)");
            while (note < kLowestNote) note += kOctave;
            while (note > kHighestNote) note -= kOctave;
        }
        event.note = uint8_t(note);
        ch.note = note;
    }
    if (cell.volume != kNoVolume) event.volume = cell.volume;

    EffectContext context{
        &source_.format, period_of(ch),
        ch.instrument ? source_.module.instruments[size_t(ch.instrument - 1)].mid_c_rate : 0u,
        event.note != 0};
    std::vector<MappedEffect> mapped;
    for (SourceEffect effect : cell.effects) {
        if (effect.code == 0 && effect.param == 0) continue;
        MappedEffect m =
            map_effect(with_memory(effect, source_.format.family, &ch.memory), context);
        if (m.dropped) losses_->drop(m.dropped);
        play_flow(m, row, c, flow);
        if (m.has_command) mapped.push_back(m);
    }
    choose_command(mapped, &event);
    return event;
}

// The commands that act on the ticks after the row's first, and the fine slides, which
// the trackers apply again on each playing of a delayed row.
bool goes_on_in_delay(const Event& e) {
    if (e.command == kExtended) {
        int x = e.parameter >> 4;
        return x == 0x1 || x == 0x2 || x == 0xA || x == 0xB;
    }
    return e.command <= kTremolo || e.command == kVolumeSlide;
}

std::vector<Event> delayed_events(const std::vector<Event>& events) {
    std::vector<Event> out;
    for (const Event& e : events) {
        if (!goes_on_in_delay(e) || (e.command == 0 && e.parameter == 0)) continue;
        Event kept;
        kept.channel = e.channel;
        kept.command = e.command;
        kept.parameter = e.parameter;
        out.push_back(kept);
    }
    return out;
}

bool Walk::run(PlayedSong* song, std::string* error) {
    *song = PlayedSong{};
    int order = playable_from(0), row = 0;
    std::map<std::pair<int, int>, size_t> first_played;
    while (order >= 0) {
        bool looping = std::any_of(channels_.begin(), channels_.end(),
                                   [](const ChannelState& ch) { return ch.loop_count != 0; });
        if (!looping) {
            auto [at, fresh] = first_played.insert({{order, row}, song->rows.size()});
            if (!fresh) {
                song->repeat_at = at->second;
                return true;
            }
        }
        int pattern = source_.orders[size_t(order)];
        RowFlow flow;
        PlayedRow played{order, row, false, {}};
        for (int c = 0; c < source_.channels; ++c) {
            Event event = play_cell(pattern, row, c, &flow);
            if (!event.empty()) played.events.push_back(event);
        }
        std::vector<Event> delayed = delayed_events(played.events);
        song->rows.push_back(std::move(played));
        for (int d = 0; d < flow.delay; ++d) song->rows.push_back({order, row, true, delayed});
        if (song->rows.size() > kMaxPlayedRows) {
            *error = source_.format.name + " that plays more than " +
                     std::to_string(kMaxPlayedRows) +
                     " rows before it repeats: more than 128 patterns of 64 rows hold";
            return false;
        }

        if (flow.loop_back >= 0) {
            row = flow.loop_back;
            if (source_.format.family == Family::kXm) next_pattern_row_ = row;
            continue;
        }
        if (flow.jump >= 0 || flow.break_row >= 0) {
            order = playable_from(flow.jump >= 0 ? flow.jump : order + 1);
            row = flow.break_row >= 0 ? flow.break_row : 0;
            next_pattern_row_ = 0;
            reset_loops();
        } else if (++row >= source_.patterns[size_t(pattern)].rows) {
            order = playable_from(order + 1);
            row = next_pattern_row_;
            next_pattern_row_ = 0;
            reset_loops();
        }
        if (order >= 0 && row >= source_.patterns[size_t(source_.orders[size_t(order)])].rows)
            row = 0;
    }
    return true;
}

}  // namespace

bool play_through(const Source& source, PlayedSong* song, Losses* losses, std::string* error) {
    return Walk(source, losses).run(song, error);
}

}  // namespace modmaker
