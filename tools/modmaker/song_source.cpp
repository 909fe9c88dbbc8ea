// Reads the song source line by line. A line that starts in the first column opens a
// statement; indented lines continue the track or pattern above them.
#include "song_source.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <optional>
#include <sstream>
#include <vector>

#include "pitch.h"
#include "synth.h"

namespace modmaker {

namespace {

constexpr uint8_t kNoteCut = 0xC0;  // 0ECh with y = 0: volume 0 at once
constexpr int kPercent = 100;

// One row of a track before it is placed on a channel.
struct Cell {
    int note = 0;        // 0: none
    bool drum = false;   // the note is the drum's own and is not transposed
    int instrument = 0;  // 0: none
    int volume = -1;     // -1: none
    int command = -1;    // -1: none
    int parameter = 0;
};

struct Track {
    std::vector<Cell> rows;
};

// Everything the reader remembers between lines. Instrument numbers start at 1 because 0 means
// none in a cell, while channels and patterns count from 0. At most one of `track` and `pattern`
// is set at a time, and it decides how an indented line is read.
struct Source {
    Module module;
    std::map<std::string, int> channels;     // name -> channel
    std::map<std::string, int> instruments;  // name -> instrument number (1-based)
    std::map<std::string, int> drum_notes;   // name -> the note a drum name plays
    std::vector<int> shifts;                 // per instrument: semitones its notes move up
    std::map<std::string, Track> tracks;
    std::map<std::string, int> patterns;  // name -> pattern number
    // Points into the `tracks` map, whose entries stay in place when others are added.
    Track* track = nullptr;               // the track being read
    int track_instrument = 0;
    std::optional<std::pair<int, int>> held;  // the command '-' repeats
    // Points into the module's pattern vector, so adding a pattern can invalidate it. The
    // statement that adds one sets it anew straight away.
    Pattern* pattern = nullptr;               // the pattern being read
    std::vector<bool> pattern_channels;       // the channels it has filled
};

std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string word; in >> word;) out.push_back(word);
    return out;
}

// A comment starts at a '#' that begins a word ("C#4" is a note).
size_t comment_start(const std::string& line) {
    for (size_t i = 0; i < line.size(); ++i)
        if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) return i;
    return line.size();
}

// The whole text must be a decimal number. strtol pins an overflowing value to the end of long's
// range, which the bounds then refuse. On failure `value` is left as it was.
bool number(const std::string& text, int low, int high, int* value) {
    if (text.empty()) return false;
    char* end = nullptr;
    long parsed = std::strtol(text.c_str(), &end, 10);
    if (*end != '\0' || parsed < low || parsed > high) return false;
    *value = int(parsed);
    return true;
}

// Lower-case digits give -1, so "a04" is not taken for a command.
int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A row's modifier: "v40" (volume 40) or three hex digits, command and parameter ("A04").
bool modifier(const std::string& text, Cell* cell, std::string* error) {
    if (text.size() > 1 && text[0] == 'v') {
        if (number(text.substr(1), 0, kMaxVolume, &cell->volume)) return true;
        *error = "\"" + text + "\": a volume is v0 to v64";
        return false;
    }
    if (text.size() == 3 && hex_digit(text[0]) >= 0 && hex_digit(text[1]) >= 0 &&
        hex_digit(text[2]) >= 0) {
        cell->command = hex_digit(text[0]);
        // "A04" becomes command 10 with parameter 4, and "C40" command 12 with parameter 64.
        cell->parameter = hex_digit(text[1]) << 4 | hex_digit(text[2]);
        return true;
    }
    *error = "\"" + text + "\": a modifier is vNN or a command of three hex digits (A04)";
    return false;
}

