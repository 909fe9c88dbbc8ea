#include "artview/ansi_render.h"
#include "artview/art_text.h"
#include "artview/colours.h"
#include "artview/critical.h"
#include "artview/keys.h"
#include "artview/message.h"
#include "artview/reader.h"
#include "artview/text_mode.h"
#include "artview/viewers.h"
#include "platform/console.h"
#include "platform/dos.h"

namespace artview {

namespace {

constexpr uint8_t kEsc = 0x1B;
constexpr uint8_t kLineFeed = 0x0A;
constexpr uint8_t kCarriageReturn = 0x0D;
constexpr uint8_t kTab = 0x09;
constexpr uint8_t kOpenBracket = '[';
constexpr int kEraseScreen = 2;
constexpr int kEraseToEnd = 0, kEraseToStart = 1, kEraseRow = 2;
constexpr uint8_t kPlayerAttr = Colours(pc::kLightGrey, pc::kBlack);
constexpr unsigned kReadBlock = 4096;

// The art as the viewers read it, a block at a time.
struct STREAM_T {
    ARTTEXT_T art;
    uint8_t bytes[kReadBlock];
    unsigned at, count;
};

// The next byte, or -1 at the end (or when a read fails).
int Next(STREAM_T& s) {
    if (s.at == s.count) {
        s.at = 0;
        s.count = ReadArt(s.art, s.bytes, kReadBlock);
        if (s.count == 0) return -1;
    }
    return s.bytes[s.at++];
}

int Peek(STREAM_T& s) {
    const int c = Next(s);
    if (c >= 0) --s.at;
    return c;
}

// ANSI music is not played: read up to its end byte, which is taken with it.
void SkipMusic(STREAM_T& s) {
    int c;
    do c = Next(s);
    while (c >= 0 && c != kMusicEnd);
}

// One parameter, or 1 without any.
int Count(const ANSI_T& a) {
    return a.params > 0 ? a.param[0] : 1;
}

// Cells `from` to `to` of row y in blanks of the current attribute; the cursor stays.
void BlankCells(int from, int to, int y) {
    const uint16_t blank = static_cast<uint16_t>(pc::text_attr() << 8 | ' ');
    for (int x = from; x <= to; ++x) pc::write_cell(x, y, blank);
}

void EraseInRow(const ANSI_T& a, int x, int y) {
    if (a.params > 1) return;
    switch (a.params == 0 ? kEraseToEnd : a.param[0]) {
        case kEraseToEnd:
            pc::clear_to_line_end();
            break;
        case kEraseToStart:
            BlankCells(1, x, y);
            break;
        case kEraseRow:
            BlankCells(1, pc::kColumns, y);
            break;
        default:
            break;
    }
}

void SetIce(int ice) {
    if (ice)
        iCEColorOn();
    else
        iCEColorOff();
}

// A control sequence against the screen: positions count from 1 and a move off the screen
// is ignored by the console, which leaves the cursor where it is.
void Apply(ANSI_T& a, int final_byte, int x, int y) {
    if (a.priv) {
        const int ice = a.ice;
        ANSI_Private(a, static_cast<uint8_t>(final_byte));
        if (a.ice != ice) SetIce(a.ice);
        return;
    }
    switch (final_byte) {
        case 'H':
        case 'f':
            if (a.params == 0)
                pc::move_cursor(1, 1);
            else if (a.params == 1)
                pc::move_cursor(1, a.param[0]);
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
            EraseInRow(a, x, y);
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

void Play(STREAM_T& s, int ice) {
    ANSI_T ansi;
    ANSI_Start(ansi, nullptr, pc::kColumns, pc::screen_rows(), ice);
    ansi.xsav = ansi.ysav = 1;
    for (int c; (c = Next(s)) >= 0;) {
        const int x = pc::cursor_column(), y = pc::cursor_row();
        if (c == kEsc && Peek(s) == kOpenBracket) {
            Next(s);
            ANSI_StartSequence(ansi);
            int final_byte = -1;
            for (int b; final_byte < 0 && (b = Next(s)) >= 0;)
                final_byte = ANSI_SequenceByte(ansi, static_cast<uint8_t>(b));
            if (final_byte < 0) continue;
            if (ANSI_Music(ansi, static_cast<uint8_t>(final_byte)))
                SkipMusic(s);
            else
                Apply(ansi, final_byte, x, y);
            continue;
        }
        if (c == kTab) {
            pc::move_cursor(ANSI_TabStop(x - 1, pc::kColumns) + 1, y);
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

int ANSI_Play(const char* filename, const SAUCEINFO_T& sauce) {
    static STREAM_T s;
    if (OpenArt(filename, sauce.artLength, &s.art) != pc::kDosOk) return 0;
    s.at = s.count = 0;
    PictureMode(sauce);
    pc::text_window(1, 1, pc::kColumns, pc::screen_rows());
    pc::set_text_attr(kPlayerAttr);
    pc::clear_window();
    if (sauce.ice) iCEColorOn();
    Play(s, sauce.ice);
    CloseArt(s.art);
    return 1;
}

void ANSI_Viewer(const char* filename, const SAUCEINFO_T& sauce) {
    // Played at the pace of a modem link, so that animations can be watched.
    pc::pace_output(true);
    const int played = ANSI_Play(filename, sauce);
    pc::pace_output(false);
    if (!played) {
        if (!GaveUp()) Message(kCantOpenFile);
        return;
    }
    GetKey();
    iCEColorOff();
    if (OwnMode(sauce)) StandardMode();
}

}  // namespace artview
