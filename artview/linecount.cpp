#include <climits>

#include "artview/tagsmith.h"
#include "artview/viewers.h"
#include "platform/dos.h"

namespace artview {

namespace {

constexpr uint8_t kEsc = 0x1B;
constexpr uint8_t kLineFeed = 0x0A;
constexpr int kLineWidth = 80;
constexpr unsigned kBlock = 64 * 1024;
constexpr int kLookAhead = 2;  // the bytes after an ESC that tell a save or restore
// No picture holds more cells than its buffer takes, so no more input than that is counted.
constexpr long long kMostInput = kMaxPictureBytes;

// The file as a text-mode read gives it, with a look at the next bytes without taking them.
struct TEXT_T {
    int file;
    uint8_t bytes[kBlock + kLookAhead];
    unsigned at, count;
    long long taken;  // bytes read from the file
    bool ended, cut;  // cut: ended at kMostInput with more input after it
};

// Keeps at least `want` bytes ahead of the read position while the file has them.
void Fill(TEXT_T& t, unsigned want) {
    while (!t.ended && t.count - t.at < want) {
        const unsigned kept = t.count - t.at;
        for (unsigned i = 0; i < kept; ++i) t.bytes[i] = t.bytes[t.at + i];
        t.at = 0;
        t.count = kept;
        unsigned done = 0;
        if (t.taken >= kMostInput) {
            uint8_t more;
            t.cut = pc::dos_read(t.file, &more, 1, &done) == pc::kDosOk && done == 1;
            t.ended = true;
            break;
        }
        if (pc::dos_read(t.file, t.bytes + kept, kBlock, &done) != pc::kDosOk || done == 0)
            t.ended = true;
        t.count += done;
        t.taken += done;
    }
}

// The byte `ahead` places on, or -1 past the end.
int Peek(TEXT_T& t, unsigned ahead) {
    Fill(t, ahead + 1);
    return t.at + ahead < t.count ? t.bytes[t.at + ahead] : -1;
}

int Next(TEXT_T& t) {
    const int c = Peek(t, 0);
    if (c >= 0) ++t.at;
    return c;
}

bool IsLetter(int c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

}  // namespace

int ANSI_LineCount(const char* filename, bool* cut_short) {
    static TEXT_T t;
    if (cut_short) *cut_short = false;
    if (pc::dos_open(filename, pc::OpenMode::Text, &t.file) != pc::kDosOk) return 1;
    t.at = t.count = 0;
    t.taken = 0;
    t.ended = t.cut = false;
    int x = 0, lines = 0;
    bool noLF = false;
    for (int c; (c = Next(t)) >= 0;) {
        if (c == kEsc) {
            // A line read of two bytes after the ESC stops after a line feed.
            const int first = Peek(t, 0);
            const int second = first == kLineFeed ? -1 : Peek(t, 1);
            if (first == '[' && (second == 's' || second == 'u')) {
                noLF = second == 's';
                t.at += kLookAhead;
            } else if (first == '[') {
                ++t.at;
                int skipped;
                do skipped = Next(t);
                while (skipped >= 0 && !IsLetter(skipped));
            } else {
                ++x;  // the ESC is a character, without the line test
            }
            continue;
        }
        if (noLF) continue;
        ++x;
        if (c == kLineFeed || x >= kLineWidth) {
            if (lines < INT_MAX - 1) ++lines;
            x = 0;
        }
    }
    pc::dos_close(t.file);
    if (cut_short) *cut_short = t.cut;
    return lines + 1;
}

}  // namespace artview
