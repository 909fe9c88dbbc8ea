/*
 * Splits the flat list of played rows into runs, writes each run as a pattern and lists the
 * patterns in playing order. cut makes the runs, and join packs them closer only when they
 * outnumber the orders. Cutter then puts a break or jump on a run's last row where one is needed,
 * before the finished pattern is compared with the earlier ones. A run starts exactly at the
 * song's repeat row throughout, since an order jump can only land on the start of an order.
 */
#include "song_pieces.h"

#include <algorithm>
#include <map>
#include <utility>

#include "dsmf_writer.h"

namespace modmaker {

namespace {

struct Piece {
    size_t begin = 0, end = 0;  // rows of the played song
    size_t size() const { return end - begin; }
};

bool follows(const PlayedRow& before, const PlayedRow& row) {
    if (row.order != before.order) return false;
    // A delayed row carries the number of the row it repeats, so rows 10, 10 (delayed), 11 stay
    // one run. A row looping onto itself is not marked delayed and starts a new run.
    return row.delayed ? row.row == before.row : row.row == before.row + 1;
}

std::vector<Piece> cut(const PlayedSong& song) {
    std::vector<Piece> pieces;
    Piece piece;
    // i goes one past the last row so that the final run is closed too.
    for (size_t i = 1; i <= song.rows.size(); ++i) {
        if (i < song.rows.size() && i != song.repeat_at && i - piece.begin < size_t(kRows) &&
            follows(song.rows[i - 1], song.rows[i]))
            continue;
        piece.end = i;
        pieces.push_back(piece);
        piece.begin = i;
    }
    return pieces;
}

// Pieces side by side in one pattern where they fit, when the song needs more orders
// than there are; the one the song repeats at keeps a pattern's start.
std::vector<Piece> join(const std::vector<Piece>& pieces, size_t repeat_at) {
    std::vector<Piece> out;
    for (const Piece& piece : pieces) {
        // Runs of 20 and 30 rows become one of 50; a further 20 would make 70 and opens a new
        // pattern. Neighbouring runs touch, so moving the end is enough.
        if (!out.empty() && out.back().size() + piece.size() <= size_t(kRows) &&
            piece.begin != repeat_at)
            out.back().end = piece.end;
        else
            out.push_back(piece);
    }
    return out;
}

Event* event_of(std::vector<Event>& row, int channel) {
    for (Event& e : row)
        if (e.channel == channel) return &e;
    return nullptr;
}

class Cutter {
   public:
    Cutter(Module* module, Losses* losses) : module_(module), losses_(losses) {}

    // Sets a command that changes the song's course on the last row of `pattern`: on a
    // channel that has none, or on a channel of its own when all have one and there is
    // room for one more.
    void add_flow(Pattern* pattern, int rows, uint8_t command, uint8_t parameter) {
        std::vector<Event>& row = pattern->rows[size_t(rows - 1)];
        const int channels = module_->song.channels;
        for (int c = 0; c < std::min(channels + 1, kMaxChannels); ++c) {
            Event* event = event_of(row, c);
            // A cell with only a note is free and keeps its note. Command 0 with a parameter is a
            // command, so both fields are tested.
            if (event && (event->command || event->parameter)) continue;
            if (c >= channels) flow_channel_ = c;
            if (!event) {
                row.push_back(Event{});
                event = &row.back();
                event->channel = uint8_t(c);
            }
            event->command = command;
            event->parameter = parameter;
            return;
        }
        // All 16 channels have a command: the last one makes room.
        Event* event = event_of(row, kMaxChannels - 1);
        // Never null here: the loop has found a command on each channel, this one included. Only
        // the command is replaced; a note in the cell stays.
        event->command = command;
        event->parameter = parameter;
        losses_->drop("commands that made room for the song's breaks");
    }

    int flow_channel() const { return flow_channel_; }

   private:
    Module* module_;
    Losses* losses_;
    int flow_channel_ = -1;
};

}  // namespace

bool cut_into_patterns(const PlayedSong& song, const std::string& what, Module* module, RowMap* map,
                       Losses* losses, std::string* error) {
    if (song.rows.empty()) {
        *error = what + " whose order list plays no pattern";
        return false;
    }
    std::vector<Piece> pieces = cut(song);
    if (pieces.size() > size_t(kMaxOrders)) pieces = join(pieces, song.repeat_at);
    if (pieces.size() > size_t(kMaxOrders)) {
        *error = what + " that plays through " + std::to_string(pieces.size()) +
                 " runs of rows before it repeats: at most 128 orders are played";
        return false;
    }
    // cut and join both keep a run starting at repeat_at, so this search finds it; its index is
    // also its order number.
    size_t repeat_piece = 0;
    for (size_t i = 0; i < pieces.size(); ++i)
        if (pieces[i].begin == song.repeat_at) repeat_piece = i;

    Cutter cutter(module, losses);
    // Packed pattern bytes to the pattern's index, for sharing equal patterns.
    std::map<std::vector<uint8_t>, uint8_t> known;
    module->patterns.clear();
    module->song.orders.clear();
    map->clear();
    for (size_t i = 0; i < pieces.size(); ++i) {
        const Piece& piece = pieces[i];
        Pattern pattern;
        std::vector<RowOrigin> origins;
        for (size_t r = 0; r < piece.size(); ++r) {
            const PlayedRow& played = song.rows[piece.begin + r];
            pattern.rows[r] = played.events;
            origins.push_back({played.order, played.row});
        }
        int rows = int(piece.size());
        bool last = i + 1 == pieces.size();
        // The jump is needed even after 64 full rows, and it also ends a shorter pattern. The
        // order fits a byte, as there are at most 128.
        if (last && repeat_piece != 0)
            cutter.add_flow(&pattern, rows, kOrderJump, uint8_t(repeat_piece));
        else if (rows < kRows)
            cutter.add_flow(&pattern, rows, kPatternBreak, 0);
        // The flow command is already in the pattern, so runs that differ only in length stay
        // apart. For a repeat, insert leaves the map as it is and returns the earlier index.
        auto [at, fresh] = known.insert({pack_pattern(pattern), uint8_t(module->patterns.size())});
        if (fresh) module->patterns.push_back(std::move(pattern));
        module->song.orders.push_back(at->second);
        map->push_back(std::move(origins));
    }
    // Raised only after the loop, so that each pattern tries the same one extra channel: with 4
    // channels that is index 4, making 5.
    if (cutter.flow_channel() >= 0) module->song.channels = uint16_t(cutter.flow_channel() + 1);
    return true;
}

}  // namespace modmaker
