// Walks the order list row by row as the player does, without sound.
#include "timing.h"

#include <set>
#include <utility>

namespace modmaker {

namespace {

// Adds up how long a module plays until an order and row come round a second time. The walk starts
// at the first playable order, applies each row's speed, tempo, jump and break commands, adds that
// row's time and moves on. next_playable picks the start and every later order, so the walk reads
// only patterns that exist.
constexpr double kTicksPerBeatSecond = 2.0 / 5.0;  // ticks a second = tempo x 2 / 5
constexpr int kDecimal = 10;

struct Position {
    int order = 0;
    int row = 0;
};

bool playable(const Module& module, int order) {
    int pattern = module.song.orders[order];
    return pattern < kFirstSkippedOrder && pattern < int(module.patterns.size());
}

// The first playable order at or after `order`, wrapping at the end; -1 when none is.
int next_playable(const Module& module, int order) {
    int count = int(module.song.orders.size());
    for (int step = 0; step < count; ++step) {
        int candidate = (order + step) % count;
        if (playable(module, candidate)) return candidate;
    }
    return -1;
}

}  // namespace

double seconds_before_repeat(const Module& module) {
    if (module.song.orders.empty()) return 0;
    int speed = module.song.speed ? module.song.speed : 1;
    int tempo = module.song.tempo;
    Position at{next_playable(module, 0), 0};
    if (at.order < 0) return 0;
    std::set<std::pair<int, int>> played;
    double seconds = 0;
    // The insert fails on the first repeated position, so even a song that jumps backwards ends
    // the walk.
    while (played.insert({at.order, at.row}).second) {
        const Pattern& pattern = module.patterns[module.song.orders[at.order]];
        int jump = -1, break_row = -1;
        for (const Event& event : pattern.rows[at.row]) {
            if (event.channel >= module.song.channels) continue;
            uint8_t p = event.parameter;
            if (event.command == kSpeedTempo && p) {
                if (p < kFirstTempo)
                    speed = p;
                else
                    tempo = p;
            } else if (event.command == kPatternBreak) {
                // The parameter holds two decimal digits, one per nibble: 0x32 means row 32, not
                // 50.
                int row = (p >> 4) * kDecimal + (p & 0x0F);
                break_row = row < kRows ? row : 0;
            } else if (event.command == kOrderJump && p < kFirstSkippedOrder) {
                jump = p;
            }
        }
        // Commands on a row already count for its own length: speed 6 at tempo 125 gives 6 / 50 =
        // 0.12 seconds.
        if (tempo > 0) seconds += speed / (tempo * kTicksPerBeatSecond);
        Position next{at.order, at.row + 1};
        // With both commands on one row, the jump picks the order and the break the row.
        if (jump >= 0 || break_row >= 0 || next.row == kRows) {
            next.order = jump >= 0 ? jump : at.order + 1;
            next.row = break_row >= 0 ? break_row : 0;
            if (next.order >= int(module.song.orders.size())) next.order = 0;
            // Never -1 here, since the start was playable.
            next.order = next_playable(module, next.order);
        }
        at = next;
    }
    return seconds;
}

}  // namespace modmaker
