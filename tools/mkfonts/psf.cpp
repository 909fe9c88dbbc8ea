/*
 * Loads a PSF console font, plain or gzipped, into a glyph bitmap and a list of characters for
 * each glyph. The whole file is first inflated into memory, then its magic bytes choose the parser
 * for version 1 or 2. Each parser checks the sizes from the header before copying the glyphs, then
 * walks the Unicode table that follows them, one entry per glyph in glyph order. A failure may
 * leave the font partly filled, so its contents count only when the result is true.
 */
#include "tools/mkfonts/psf.h"

#include <zlib.h>

#include <cstring>

namespace mkfonts {
namespace {

constexpr uint8_t kPsf1Magic[2] = {0x36, 0x04};
constexpr uint8_t kPsf1Mode512 = 0x01;
constexpr uint8_t kPsf1ModeHasTab = 0x02;
constexpr uint8_t kPsf1ModeSeq = 0x04;
constexpr size_t kPsf1HeaderSize = 4;
constexpr uint16_t kPsf1Separator = 0xFFFF;
constexpr uint16_t kPsf1StartSeq = 0xFFFE;

constexpr uint8_t kPsf2Magic[4] = {0x72, 0xB5, 0x4A, 0x86};
constexpr uint32_t kPsf2HasUnicodeTable = 0x01;
constexpr size_t kPsf2HeaderSize = 32;
constexpr uint8_t kPsf2Separator = 0xFF;
constexpr uint8_t kPsf2StartSeq = 0xFE;

constexpr int kGlyphWidth = 8;
constexpr size_t kMaxFileBytes = 1 << 22;  // far above any console font

// The whole file, inflated when it is gzipped (zlib reads plain files as they are).
bool read_file(const std::string& path, std::vector<uint8_t>& bytes, std::string& error) {
    gzFile file = gzopen(path.c_str(), "rb");
    if (!file) {
        error = "cannot open " + path + ": " + std::strerror(errno);
        return false;
    }
    uint8_t buffer[16384];
    int n;
    while ((n = gzread(file, buffer, sizeof buffer)) > 0) {
        bytes.insert(bytes.end(), buffer, buffer + n);
        // Bounds the memory used by a small archive that expands greatly. The count read is still
        // positive here, which is why the size is tested again below.
        if (bytes.size() > kMaxFileBytes) break;
    }
    const bool failed = n < 0 || bytes.size() > kMaxFileBytes;
    gzclose(file);
    if (failed) error = "cannot read " + path + " (damaged or not a font)";
    return !failed;
}

uint32_t le32(const uint8_t* p) {
    // The top byte is widened to unsigned before its shift, as 0x80 or more moved up 24 bits does
    // not fit a signed int.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

bool parse_psf1(const std::vector<uint8_t>& b, PsfFont& font, std::string& error) {
    const uint8_t mode = b[2];
    font.height = b[3];
    font.count = (mode & kPsf1Mode512) ? 512 : 256;
    // A row is one byte, so the height is also the number of bytes per glyph: 256 glyphs of 16
    // rows take 4096 bytes.
    const size_t glyph_bytes = static_cast<size_t>(font.count) * font.height;
    if (font.height == 0 || b.size() < kPsf1HeaderSize + glyph_bytes) {
        error = "truncated glyphs";
        return false;
    }
    font.bitmaps.assign(b.begin() + kPsf1HeaderSize, b.begin() + kPsf1HeaderSize + glyph_bytes);
    font.unicode.assign(font.count, {});
    // A font without a table is still valid; its glyphs keep empty character lists.
    if (!(mode & (kPsf1ModeHasTab | kPsf1ModeSeq))) return true;
    size_t at = kPsf1HeaderSize + glyph_bytes;
    for (int g = 0; g < font.count; ++g) {
        bool in_sequence = false;
        for (;;) {
            if (at + 2 > b.size()) {
                error = "truncated Unicode table";
                return false;
            }
            const uint16_t u = b[at] | (b[at + 1] << 8);
            at += 2;
            if (u == kPsf1Separator) break;
            // The flag holds until the separator, which hides this marker and everything after it
            // in the entry. The values 0041 FFFE 0041 030A FFFF therefore give the glyph U+0041
            // alone.
            if (u == kPsf1StartSeq) in_sequence = true;
            // A sequence (a character with combining marks) names no single character.
            if (!in_sequence) font.unicode[g].push_back(u);
        }
    }
    return true;
}

// Decodes one UTF-8 character of a PSF2 table; false at a malformed one.
bool utf8_at(const std::vector<uint8_t>& b, size_t& at, char32_t& u) {
    const uint8_t lead = b[at++];
    int extra = lead < 0x80             ? 0
                : (lead & 0xE0) == 0xC0 ? 1
                : (lead & 0xF0) == 0xE0 ? 2
                : (lead & 0xF8) == 0xF0 ? 3
                                        : -1;
    // The position is already past the lead byte, so only the continuation bytes have to fit.
    if (extra < 0 || at + extra > b.size()) return false;
    // The mask keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for one, two or three
    // continuation bytes. For C3 A9 this leaves 3, and the loop makes (3 << 6) | 0x29 = U+00E9.
    u = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        if ((b[at] & 0xC0) != 0x80) return false;
        u = (u << 6) | (b[at++] & 0x3F);
    }
    return true;
}

bool parse_psf2(const std::vector<uint8_t>& b, PsfFont& font, std::string& error) {
    if (b.size() < kPsf2HeaderSize) {
        error = "truncated header";
        return false;
    }
    const uint32_t header_size = le32(&b[8]);
    const uint32_t flags = le32(&b[12]);
    const uint32_t count = le32(&b[16]);
    const uint32_t glyph_size = le32(&b[20]);
    const uint32_t height = le32(&b[24]);
    const uint32_t width = le32(&b[28]);
    if (width != kGlyphWidth || height == 0 || glyph_size != height || count == 0 ||
        count > 65536) {
        error = "not an 8-dot-wide font";
        return false;
    }
    const size_t glyph_bytes = static_cast<size_t>(count) * glyph_size;
    // The glyphs start where the header says it ends, so a header longer than 32 bytes is skipped
    // whole.
    if (header_size < kPsf2HeaderSize || b.size() < header_size + glyph_bytes) {
        error = "truncated glyphs";
        return false;
    }
    font.height = static_cast<int>(height);
    font.count = static_cast<int>(count);
    font.bitmaps.assign(b.begin() + header_size, b.begin() + header_size + glyph_bytes);
    font.unicode.assign(font.count, {});
    if (!(flags & kPsf2HasUnicodeTable)) return true;
    size_t at = header_size + glyph_bytes;
    for (int g = 0; g < font.count; ++g) {
        bool in_sequence = false;
        for (;;) {
            if (at >= b.size()) {
                error = "truncated Unicode table";
                return false;
            }
            // UTF-8 has no 0xFF or 0xFE byte, so both markers can be tested before decoding
            // without mistaking part of a character for one.
            if (b[at] == kPsf2Separator) {
                ++at;
                break;
            }
            if (b[at] == kPsf2StartSeq) {
                ++at;
                in_sequence = true;
                continue;
            }
            char32_t u;
            if (!utf8_at(b, at, u)) {
                error = "malformed Unicode table";
                return false;
            }
            if (!in_sequence) font.unicode[g].push_back(u);
        }
    }
    return true;
}

}  // namespace

bool read_psf(const std::string& path, PsfFont& font, std::string& error) {
    std::vector<uint8_t> bytes;
    if (!read_file(path, bytes, error)) return false;
    bool ok;
    if (bytes.size() >= kPsf1HeaderSize && std::memcmp(bytes.data(), kPsf1Magic, 2) == 0) {
        ok = parse_psf1(bytes, font, error);
    } else if (bytes.size() >= 4 && std::memcmp(bytes.data(), kPsf2Magic, 4) == 0) {
        ok = parse_psf2(bytes, font, error);
    } else {
        error = "not a console font";
        ok = false;
    }
    // Only parsing errors get the path here; the messages from reading the file already contain
    // it.
    if (!ok) error = path + ": " + error;
    return ok;
}

}  // namespace mkfonts