// One token of a track: ".", "-", "^", a note ("C#3", "C-3@bell") or a drum name, each
// optionally followed by "/modifier"s.
bool cell_of(Source& src, const std::string& token, Cell* cell, std::string* error) {
    // Without a slash the position is npos, so the head is the whole token and the modifier loop
    // below does not run.
    size_t slash = token.find('/');
    std::string head = token.substr(0, slash);
    bool hold = false;
    if (head == "-") {
        // Only noted here. The held command is filled in after the modifiers, so that "-/A02"
        // plays its own command and holds that from then on.
        hold = true;
    } else if (head == "^") {
        cell->command = kExtended;
        cell->parameter = kNoteCut;
    } else if (head != ".") {
        size_t at = head.find('@');
        std::string name = head.substr(0, at);
        // Notes are tried before instrument names, which is why instrument_statement refuses a
        // name that parses as a note.
        if (int note = parse_note(name)) {
            cell->note = note;
            cell->instrument = src.track_instrument;
            if (at != std::string::npos) {
                auto inst = src.instruments.find(head.substr(at + 1));
                if (inst == src.instruments.end()) {
                    *error = "\"" + token + "\": no instrument " + head.substr(at + 1);
                    return false;
                }
                // The instrument after '@' counts for this one cell; the track's own instrument
                // stays in force for the following notes.
                cell->instrument = inst->second;
            }
            if (!cell->instrument) {
                *error = "\"" + token + "\": the track has no instrument for its notes";
                return false;
            }
            // `shifts` runs parallel to the instruments, so number 1 uses entry 0; the check above
            // keeps 0 from reaching the subtraction. With a shift of 12, C-4 is stored as note 61.
            cell->note += src.shifts[cell->instrument - 1];
            if (cell->note > kHighestNote) {
                *error = "\"" + token + "\": too high for this instrument";
                return false;
            }
        } else if (src.instruments.count(head)) {
            // The stored drum note already includes the instrument's shift, so none is added here.
            // The drum flag makes item_rows leave it alone when the track is transposed.
            cell->note = src.drum_notes[head];
            cell->drum = true;
            cell->instrument = src.instruments[head];
        } else {
            *error = "\"" + token + "\": not a note (C-4, C#4), instrument, '.', '-' or '^'";
            return false;
        }
    }
    // In "C-4/v40/A04" the slashes sit at 3 and 7, giving "v40" and then "A04". For the last one
    // `next` is npos, and substr cuts the oversized length to what remains. A later modifier of
    // the same kind overwrites an earlier one.
    while (slash != std::string::npos) {
        size_t next = token.find('/', slash + 1);
        if (!modifier(token.substr(slash + 1, next - slash - 1), cell, error)) return false;
        slash = next;
    }
    // Any cell with a command replaces the held one, including the cut that "^" sets. A cell
    // without a command leaves it standing: in "C-4/A04 . -" the last row still gets A04. A '-'
    // with nothing held stays an empty row.
    if (cell->command >= 0)
        src.held = {{cell->command, cell->parameter}};
    else if (hold && src.held)
        std::tie(cell->command, cell->parameter) = *src.held;
    return true;
}

bool track_line(Source& src, const std::vector<std::string>& tokens, std::string* error) {
    for (const std::string& token : tokens) {
        Cell cell;
        if (!cell_of(src, token, &cell, error)) return false;
        src.track->rows.push_back(cell);
        // The count covers the track as a whole, since successive indented lines append to the
        // same rows.
        if (src.track->rows.size() > size_t(kRows)) {
            *error = "a track holds at most 64 rows";
            return false;
        }
    }
    return true;
}

// "NAME", "NAME+5", "NAME-12", "NAME*2", "NAME+5*2" or "~8" (eight empty rows).
bool item_rows(const Source& src, const std::string& item, std::vector<Cell>* rows,
               std::string* error) {
    int count = 0;
    if (item[0] == '~') {
        if (!number(item.substr(1), 1, kRows, &count)) {
            *error = "\"" + item + "\": a rest is ~1 to ~64";
            return false;
        }
        rows->insert(rows->end(), count, Cell{});
        return true;
    }
    std::string name = item;
    int repeat = 1, transpose = 0;
    // The repeat is cut off before the transposition. "NAME+5*2" first leaves "NAME+5" with repeat
    // 2, then "NAME" with transpose 5; in the other order "5*2" would fail as a number.
    if (size_t star = name.find('*'); star != std::string::npos) {
        if (!number(name.substr(star + 1), 1, kRows, &repeat)) {
            *error = "\"" + item + "\": a repeat is *1 to *64";
            return false;
        }
        name.resize(star);
    }
    if (size_t sign = name.find_first_of("+-"); sign != std::string::npos) {
        if (!number(name.substr(sign + 1), 0, kHighestNote, &transpose)) {
            *error = "\"" + item + "\": a transposition is +N or -N semitones";
            return false;
        }
        if (name[sign] == '-') transpose = -transpose;
        name.resize(sign);
    }
    auto track = src.tracks.find(name);
    if (track == src.tracks.end()) {
        *error = "no track " + name;
        return false;
    }
    for (int i = 0; i < repeat; ++i) {
        // Each cell is a copy, so the stored track keeps its notes and can be used again with
        // another transposition.
        for (Cell cell : track->second.rows) {
            if (cell.note && !cell.drum) {
                cell.note += transpose;
                if (cell.note < kLowestNote || cell.note > kHighestNote) {
                    *error = "\"" + item + "\": a note goes outside C-0 to B-7";
                    return false;
                }
            }
            // No length limit is applied here; pattern_line checks the total once all items of the
            // line are expanded.
            rows->push_back(cell);
        }
    }
    return true;
}

