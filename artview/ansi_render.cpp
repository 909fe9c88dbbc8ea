#include "artview/ansi_render.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "platform/console.h"

namespace artview {

namespace {

constexpr uint8_t kEsc = 0x1B;
constexpr uint8_t kLineFeed = 0x0A;
constexpr uint8_t kTab = 0x09;
constexpr uint8_t kOpenBracket = '[';
constexpr uint8_t kSeparator = ';';
constexpr int kTabWidth = 8;
// The bytes a private sequence holds before its final byte: parameters and intermediates.
constexpr uint8_t kFirstSequenceByte = 0x20;
constexpr uint8_t kLastSequenceByte = 0x3F;
constexpr int kIceMode = 33;  // ESC [ ? 33 h: blinking off, bright backgrounds

constexpr int kLeastColumns = 80;
constexpr int kLeastLines = 25;
constexpr int kBufferBytesPerCell = 2;
// Below the picture the cursor goes on counting rows; it stops at the largest int so that
// no input can make it wrap round to the top.
constexpr int kLastRow = INT_MAX;

// What the next byte is read as.
enum Phase : int {
    kText = 0,      // a character, LF, or the ESC of a sequence
    kEscape = 1,    // the byte after an ESC
    kSequence = 2,  // parameters and the final byte after ESC [
    kMusic = 3,     // ANSI music, up to its end byte
};

// Select Graphic Rendition parameters.
constexpr int kSgrReset = 0;
constexpr int kSgrBright = 1;
constexpr int kSgrUnderline = 4;  // shown as a blue background on a colour screen
constexpr int kSgrBlink = 5;
constexpr int kSgrForeground = 30;
constexpr int kSgrBackground = 40;
constexpr int kAnsiColours = 8;
constexpr int kBrightBit = 8;
constexpr int kBackgroundShift = 4;

// ANSI colour order (black red green yellow blue magenta cyan white) to PC colours.
constexpr int kPcColour[kAnsiColours] = {pc::kBlack, pc::kRed,     pc::kGreen, pc::kBrown,
                                         pc::kBlue,  pc::kMagenta, pc::kCyan,  pc::kLightGrey};

constexpr int kEraseWholeBuffer = 2;
// ESC [ n K: from the cursor to the end of the row, from its start to the cursor, all of it.
constexpr int kEraseToEnd = 0;
constexpr int kEraseToStart = 1;
constexpr int kEraseRow = 2;

int FromSigned16(uint16_t value, int least) {
    const int v = static_cast<int16_t>(value);
    return v < least ? least : v;
}

void NextRow(int& y) {
    if (y < kLastRow) ++y;
}

void ComputeAttr(ANSI_T& a) {
    a.attr = a.text + a.hilite + a.blink + (a.back << kBackgroundShift);
}

}  // namespace

void ANSI_Colours(ANSI_T& a) {
    for (int i = 0; i < a.params; ++i) {
        const int p = a.param[i];
        if (p == kSgrReset) {
            a.text = kStartAttr;
            a.back = a.blink = a.hilite = 0;
        } else if (p == kSgrBright) {
            a.hilite = kBrightBit;
        } else if (p == kSgrUnderline) {
            a.back = pc::kBlue;
        } else if (p == kSgrBlink) {
            a.blink = pc::kBlink;
        } else if (p >= kSgrForeground && p < kSgrForeground + kAnsiColours) {
            a.text = kPcColour[p - kSgrForeground];
        } else if (p >= kSgrBackground && p < kSgrBackground + kAnsiColours) {
            a.back = kPcColour[p - kSgrBackground];
        }
    }
    ComputeAttr(a);
}

namespace {

// One parameter, or 1 without any.
int Count(const ANSI_T& a) {
    return a.params > 0 ? a.param[0] : 1;
}

void ClearCells(ANSI_T& a, long long from, long long count) {
    if (a.buffer)
        std::memset(static_cast<void*>(a.buffer + from), 0,
                    static_cast<size_t>(count) * sizeof(WORD_U));
}

// A clear or a move to the top-left cell: once something is drawn, the art starts over.
void Redrawn(ANSI_T& a) {
    if (a.reached > 0) a.redrawn = 1;
}

void Apply(ANSI_T& a, uint8_t final_byte) {
    if (a.priv) {
        ANSI_Private(a, final_byte);
        return;
    }
    if (ANSI_Music(a, final_byte)) {
        a.phase = kMusic;
        return;
    }
    switch (final_byte) {
        case 'A':
            a.y -= Count(a);
            if (a.y < 0) a.y = 0;
            break;
        case 'B':
            if (a.y < kLastRow - kMaxParamValue) a.y += Count(a);
            if (a.y >= a.lines) a.y = a.lines - 1;
            break;
        case 'C':
            a.x += Count(a);
            if (a.x >= a.columns) a.x = a.columns - 1;
            break;
        case 'D':
            a.x -= Count(a);
            if (a.x < 0) a.x = 0;
            break;
        case 'H':
        case 'f':
            // Row 0 or column 0 would put the cursor before the buffer, and a column past
            // the width into a later row: both are held at the edge, as C and D hold it. One
            // parameter is the row, in column 1.
            if (a.params <= 2) {
                a.y = a.params > 0 && a.param[0] > 0 ? a.param[0] - 1 : 0;
                a.x = a.params > 1 && a.param[1] > 0 ? a.param[1] - 1 : 0;
                if (a.x >= a.columns) a.x = a.columns - 1;
                if (a.x == 0 && a.y == 0) Redrawn(a);
            }
            break;
        case 'J':
            if (a.params == 1 && a.param[0] == kEraseWholeBuffer) {
                ClearCells(a, 0, static_cast<long long>(a.columns) * a.lines);
                a.x = a.y = 0;
                Redrawn(a);
                a.reached = 0;  // the picture starts over
            }
            break;
        case 'K':
            if (a.params <= 1 && a.y < a.lines) {
                const long long row = static_cast<long long>(a.y) * a.columns;
                switch (a.params == 0 ? kEraseToEnd : a.param[0]) {
                    case kEraseToEnd:
                        ClearCells(a, row + a.x, a.columns - a.x);
                        break;
                    case kEraseToStart:
                        ClearCells(a, row, a.x + 1);
                        break;
                    case kEraseRow:
                        ClearCells(a, row, a.columns);
                        break;
                    default:
                        break;
                }
            }
            break;
        case 's':
            a.xsav = a.x;
            a.ysav = a.y;
            break;
        case 'u':
            a.x = a.xsav;
            a.y = a.ysav;
            break;
        case 'm':
            ANSI_Colours(a);
            break;
        default:
            break;  // the sequence is dropped
    }
}

// Characters and line feeds up to the next ESC or the end; the hot path of real art.
const uint8_t* Text(ANSI_T& a, const uint8_t* p, const uint8_t* end) {
    WORD_U* const buffer = a.buffer;
    const int columns = a.columns, lines = a.lines;
    const uint16_t attr = static_cast<uint16_t>(a.attr << 8);
    int x = a.x, y = a.y, reached = a.reached;
    while (p < end) {
        const uint8_t c = *p++;
        if (c == kEsc) {
            a.phase = kEscape;
            break;
        }
        if (c == kLineFeed) {
            NextRow(y);
            x = 0;
            continue;
        }
        if (c == kTab) {
            x = ANSI_TabStop(x, columns);
            continue;
        }
        if (y < lines) {
            if (buffer) buffer[static_cast<long long>(y) * columns + x].word = attr | c;
            if (y >= reached) reached = y + 1;
        }
        if (++x == columns) {
            x = 0;
            NextRow(y);
        }
    }
    a.x = x;
    a.y = y;
    a.reached = reached;
    return p;
}

// An ESC that starts no sequence: its glyph.
void PrintEsc(ANSI_T& a) {
    if (a.y < a.lines && a.y >= a.reached) a.reached = a.y + 1;
    PrintChar(a.buffer, a.x, a.y, a.columns, a.lines, kEsc, static_cast<uint8_t>(a.attr));
}

// ANSI music up to its end byte, which is taken with it.
const uint8_t* Music(ANSI_T& a, const uint8_t* p, const uint8_t* end) {
    while (p < end) {
        if (*p++ == kMusicEnd) {
            a.phase = kText;
            break;
        }
    }
    return p;
}

// Parameters of a sequence and its final byte, as far as the input goes: *final is the
// final byte, or -1 when the input ended first. The parameter being read is kept in locals
// and written back only then.
const uint8_t* Parameters(ANSI_T& a, const uint8_t* p, const uint8_t* end, int* final_byte) {
    int value = a.value, params = a.params;
    bool digits = a.digits;
    while (p < end) {
        const uint8_t c = *p++;
        const bool fresh = a.fresh;
        a.fresh = false;
        if (fresh && (c == '?' || c == '=' || c == '<' || c == '>')) {
            a.priv = c;
            continue;
        }
        const unsigned digit = static_cast<unsigned>(c - '0');
        if (digit < 10) {
            value = value * 10 + static_cast<int>(digit);
            if (value > kMaxParamValue) value = kMaxParamValue;
            digits = true;
            continue;
        }
        // A parameter without digits takes no place; those past the tenth are dropped.
        if (digits && params < kMaxParams) a.param[params++] = value;
        value = 0;
        digits = false;
        // A private sequence runs on over every parameter and intermediate byte.
        if (c == kSeparator || (a.priv && c >= kFirstSequenceByte && c <= kLastSequenceByte))
            continue;
        a.params = params;
        a.value = 0;
        a.digits = false;
        a.phase = kText;
        *final_byte = c;
        return p;
    }
    a.value = value;
    a.params = params;
    a.digits = digits;
    *final_byte = -1;
    return p;
}

const uint8_t* Sequence(ANSI_T& a, const uint8_t* p, const uint8_t* end) {
    int final_byte = -1;
    p = Parameters(a, p, end, &final_byte);
    if (final_byte >= 0) Apply(a, static_cast<uint8_t>(final_byte));
    return p;
}

}  // namespace

int ANSI_Columns(const SAUCEREC& sauce) {
    return FromSigned16(sauce.TInfo1, kLeastColumns);
}

long long ANSI_Size(const SAUCEREC& sauce, int artLines, int* columns, int* lines) {
    *columns = ANSI_Columns(sauce);
    *lines = std::max(FromSigned16(sauce.TInfo2, kLeastLines), artLines);
    return static_cast<long long>(*columns) * *lines * kBufferBytesPerCell;
}

void ANSI_Start(ANSI_T& a, WORD_U* buffer, int columns, int lines, int ice) {
    a = ANSI_T{};
    a.buffer = buffer;
    a.columns = columns;
    a.lines = lines;
    a.text = kStartAttr;
    ComputeAttr(a);
    a.phase = kText;
    a.ice = ice;
}

void ANSI_StartSequence(ANSI_T& a) {
    a.params = 0;
    a.value = 0;
    a.digits = false;
    a.fresh = true;
    a.priv = 0;
    a.phase = kSequence;
}

void ANSI_Private(ANSI_T& a, uint8_t final_byte) {
    if (a.priv != '?' || a.params != 1 || a.param[0] != kIceMode) return;
    if (final_byte == 'h') a.ice = 1;
    if (final_byte == 'l') a.ice = 0;
}

bool ANSI_Music(const ANSI_T& a, uint8_t final_byte) {
    return final_byte == 'M' && a.params == 0 && !a.priv;
}

int ANSI_TabStop(int x, int columns) {
    return std::min((x / kTabWidth + 1) * kTabWidth, columns - 1);
}

int ANSI_SequenceByte(ANSI_T& a, uint8_t c) {
    int final_byte = -1;
    Parameters(a, &c, &c + 1, &final_byte);
    return final_byte;
}

void ANSI_Feed(ANSI_T& a, const uint8_t* p, size_t count) {
    const uint8_t* const end = p + count;
    while (p < end) {
        switch (a.phase) {
            case kText:
                p = Text(a, p, end);
                // The usual ESC is followed by '[': straight on to its sequence.
                if (a.phase == kEscape && p < end && *p == kOpenBracket) {
                    ++p;
                    ANSI_StartSequence(a);
                    p = Sequence(a, p, end);
                }
                break;
            case kEscape:
                if (*p == kOpenBracket) {
                    ++p;
                    ANSI_StartSequence(a);
                } else {
                    // Not a sequence: the ESC is a character, and the byte after it is read
                    // again as ordinary input.
                    PrintEsc(a);
                    a.phase = kText;
                }
                break;
            case kMusic:
                p = Music(a, p, end);
                break;
            default:
                p = Sequence(a, p, end);
                break;
        }
    }
}

void ANSI_Finish(ANSI_T& a) {
    if (a.phase == kEscape) PrintEsc(a);
    a.phase = kText;
}

void PrintChar(WORD_U* buffer, int& x, int& y, int columns, int lines, uint8_t c, uint8_t attr) {
    if (buffer && x >= 0 && x < columns && y >= 0 && y < lines) {
        WORD_U& cell = buffer[static_cast<long long>(y) * columns + x];
        cell.byte.lower = c;
        cell.byte.upper = attr;
    }
    if (++x >= columns) {
        x = 0;
        NextRow(y);
    }
}

}  // namespace artview
