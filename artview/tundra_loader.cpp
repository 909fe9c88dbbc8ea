// TundraDraw: 24, "TUNDRA24", then the cells in reading order, each byte a character of
// code page 437 except four commands. 1: the cursor to a row and column (32 bits each, the
// high byte first); 2, 4, 6: a character drawn in a new foreground (2), background (4) or
// both (6), each colour four bytes of which the last three are red, green, blue. Its colours
// are any of 24 bits: each cell keeps its own, and the sixteen the picture uses most become
// the text colours, the others taking the nearest of them, for a screen of sixteen.
#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "artview/art_grid.h"
#include "artview/art_loaders.h"

namespace artview {

namespace {

constexpr uint8_t kSignature[] = {24, 'T', 'U', 'N', 'D', 'R', 'A', '2', '4'};
enum : uint8_t {
    kPosition = 1,
    kForeground = 2,
    kBackground = 4,
    kBoth = 6,
};
constexpr size_t kPositionBytes = 8;
constexpr size_t kColourBytes = 4;

uint32_t BigEndian32(const uint8_t* at) {
    return static_cast<uint32_t>(at[0]) << 24 | static_cast<uint32_t>(at[1]) << 16 |
           static_cast<uint32_t>(at[2]) << 8 | at[3];
}

uint32_t Colour(const uint8_t* at) {
    return BigEndian32(at) & 0xFFFFFF;
}

bool IsCommand(uint8_t c) {
    return c == kPosition || c == kForeground || c == kBackground || c == kBoth;
}

// The bytes that follow a command.
size_t Arguments(uint8_t command) {
    switch (command) {
        case kPosition:
            return kPositionBytes;
        case kForeground:
        case kBackground:
            return 1 + kColourBytes;
        default:
            return 1 + 2 * kColourBytes;
    }
}

// 6-bit DAC values of a colour, as the VGA takes 8-bit ones.
ARTCOLOUR_T Dac(uint32_t rgb) {
    return ARTCOLOUR_T{static_cast<uint8_t>(rgb >> 18 & 0x3F),
                       static_cast<uint8_t>(rgb >> 10 & 0x3F),
                       static_cast<uint8_t>(rgb >> 2 & 0x3F)};
}

long long Distance(uint32_t a, uint32_t b) {
    long long sum = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const long long d = static_cast<long long>(a >> shift & 0xFF) - (b >> shift & 0xFF);
        sum += d * d;
    }
    return sum;
}

// The sixteen colours the cells use most (ties: the first used) as the text colours, and
// each cell's attribute the nearest of them; bright backgrounds, since any of the sixteen may
// be one.
void TextColours(ARTPICTURE_T* p) {
    // Colour: count, first use. Cells come in runs of one colour, so a run is counted at once.
    std::unordered_map<uint32_t, std::pair<size_t, size_t>> uses;
    for (size_t i = 0, run; i < p->rgb.size(); i += run) {
        for (run = 1; i + run < p->rgb.size() && p->rgb[i + run] == p->rgb[i];) ++run;
        auto [it, fresh] = uses.try_emplace(p->rgb[i], 0, i);
        it->second.first += run;
    }
    std::vector<std::pair<uint32_t, std::pair<size_t, size_t>>> order(uses.begin(), uses.end());
    std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) {
        return a.second.first != b.second.first ? a.second.first > b.second.first
                                                : a.second.second < b.second.second;
    });
    const size_t chosen = std::min<size_t>(order.size(), kPaletteColours);
    uint32_t text[kPaletteColours] = {};
    for (size_t c = 0; c < chosen; ++c) text[c] = order[c].first;
    p->palette = 1;
    for (int c = 0; c < kPaletteColours; ++c) p->colours[c] = Dac(text[c]);
    std::unordered_map<uint32_t, uint8_t> nearest;
    auto colourOf = [&](uint32_t rgb) {
        auto [it, fresh] = nearest.try_emplace(rgb, 0);
        if (fresh)
            for (size_t c = 1; c < chosen; ++c)
                if (Distance(rgb, text[c]) < Distance(rgb, text[it->second]))
                    it->second = static_cast<uint8_t>(c);
        return it->second;
    };
    // Neighbouring cells mostly have the colours of the one before.
    uint32_t fore = 0, back = 0;
    uint8_t attr = 0;
    for (size_t i = 0; i < p->cells.size(); ++i) {
        if (i == 0 || p->rgb[2 * i] != fore || p->rgb[2 * i + 1] != back) {
            fore = p->rgb[2 * i];
            back = p->rgb[2 * i + 1];
            attr = static_cast<uint8_t>(colourOf(back) << 4 | colourOf(fore));
        }
        p->cells[i].byte.upper = attr;
    }
    p->ice = 1;
}

}  // namespace

int TND_Load(const uint8_t* art, size_t size, const SAUCEINFO_T& sauce, ARTPICTURE_T* p) {
    if (size < sizeof kSignature || std::memcmp(art, kSignature, sizeof kSignature) != 0)
        return PIC_Why(p, kLoadDamaged, "it does not begin with a TundraDraw header");
    ARTGRID_T g;
    GRID_Start(g, p, sauce, 1);
    p->dots = sauce.letterSpacing;
    uint32_t fore = 0, back = 0;
    bool cut = false;
    for (size_t at = sizeof kSignature; at < size && !g.full;) {
        uint8_t c = art[at++];
        if (IsCommand(c)) {
            if (size - at < Arguments(c)) {
                cut = true;
                break;
            }
            const uint8_t* arg = art + at;
            at += Arguments(c);
            if (c == kPosition) {
                // Below the most lines a record can size is held there; past the row's
                // end is the next row's start, where writing on would go.
                const uint32_t row = std::min<uint32_t>(BigEndian32(arg), kMostLines);
                const uint32_t column = BigEndian32(arg + 4);
                g.y = static_cast<int>(row);
                g.x = static_cast<int>(column);
                if (column >= static_cast<uint32_t>(g.columns)) GRID_NewLine(g);
                continue;
            }
            if (c == kForeground || c == kBoth) fore = Colour(arg + 1);
            if (c == kBackground) back = Colour(arg + 1);
            if (c == kBoth) back = Colour(arg + 1 + kColourBytes);
            c = arg[0];
            // A command's character that is itself a command's byte draws nothing.
            if (IsCommand(c)) continue;
        }
        GRID_PutColours(g, c, fore, back);
    }
    if (const int result = GRID_Finish(g, sauce); result != kLoadOk) return result;
    TextColours(p);
    if (cut) return PIC_Why(p, kLoadCutShort, "its last command is cut short");
    return kLoadOk;
}

}  // namespace artview