// "CHANNEL: item item ... [shift=N] [scale=P]"
bool pattern_line(Source& src, const std::vector<std::string>& tokens, std::string* error) {
    std::string label = tokens[0];
    if (label.back() != ':' || !src.channels.count(label.substr(0, label.size() - 1))) {
        *error = "\"" + label + "\": a pattern line starts with a channel name and ':'";
        return false;
    }
    int channel = src.channels[label.substr(0, label.size() - 1)];
    // All rows of a channel must stand on one line. A second line would put two events for the
    // same channel into one row.
    if (src.pattern_channels[channel]) {
        *error = "channel " + label + " is given twice in this pattern";
        return false;
    }
    src.pattern_channels[channel] = true;
    std::vector<Cell> rows;
    int shift = 0, scale = kPercent;
    // Items are expanded in the order written, while shift and scale are merely collected. They
    // affect the whole line wherever they stand in it.
    for (size_t i = 1; i < tokens.size(); ++i) {
        const std::string& item = tokens[i];
        if (item.rfind("shift=", 0) == 0) {
            if (!number(item.substr(6), 0, kRows - 1, &shift)) {
                *error = "\"" + item + "\": shift=0 to shift=63";
                return false;
            }
        } else if (item.rfind("scale=", 0) == 0) {
            if (!number(item.substr(6), 0, kPercent, &scale)) {
                *error = "\"" + item + "\": scale=0 to scale=100 (per cent)";
                return false;
            }
        } else if (!item_rows(src, item, &rows, error)) {
            return false;
        }
    }
    if (rows.size() > size_t(kRows)) {
        *error = "channel " + label + " has " + std::to_string(rows.size()) +
                 " rows: a pattern holds 64";
        return false;
    }
    const std::vector<Instrument>& instruments = src.module.instruments;
    // Rows pushed past the end by the shift are left out without an error: 64 rows with shift=4
    // fill rows 4 to 63 and lose their last four.
    for (size_t row = 0; row < rows.size() && row + shift < size_t(kRows); ++row) {
        const Cell& cell = rows[row];
        Event event;
        event.channel = uint8_t(channel);
        event.note = uint8_t(cell.note);
        event.instrument = uint8_t(cell.instrument);
        int volume = cell.volume;
        // An instrument without a written volume would sound at its own default, which scaling
        // could not reach. The default is therefore written out first: 64 at scale=50 becomes
        // volume 32. At full scale the volume stays missing.
        if (volume < 0 && scale < kPercent && cell.instrument)
            volume = instruments[cell.instrument - 1].volume;
        if (volume >= 0) event.volume = uint8_t(volume * scale / kPercent);
        if (cell.command >= 0) {
            event.command = uint8_t(cell.command);
            event.parameter = uint8_t(cell.parameter);
            // A set-volume command would otherwise undo the scaling. Its parameter is limited to
            // 64 first, so "C50" (80) at scale=50 gives 32. Parameters of other commands, volume
            // slides among them, are not scaled.
            if (cell.command == kSetVolume)
                event.parameter = uint8_t(std::min(cell.parameter, kMaxVolume) * scale / kPercent);
        }
        // Channels append to the shared row in the order their lines appear in the pattern, not by
        // channel number. The modifier "000" alone counts as empty, because command 0 with
        // parameter 0 means none.
        if (!event.empty()) src.pattern->rows[row + shift].push_back(event);
    }
    return true;
}

