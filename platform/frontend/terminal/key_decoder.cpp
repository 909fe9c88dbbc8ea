#include "platform/frontend/terminal/key_decoder.h"

#include <cstdlib>
#include <optional>

#include "platform/machine/cp437.h"
#include "platform/machine/keymap.h"

namespace pc::term {
namespace {

constexpr char kEsc = 0x1B;
constexpr uint8_t kCtrlC = 0x03;
constexpr uint8_t kFirstPrintable = 0x20, kLastPrintable = 0x7E, kFirstNonAscii = 0x80;

// The bytes of a control sequence: parameters, intermediates, the final byte; parameters
// that begin with 3Ch-3Fh are private (the answers to queries use them).
constexpr char kParamFirst = 0x30, kParamLast = 0x3F, kPrivateFirst = 0x3C;
constexpr char kInterFirst = 0x20, kInterLast = 0x2F;
constexpr char kFinalFirst = 0x40, kFinalLast = 0x7E;

// Keys that send an ASCII control code (kitty's CSI u names them by that code too).
struct ControlKey {
    uint8_t code;
    Key key;
};
constexpr ControlKey kControlKeys[] = {
    {0x1B, Key::Esc},       {0x0D, Key::Enter},     {0x09, Key::Tab},
    {0x08, Key::Backspace}, {0x7F, Key::Backspace},
};
// Control codes typed with Ctrl and a key other than a letter.
struct ControlChar {
    uint8_t code;
    char key;
};
constexpr ControlChar kControlChars[] = {
    {0x00, '@'}, {0x1C, '\\'}, {0x1D, ']'}, {0x1E, '^'}, {0x1F, '_'},
};
constexpr uint8_t kCtrlA = 0x01, kCtrlZ = 0x1A;

// Numbers beyond any key's stop growing: a flood of digits is no overflow.
constexpr int kMaxNumber = 1'000'000;
// An unfinished sequence longer than this is no key and no answer: it is given up.
constexpr size_t kMaxPending = 4096;

int add_digit(int v, char digit) {
    return v < kMaxNumber ? v * 10 + (digit - '0') : v;
}

std::optional<Key> control_key(int code) {
    for (const ControlKey& k : kControlKeys)
        if (k.code == code) return k.key;
    return std::nullopt;
}

// A decoded key before it becomes a BIOS word: a special key or a character, with mods.
struct Press {
    bool special = false;
    Key key = Key::Esc;
    uint8_t ch = 0;  // CP437
    KeyMods mods;
};

// The outcome of decoding at the front of the pending bytes.
struct Parsed {
    size_t length = 0;  // bytes taken; 0: more bytes are needed
    std::optional<InputEvent> event;
    std::optional<Press> press;  // a key (turned into an event by the caller)
};

Parsed need_more() {
    return {};
}
Parsed skip(size_t n) {
    return {n, std::nullopt, std::nullopt};
}
Parsed special(size_t n, Key key, KeyMods mods = {}) {
    return {n, std::nullopt, Press{true, key, 0, mods}};
}
Parsed character(size_t n, uint8_t c, KeyMods mods = {}) {
    return {n, std::nullopt, Press{false, Key::Esc, c, mods}};
}
Parsed event(size_t n, InputKind kind, std::string text = {}) {
    return {n, InputEvent{kind, 0, std::move(text)}, std::nullopt};
}

KeyMods ctrl() {
    return {false, true, false};
}

// xterm's modifier parameter: 1 + (Shift 1, Alt 2, Ctrl 4, Meta 8); Meta counts as Alt.
KeyMods mods_of_param(int p) {
    const int bits = p > 1 ? p - 1 : 0;
    return {(bits & 1) != 0, (bits & 4) != 0, (bits & 2) != 0 || (bits & 8) != 0};
}

// ESC [ n ~ (and rxvt's $ ^ @ endings): the key of number n.
struct TildeKey {
    int number;
    Key key;
    bool shifted;  // the number itself stands for the shifted key
};
constexpr TildeKey kTildeCommon[] = {
    {1, Key::Home, false}, {2, Key::Ins, false},  {3, Key::Del, false},  {4, Key::End, false},
    {5, Key::PgUp, false}, {6, Key::PgDn, false}, {7, Key::Home, false}, {8, Key::End, false},
    {11, Key::F1, false},  {12, Key::F2, false},  {13, Key::F3, false},  {14, Key::F4, false},
    {15, Key::F5, false},  {17, Key::F6, false},  {18, Key::F7, false},  {19, Key::F8, false},
    {20, Key::F9, false},  {21, Key::F10, false}, {23, Key::F11, false}, {24, Key::F12, false},
};
// The Linux console (and VT220-style keyboards) send Shift+F1..F8 as F13..F20.
constexpr TildeKey kTildeLinux[] = {
    {25, Key::F1, true}, {26, Key::F2, true}, {28, Key::F3, true}, {29, Key::F4, true},
    {31, Key::F5, true}, {32, Key::F6, true}, {33, Key::F7, true}, {34, Key::F8, true},
};
// rxvt sends Shift+F3..F10 on the same numbers, shifted by two keys (Shift+F1 and F2 are
// indistinguishable from F11 and F12 there).
constexpr TildeKey kTildeRxvt[] = {
    {25, Key::F3, true}, {26, Key::F4, true}, {28, Key::F5, true}, {29, Key::F6, true},
    {31, Key::F7, true}, {32, Key::F8, true}, {33, Key::F9, true}, {34, Key::F10, true},
};

// ESC [ <letter> and ESC O <letter>.
struct LetterKey {
    char letter;
    Key key;
};
constexpr LetterKey kLetterKeys[] = {
    {'A', Key::Up},   {'B', Key::Down}, {'C', Key::Right}, {'D', Key::Left},
    {'H', Key::Home}, {'F', Key::End},  {'P', Key::F1},    {'Q', Key::F2},
    {'R', Key::F3},   {'S', Key::F4},   {'M', Key::Enter},
};
// rxvt: ESC [ a-d Shift+arrow, ESC O a-d Ctrl+arrow.
constexpr LetterKey kRxvtArrows[] = {
    {'a', Key::Up},
    {'b', Key::Down},
    {'c', Key::Right},
    {'d', Key::Left},
};
// The keypad in application mode: ESC O j..y.
constexpr char kKeypadFirst = 'j';
constexpr char kKeypadChars[] = "*+,-./0123456789";

std::optional<Key> letter_key(char c, const LetterKey* table, size_t n) {
    for (size_t i = 0; i < n; ++i)
        if (table[i].letter == c) return table[i].key;
    return std::nullopt;
}

std::optional<TildeKey> tilde_key(int number, TermFamily family) {
    for (const TildeKey& k : kTildeCommon)
        if (k.number == number) return k;
    if (family == TermFamily::Rxvt) {
        for (const TildeKey& k : kTildeRxvt)
            if (k.number == number) return k;
    } else {
        for (const TildeKey& k : kTildeLinux)
            if (k.number == number) return k;
    }
    return std::nullopt;
}

// The numeric parameters of a control sequence; of a parameter with sub-parameters
// (kitty's "97:65") the first.
std::vector<int> numbers_of(std::string_view params) {
    std::vector<int> out;
    size_t i = 0;
    while (i <= params.size()) {
        size_t end = params.find(';', i);
        if (end == std::string_view::npos) end = params.size();
        std::string_view p = params.substr(i, end - i);
        p = p.substr(0, p.find(':'));
        int v = 0;
        for (char c : p)
            if (c >= '0' && c <= '9') v = add_digit(v, c);
        out.push_back(v);
        i = end + 1;
    }
    return out;
}

// A character key: control bytes, ASCII and UTF-8 (mapped to CP437).
Parsed parse_plain(std::string_view s, bool forced, KeyMods mods) {
    const uint8_t b = static_cast<uint8_t>(s[0]);
    if (b == kCtrlC && !mods.alt) return event(1, InputKind::Break);
    if (std::optional<Key> k = control_key(b)) return special(1, *k, mods);
    const KeyMods with_ctrl{mods.shift, true, mods.alt};
    for (const ControlChar& c : kControlChars)
        if (c.code == b) return character(1, static_cast<uint8_t>(c.key), with_ctrl);
    if (b >= kCtrlA && b <= kCtrlZ)
        return character(1, static_cast<uint8_t>('a' + b - kCtrlA), with_ctrl);
    if (b < kFirstNonAscii) return character(1, b, mods);

    // UTF-8: the lead byte gives the length.
    size_t n = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 0;
    if (n == 0 || b >= 0xF8) return skip(1);
    if (s.size() < n) return forced ? skip(1) : need_more();
    char32_t u = b & (0x7F >> n);
    for (size_t i = 1; i < n; ++i) {
        const uint8_t c = static_cast<uint8_t>(s[i]);
        if ((c & 0xC0) != 0x80) return skip(i);
        u = u << 6 | (c & 0x3F);
    }
    const int code = unicode_to_cp437(u);
    if (code < 0) return skip(n);
    return character(n, static_cast<uint8_t>(code), mods);
}

// ESC [ ... : `s` starts with ESC [.
Parsed parse_csi(std::string_view s, TermFamily family) {
    // The Linux console's F1-F5: ESC [ [ A..E.
    if (s.size() >= 3 && s[2] == '[') {
        if (s.size() < 4) return need_more();
        if (s[3] >= 'A' && s[3] <= 'E')
            return special(4, static_cast<Key>(static_cast<int>(Key::F1) + (s[3] - 'A')));
        return skip(4);
    }
    size_t i = 2;
    while (i < s.size() && s[i] >= kParamFirst && s[i] <= kParamLast) ++i;
    const std::string_view params = s.substr(2, i - 2);
    const size_t inter = i;
    // rxvt ends shifted keys with '$', which elsewhere is an intermediate byte.
    while (i < s.size() && s[i] >= kInterFirst && s[i] <= kInterLast &&
           !(family == TermFamily::Rxvt && s[i] == '$'))
        ++i;
    if (i >= s.size()) return need_more();
    const char final = s[i];
    const size_t length = i + 1;
    if (!((final >= kFinalFirst && final <= kFinalLast) || final == '$'))
        return skip(i);                   // broken: drop it
    if (inter != i) return skip(length);  // intermediates: nothing we decode

    if (!params.empty() && params[0] >= kPrivateFirst) {
        if (params[0] == '?' && final == 'c')
            return event(length, InputKind::DeviceAttributes, std::string(params.substr(1)));
        if (params[0] == '?' && final == 'u') return event(length, InputKind::KittyKeyboard);
        return skip(length);
    }
    const std::vector<int> n = numbers_of(params);
    const KeyMods mods = n.size() > 1 ? mods_of_param(n[1]) : KeyMods{};

    if (final == '~' || final == '$' || final == '^' || final == '@') {
        std::optional<TildeKey> k = tilde_key(n[0], family);
        if (!k) return skip(length);
        KeyMods m = mods;
        if (k->shifted || final == '$' || final == '@') m.shift = true;
        if (final == '^' || final == '@') m.ctrl = true;
        return special(length, k->key, m);
    }
    if (final == 'Z') return special(length, Key::Tab, {true, mods.ctrl, mods.alt});
    if (final == 'u') {
        // kitty: the key's Unicode code point and the modifiers.
        const int code = n[0];
        if (std::optional<Key> k = control_key(code)) return special(length, *k, mods);
        if (code < kFirstPrintable || code > kLastPrintable) return skip(length);
        if (code == 'c' && mods.ctrl && !mods.alt) return event(length, InputKind::Break);
        uint8_t c = static_cast<uint8_t>(code);
        if (mods.shift && c >= 'a' && c <= 'z') c = static_cast<uint8_t>(c - 'a' + 'A');
        return character(length, c, {false, mods.ctrl, mods.alt});
    }
    if (family == TermFamily::Rxvt && params.empty())
        if (std::optional<Key> k = letter_key(final, kRxvtArrows, std::size(kRxvtArrows)))
            return special(length, *k, {true, false, false});
    if (final != 'M')
        if (std::optional<Key> k = letter_key(final, kLetterKeys, std::size(kLetterKeys)))
            return special(length, *k, mods);
    return skip(length);  // mouse, focus and other reports
}

// ESC O x: `s` starts with ESC O and has at least three bytes.
Parsed parse_ss3(std::string_view s, TermFamily family) {
    size_t i = 2;
    int mod = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') mod = add_digit(mod, s[i++]);
    if (i >= s.size()) return need_more();
    const char c = s[i];
    const size_t length = i + 1;
    const KeyMods mods = mods_of_param(mod);
    if (family == TermFamily::Rxvt)
        if (std::optional<Key> k = letter_key(c, kRxvtArrows, std::size(kRxvtArrows)))
            return special(length, *k, ctrl());
    if (std::optional<Key> k = letter_key(c, kLetterKeys, std::size(kLetterKeys)))
        return special(length, *k, mods);
    if (c >= kKeypadFirst && c < kKeypadFirst + static_cast<int>(sizeof kKeypadChars - 1))
        return character(length, static_cast<uint8_t>(kKeypadChars[c - kKeypadFirst]), mods);
    return skip(length);
}

// ESC _ ... ESC \ : an application string (kitty's graphics answers).
Parsed parse_apc(std::string_view s) {
    const size_t end = s.find("\x1b\\", 2);
    if (end == std::string_view::npos) return need_more();
    std::string_view body = s.substr(2, end - 2);
    if (!body.empty() && body[0] == 'G')
        return event(end + 2, InputKind::KittyGraphics, std::string(body.substr(1)));
    return skip(end + 2);
}

Parsed parse(std::string_view s, bool forced, TermFamily family);

Parsed with_alt(Parsed p) {
    if (p.press) p.press->mods.alt = true;
    if (p.length) ++p.length;
    return p;
}

// `s` starts with ESC.
Parsed parse_escape(std::string_view s, bool forced, TermFamily family) {
    if (s.size() == 1) return forced ? special(1, Key::Esc) : need_more();
    const char c = s[1];
    Parsed p;
    if (c == '[') {
        p = parse_csi(s, family);
    } else if (c == 'O') {
        p = s.size() < 3 ? need_more() : parse_ss3(s, family);
    } else if (c == '_') {
        p = parse_apc(s);
    } else if (c == kEsc) {
        // rxvt and others put ESC before a key's own sequence for Alt. One ESC only: in a
        // run of them the first is an Esc press of its own, and the run is taken one at a
        // time rather than as prefixes nested as deep as it is long.
        if (s.size() > 2 && s[2] == kEsc) return special(1, Key::Esc);
        return with_alt(parse_escape(s.substr(1), forced, family));
    } else {
        Parsed plain = parse_plain(s.substr(1), forced, {});
        if (plain.length == 0) return forced ? special(1, Key::Esc) : need_more();
        return with_alt(plain);
    }
    if (p.length > 0 || !forced) return p;
    // Timed out inside a sequence: ESC [ or ESC O alone is Alt with that key; anything
    // longer is the remains of a sequence and is dropped.
    if (s.size() == 2) return with_alt(parse_plain(s.substr(1), true, {}));
    return skip(s.size());
}

Parsed parse(std::string_view s, bool forced, TermFamily family) {
    if (s[0] == kEsc) return parse_escape(s, forced, family);
    return parse_plain(s, forced, {});
}

uint16_t word_of(const Press& p) {
    return p.special ? bios_key(p.key, p.mods) : bios_key_char(p.ch, p.mods);
}

}  // namespace

TermFamily family_from_environment() {
    const char* term = std::getenv("TERM");
    if (!term) return TermFamily::Xterm;
    const std::string_view t = term;
    if (t.starts_with("rxvt") || t.starts_with("urxvt")) return TermFamily::Rxvt;
    if (t == "linux" || t.starts_with("linux-")) return TermFamily::Linux;
    return TermFamily::Xterm;
}

void KeyDecoder::feed(std::string_view bytes, int64_t now) {
    if (bytes.empty()) return;
    pending_ += bytes;
    last_byte_ = now;
}

std::vector<InputEvent> KeyDecoder::take(int64_t now) {
    std::vector<InputEvent> out;
    const bool timed_out = now - last_byte_ >= kSequenceTimeoutNs || pending_.size() > kMaxPending;
    size_t pos = 0;
    while (pos < pending_.size()) {
        Parsed p = parse(std::string_view(pending_).substr(pos), false, family_);
        if (p.length == 0) {
            if (!timed_out) break;
            p = parse(std::string_view(pending_).substr(pos), true, family_);
        }
        pos += p.length;
        if (p.event) out.push_back(std::move(*p.event));
        if (p.press)
            if (uint16_t w = word_of(*p.press); w != 0)  // 0: no such key on a PC
                out.push_back(InputEvent{InputKind::Key, w, {}});
    }
    pending_.erase(0, pos);
    return out;
}

int64_t KeyDecoder::deadline() const {
    return pending_.empty() ? -1 : last_byte_ + kSequenceTimeoutNs;
}

}  // namespace pc::term
