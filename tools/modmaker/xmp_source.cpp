// libxmp loads the module from memory into its own model; this copies what the module format
// can hold out of it and lets it go. The channels counted are those that hold events.
#include <xmp.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "source.h"
#include "xmp_samples.h"

namespace modmaker {

namespace {

constexpr int kNoEventVolume = 0;  // libxmp's volume 0 is none; 1 to 65 are 0 to 64
constexpr int kFullPan = 255;
constexpr int kLowestKeyOff = XMP_KEY_OFF;

using Context = std::unique_ptr<char, void (*)(xmp_context)>;

void release(xmp_context context) {
    xmp_release_module(context);
    xmp_free_context(context);
}

std::string load_error(int code, const std::vector<uint8_t>& bytes) {
    std::string name = unread_module_name(bytes);
    if (code == -XMP_ERROR_SYSTEM)
        return "libxmp cannot read it: " + std::string(strerror(xmp_syserrno()));
    if (name.empty()) return "not a tracker module that libxmp reads";
    return name + " that libxmp cannot read: it is damaged or cut short";
}

bool cell_used(const xmp_event& e) {
    return e.note || e.ins || e.vol || e.fxt || e.fxp || e.f2t || e.f2p;
}

const xmp_event* event_at(const xmp_module& m, int pattern, int row, int channel) {
    const xmp_pattern* p = m.xxp[pattern];
    if (!p || row >= p->rows) return nullptr;
    int track = p->index[channel];
    if (track < 0 || track >= m.trk || !m.xxt[track] || row >= m.xxt[track]->rows) return nullptr;
    return &m.xxt[track]->event[row];
}

// The channels up to the last one that holds an event in any pattern.
int used_channels(const xmp_module& m) {
    int used = 0;
    for (int p = 0; p < m.pat; ++p)
        for (int row = 0; m.xxp[p] && row < m.xxp[p]->rows; ++row)
            for (int c = used; c < m.chn; ++c)
                if (const xmp_event* e = event_at(m, p, row, c); e && cell_used(*e)) used = c + 1;
    return std::max(used, 1);
}

// The highest instrument the patterns name, and the last one that has a sample.
int used_instruments(const xmp_module& m, int channels) {
    int used = 0;
    for (int i = 0; i < m.ins; ++i)
        if (m.xxi[i].nsm > 0) used = i + 1;
    for (int p = 0; p < m.pat; ++p)
        for (int row = 0; m.xxp[p] && row < m.xxp[p]->rows; ++row)
            for (int c = 0; c < channels; ++c)
                if (const xmp_event* e = event_at(m, p, row, c); e && e->ins <= m.ins)
                    used = std::max<int>(used, e->ins);
    return used;
}

uint8_t volume_of(int xmp_volume, int base) {
    if (xmp_volume == kNoEventVolume) return kNoVolume;
    return uint8_t(std::clamp((xmp_volume - 1) * kMaxVolume / base, 0, kMaxVolume));
}

SourcePattern read_pattern(const xmp_module& m, int p, int channels, int base) {
    SourcePattern out;
    out.rows = m.xxp[p] ? m.xxp[p]->rows : kRows;
    out.cells.resize(size_t(out.rows * channels));
    for (int row = 0; row < out.rows; ++row) {
        for (int c = 0; c < channels; ++c) {
            const xmp_event* e = event_at(m, p, row, c);
            if (!e) continue;
            SourceCell& cell = out.cells[size_t(row * channels + c)];
            cell.note = e->note >= kLowestKeyOff ? kNoteOff : e->note;
            cell.instrument = e->ins;
            cell.volume = volume_of(e->vol, base);
            cell.effects = {SourceEffect{e->fxt, e->fxp}, SourceEffect{e->f2t, e->f2p}};
        }
    }
    return out;
}

// The balance of a channel: the MOD family's Amiga channels half-way to their side, as
// left, right, right, left; the others as the module sets them.
uint8_t balance_of(const xmp_module& m, int c, Family family) {
    if (family == Family::kMod) return (c % 4 == 0 || c % 4 == 3) ? 32 : 96;
    return uint8_t((std::clamp(m.xxc[c].pan, 0, kFullPan) * kFullRight + kFullPan / 2) / kFullPan);
}

}  // namespace

bool read_source(const std::vector<uint8_t>& bytes, Source* source, Losses* losses,
                 std::string* error) {
    Context context(xmp_create_context(), release);
    if (!context) {
        *error = "libxmp cannot start";
        return false;
    }
    if (int code = xmp_load_module_from_memory(context.get(), bytes.data(), long(bytes.size()))) {
        *error = load_error(code, bytes);
        return false;
    }
    xmp_module_info info{};
    xmp_get_module_info(context.get(), &info);
    const xmp_module& m = *info.mod;
    Source out;
    out.format = identify_module(bytes, m.type);
    // A module with more channels than are played may still fit: the ones past its last
    // event count for nothing.
    out.channels = std::max(1, std::min(m.chn, XMP_MAX_CHANNELS));
    if (out.channels > kMaxChannels) out.channels = used_channels(m);
    if (out.channels > kMaxChannels) {
        *error = out.format.name + " with " + std::to_string(out.channels) +
                 " channels: at most 16 are played";
        return false;
    }
    int instruments = used_instruments(m, out.channels);
    if (instruments > kMaxInstruments) {
        *error = out.format.name + " with " + std::to_string(instruments) +
                 " instruments: at most 100 are carried";
        return false;
    }
    if (m.len < 1) {
        *error = out.format.name + " whose order list plays no pattern";
        return false;
    }
    int base = info.vol_base > 0 ? info.vol_base : kMaxVolume;

    Song& song = out.module.song;
    song.name = std::string(m.name, strnlen(m.name, sizeof m.name));
    song.channels = uint16_t(out.channels);
    song.speed = uint8_t(std::clamp(m.spd, 1, kFirstTempo - 1));
    song.tempo = uint8_t(std::clamp(m.bpm, kFirstTempo, 255));
    song.balance.fill(kCentre);
    for (int c = 0; c < out.channels; ++c)
        song.balance[size_t(c)] = balance_of(m, c, out.format.family);

    InstrumentLosses instrument_losses;
    out.module.instruments.resize(size_t(instruments));
    out.note_shift.resize(size_t(instruments));
    for (int i = 0; i < instruments; ++i)
        read_instrument(m, i, out.format.family, base, &out.module.instruments[size_t(i)],
                        &out.note_shift[size_t(i)], &instrument_losses);
    report_instrument_losses(instrument_losses, losses);

    for (int p = 0; p < m.pat; ++p) out.patterns.push_back(read_pattern(m, p, out.channels, base));
    out.orders.assign(m.xxo, m.xxo + std::min(m.len, XMP_MAX_MOD_LENGTH));
    out.restart = m.rst >= 0 && m.rst < m.len ? m.rst : 0;
    *source = std::move(out);
    return true;
}

}  // namespace modmaker