// Serves the maps from names to numbers. Tracks are kept in a map of another type, so their
// statement makes its own check.
bool fresh_name(const std::map<std::string, int>& names, const std::string& name, const char* what,
                std::string* error) {
    if (!names.count(name)) return true;
    *error = std::string(what) + " " + name + " is defined twice";
    return false;
}

bool instrument_statement(Source& src, const std::vector<std::string>& w, std::string* error) {
    if (w.size() < 3) {
        *error = "instrument NAME KIND [setting=value ...]";
        return false;
    }
    if (!fresh_name(src.instruments, w[1], "instrument", error)) return false;
    // These signs have a meaning inside track tokens, for example '/' before a modifier and '@'
    // before an instrument, so a name containing one could not be read back as a drum.
    if (parse_note(w[1]) || w[1].find_first_of("./@-^~") != std::string::npos) {
        *error = "\"" + w[1] + "\" cannot name an instrument: it reads as a note or a sign";
        return false;
    }
    if (src.module.instruments.size() >= size_t(kMaxInstruments)) {
        *error = "more than 100 instruments";
        return false;
    }
    Settings settings;
    int note = kMiddleC;
    for (size_t i = 3; i < w.size(); ++i) {
        size_t equals = w[i].find('=');
        if (equals == std::string::npos) {
            *error = "\"" + w[i] + "\": a setting is name=value";
            return false;
        }
        std::string key = w[i].substr(0, equals), value = w[i].substr(equals + 1);
        if (key == "note") {
            // The assignment is intended: parse_note answers 0 for a text that is no note, and
            // that is refused.
            if (!(note = parse_note(value))) {
                *error = "\"" + w[i] + "\": the note a drum plays, C-0 to B-7";
                return false;
            }
        } else {
            settings[key] = value;
        }
    }
    Instrument inst;
    int shift = 0;
    if (!synthesize(w[2], settings, &inst, &shift, error)) return false;
    // The shift uses up part of the range: with a shift of 12 the highest note a drum can name is
    // B-6, 84 + 12 = 96.
    if (note + shift > kHighestNote) {
        *error = "note=" + note_name(note) + " is too high for this instrument";
        return false;
    }
    inst.name = w[1];
    // Eight characters and the four of ".raw" make 12, the most that is kept of a file name.
    inst.file_name = w[1].substr(0, 8) + ".raw";
    src.module.instruments.push_back(std::move(inst));
    // The size is taken after the push, so the first instrument gets number 1. `shifts` must grow
    // in the same step, or cell_of would look up another instrument's shift.
    src.instruments[w[1]] = int(src.module.instruments.size());
    src.drum_notes[w[1]] = note + shift;
    src.shifts.push_back(shift);
    return true;
}

