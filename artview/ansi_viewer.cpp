#include <algorithm>

#include "artview/ansi_render.h"
#include "artview/colours.h"
#include "artview/critical.h"
#include "artview/keys.h"
#include "artview/message.h"
#include "artview/reader.h"
#include "artview/viewers.h"
#include "platform/console.h"
#include "platform/dos.h"

namespace artview {

namespace {

constexpr uint8_t kEsc = 0x1B;
constexpr uint8_t kLineFeed = 0x0A;
constexpr uint8_t kCarriageReturn = 0x0D;
constexpr uint8_t kOpenBracket = '[';
constexpr int kEraseScreen = 2;
constexpr uint8_t kPlayerAttr = Colours(pc::kLightGrey, pc::kBlack);
constexpr unsigned kReadBlock = 4096;

// The file as a text-mode read gives it, a block at a time.
struct STREAM_T {
    int file;
    uint8_t bytes[kReadBlock];
    unsigned at, count;
};

// The next byte, or -1 at the end (or when a read fails).
int Next(STREAM_T& s) {
    if (s.at == s.count) {
        unsigned done = 0;
        if (pc::dos_read(s.file, s.bytes, kReadBlock, &done) != pc::kDosOk) done = 0;
        s.at = 0;
        s.count = done;
        if (done == 0) return -1;
    }
    return s.bytes[s.at++];
}

int Peek(STREAM_T& s) {
    const int c = Next(s);
    if (c >= 0) --s.at;
    return c;
}

// One parameter, or 1 without any.
int Count(const ANSI_T& a) {
    return a.params > 0 ? a.param[0] : 1;
}

// A control sequence against the screen: positions count from 1 and a move off the screen
// is ignored by the console, which leaves the cursor where it is.
void Apply(ANSI_T& a, int final_byte, int x, int y) {
    switch (final_byte) {
        case 'H':
        case 'f':
            if (a.params == 0)
                pc::move_cursor(1, 1);
            else if (a.params == 2)
                pc::move_cursor(a.param[1], a.param[0]);
            break;
        case 'A':
            pc::move_cursor(x, y - Count(a));
            break;
        case 'B':
            pc::move_cursor(x, y + Count(a));
            break;
        case 'C':
            pc::move_cursor(x + Count(a), y);
            break;
        case 'D':
            pc::move_cursor(x - Count(a), y);
            break;
        case 's':
            a.xsav = x;
            a.ysav = y;
            break;
        case 'u':
            pc::move_cursor(a.xsav, a.ysav);
            break;
        case 'J':
            if (a.params == 1 && a.param[0] == kEraseScreen) pc::clear_window();
            break;
        case 'K':
            if (a.params == 0) pc::clear_to_line_end();
            break;
        case 'm':
            if (a.params > 0) {
                ANSI_Colours(a);
                pc::set_text_attr(static_cast<uint8_t>(a.attr));
            }
            break;
        default:
            break;  // dropped
    }
}

void Play(STREAM_T& s) {
    ANSI_T ansi;
    ANSI_Start(ansi, nullptr, pc::kColumns, pc::kRows);
    ansi.xsav = ansi.ysav = 1;
    for (int c; (c = Next(s)) >= 0;) {
        const int x = pc::cursor_column(), y = pc::cursor_row();
        if (c == kEsc && Peek(s) == kOpenBracket) {
            Next(s);
            ANSI_StartSequence(ansi);
            int final_byte = -1;
            for (int b; final_byte < 0 && (b = Next(s)) >= 0;)
                final_byte = ANSI_SequenceByte(ansi, static_cast<uint8_t>(b));
            if (final_byte >= 0) Apply(ansi, final_byte, x, y);
            continue;
        }
        // Every other byte goes to the console as a terminal would take it: BEL sounds, BS
        // steps back, an ESC that starts no sequence is drawn as its glyph. LF also goes back
        // to column 1.
        pc::put_char(static_cast<uint8_t>(c));
        if (c == kLineFeed) pc::put_char(kCarriageReturn);
    }
}

}  // namespace

void ANSI_Viewer(const char* filename, const SAUCEREC& sauce) {
    static STREAM_T s;
    if (pc::dos_open(filename, pc::OpenMode::Text, &s.file) != pc::kDosOk) {
        if (!GaveUp()) Message(kCantOpenFile);
        return;
    }
    s.at = s.count = 0;
    pc::text_window(1, 1, pc::kColumns, pc::kRows);
    pc::set_text_attr(kPlayerAttr);
    pc::clear_window();
    const bool ice = sauce.Flags & kIceColours;
    if (ice) iCEColorOn();
    // Played at the pace of a modem link, so that animations can be watched.
    pc::pace_output(true);
    Play(s);
    pc::pace_output(false);
    pc::dos_close(s.file);
    GetKey();
    if (ice) iCEColorOff();
}

}  // namespace artview