bool statement(Source& src, const std::vector<std::string>& w, const std::string& line,
               std::string* error) {
    const std::string& key = w[0];
    Song& song = src.module.song;
    // Every statement closes the open track or pattern. An indented line after "speed", say, is
    // then refused instead of continuing a block further up.
    src.track = nullptr;
    src.pattern = nullptr;
    int value = 0;
    if (key == "title") {
        // The title is cut from the raw line because the split words would lose its inner spacing.
        // With nothing but blanks after the keyword, the erase empties the name.
        song.name = line.substr(line.find("title") + 5);
        song.name.erase(0, song.name.find_first_not_of(" \t"));
    } else if (key == "speed" || key == "tempo" || key == "master") {
        // Speed takes 1 to 31 and tempo 32 to 255, the same split at 20h that the 0Fh command
        // uses. The master level takes 1 to 255.
        int low = key == "tempo" ? kFirstTempo : 1, high = key == "speed" ? kFirstTempo - 1 : 255;
        if (w.size() != 2 || !number(w[1], low, high, &value)) {
            *error =
                key + " takes one number, " + std::to_string(low) + " to " + std::to_string(high);
            return false;
        }
        (key == "speed"   ? song.speed
         : key == "tempo" ? song.tempo
                          : song.master_volume) = uint8_t(value);
    } else if (key == "channel") {
        if (w.size() != 3 || !number(w[2], 0, kFullRight, &value)) {
            *error = "channel NAME BALANCE (0 left, 64 centre, 128 right)";
            return false;
        }
        if (!src.patterns.empty()) {
            *error = "channels come before the patterns";
            return false;
        }
        if (!fresh_name(src.channels, w[1], "channel", error)) return false;
        if (src.channels.size() >= size_t(kMaxChannels)) {
            *error = "more than 16 channels";
            return false;
        }
        song.balance[src.channels.size()] = uint8_t(value);
        // The right side is evaluated before the new entry is made, so the first channel gets 0,
        // matching the balance slot filled above. The count below already includes it.
        src.channels[w[1]] = int(src.channels.size());
        song.channels = uint16_t(src.channels.size());
    } else if (key == "instrument") {
        return instrument_statement(src, w, error);
    } else if (key == "track") {
        if (w.size() < 2 || w.size() > 3 || src.tracks.count(w[1])) {
            *error = w.size() < 2 || w.size() > 3 ? "track NAME [INSTRUMENT]"
                                                  : "track " + w[1] + " is defined twice";
            return false;
        }
        src.track_instrument = 0;
        if (w.size() == 3) {
            if (!src.instruments.count(w[2])) {
                *error = "no instrument " + w[2];
                return false;
            }
            src.track_instrument = src.instruments[w[2]];
        }
        src.track = &src.tracks[w[1]];
        // Without this a '-' at the start of a track would repeat the last command of the track
        // before it.
        src.held.reset();
    } else if (key == "pattern") {
        if (w.size() != 2 || !fresh_name(src.patterns, w[1], "pattern", error)) {
            // The message is set here for a wrong word count only, since fresh_name has already
            // written its own for a duplicate.
            if (w.size() != 2) *error = "pattern NAME";
            return false;
        }
        if (src.module.patterns.size() >= size_t(kMaxPatterns)) {
            *error = "more than 128 patterns";
            return false;
        }
        // The number is taken before the pattern is added, so it equals the pattern's index in the
        // module.
        src.patterns[w[1]] = int(src.module.patterns.size());
        src.pattern = &src.module.patterns.emplace_back();
        src.pattern_channels.assign(kMaxChannels, false);
    } else if (key == "order") {
        for (size_t i = 1; i < w.size(); ++i) {
            // Patterns must be defined above the order line that names them. Several order
            // statements add up to one list, and a pattern may appear in it repeatedly.
            if (!src.patterns.count(w[i])) {
                *error = "no pattern " + w[i];
                return false;
            }
            if (song.orders.size() >= size_t(kMaxOrders)) {
                *error = "more than 128 orders";
                return false;
            }
            song.orders.push_back(uint8_t(src.patterns[w[i]]));
        }
    } else {
        *error = "unknown statement \"" + key + "\"";
        return false;
    }
    return true;
}

}  // namespace

bool read_song_source(const std::string& text, Module* module, std::string* error) {
    Source src;
    src.module.song.balance.fill(kCentre);
    // Replaces the record's default of 4, so that a source without any channel statement can be
    // recognised at the end.
    src.module.song.channels = 0;
    std::istringstream in(text);
    std::string line;
    for (int line_number = 1; std::getline(in, line); ++line_number) {
        // Cutting the end keeps the indentation that decides how the line is read. A line holding
        // just a comment has no words left and is skipped, so it does not close the open track or
        // pattern.
        line.resize(comment_start(line));
        std::vector<std::string> w = words(line);
        if (w.empty()) continue;
        bool ok;
        if (line[0] == ' ' || line[0] == '\t') {
            if (src.track)
                ok = track_line(src, w, error);
            else if (src.pattern)
                ok = pattern_line(src, w, error);
            else {
                *error = "an indented line belongs under a track or a pattern";
                ok = false;
            }
        } else {
            ok = statement(src, w, line, error);
        }
        if (!ok) {
            *error = "line " + std::to_string(line_number) + ": " + *error;
            return false;
        }
    }
    // Checked after the last line because statements may come in varying order. The caller's
    // module is assigned only once both checks pass, so a refused source leaves it untouched.
    if (src.module.song.channels == 0) {
        *error = "no channel statement";
        return false;
    }
    if (src.module.song.orders.empty()) {
        *error = "no order statement";
        return false;
    }
    *module = std::move(src.module);
    return true;
}

}  // namespace modmaker
