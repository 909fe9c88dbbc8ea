// The sample art in data/artview/samples/ and artview's start and exit screens, read as
// plain files: each sample has the record it claims (or none), sizes that match its bytes,
// iCE colours exactly where the record says so; the screens are one 80x25 screen each.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ansiscreen.h"

namespace {

namespace fs = std::filesystem;

const fs::path kArtDir = fs::path(SOURCE_DIR) / "data" / "artview";
const fs::path kSamples = kArtDir / "samples";

constexpr size_t kRecord = 128;
constexpr int kCharacter = 1, kBinaryText = 5;
constexpr int kAnsi = 1, kAnsimation = 2, kPcBoard = 4, kAvatar = 5;
constexpr int kOneBlockLines = 409;  // the most lines of 80 cells in a 64 KiB block

std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

uint32_t le(const std::string& b, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = v << 8 | static_cast<uint8_t>(b[at + i]);
    return v;
}

struct Record {
    std::string title, group, date;
    int32_t file_size;
    int data_type, file_type, tinfo1, tinfo2, tinfo3, tinfo4, comments, flags;
    bool font_zero;
};

bool has_record(const std::string& file) {
    return file.size() >= kRecord && file.compare(file.size() - kRecord, 5, "SAUCE") == 0;
}

Record record_of(const std::string& file) {
    std::string r = file.substr(file.size() - kRecord);
    auto text = [&](size_t at, size_t n) {
        std::string s = r.substr(at, n);
        return s.substr(0, s.find('\0'));
    };
    Record rec;
    rec.title = text(7, 35);
    rec.group = text(62, 20);
    rec.date = r.substr(82, 8);
    rec.file_size = static_cast<int32_t>(le(r, 90, 4));
    rec.data_type = static_cast<uint8_t>(r[94]);
    rec.file_type = static_cast<uint8_t>(r[95]);
    rec.tinfo1 = le(r, 96, 2);
    rec.tinfo2 = le(r, 98, 2);
    rec.tinfo3 = le(r, 100, 2);
    rec.tinfo4 = le(r, 102, 2);
    rec.comments = static_cast<uint8_t>(r[104]);
    rec.flags = static_cast<uint8_t>(r[105]);
    rec.font_zero = r.substr(106).find_first_not_of('\0') == std::string::npos;
    return rec;
}

// The art a reader in text mode sees: up to the first 0x1A.
std::string art_of(const std::string& file) {
    return file.substr(0, file.find('\x1a'));
}

// Rows that ANSI art without cursor moves fills at 80 columns: LF and the 80th character
// of a row each end a row; a row counts once something is drawn on it.
int rows_drawn(const std::string& art) {
    int x = 0, rows = 0;
    for (size_t i = 0; i < art.size(); ++i) {
        char c = art[i];
        if (c == '\x1b' && i + 1 < art.size() && art[i + 1] == '[') {
            i += 2;
            while (i < art.size() && !std::isalpha(static_cast<unsigned char>(art[i]))) ++i;
        } else if (c == '\n') {
            ++rows, x = 0;
        } else if (c != '\r' && ++x == 80) {
            ++rows, x = 0;
        }
    }
    return rows + (x ? 1 : 0);
}

// PCBoard art without its @X colour codes, which draw nothing.
std::string without_pcboard_codes(const std::string& art) {
    std::string text;
    for (size_t i = 0; i < art.size(); ++i) {
        if (art.compare(i, 2, "@X") == 0 && i + 3 < art.size() && std::isxdigit(art[i + 2]) &&
            std::isxdigit(art[i + 3]))
            i += 3;
        else
            text += art[i];
    }
    return text;
}

struct Sequences {
    int cursor_moves = 0;      // ESC [ ... H or f
    bool bright_back = false;  // SGR 5: bit 7, a bright background in iCE colours
};

Sequences scan(const std::string& art) {
    Sequences seen;
    for (size_t i = 0; i + 1 < art.size(); ++i) {
        if (art[i] != '\x1b' || art[i + 1] != '[') continue;
        size_t end = i + 2;
        while (end < art.size() && !std::isalpha(static_cast<unsigned char>(art[end]))) ++end;
        if (end == art.size()) break;
        std::string params = art.substr(i + 2, end - i - 2);
        if (art[end] == 'H' || art[end] == 'f') ++seen.cursor_moves;
        if (art[end] == 'm') {
            std::stringstream list(params);
            for (std::string p; std::getline(list, p, ';');)
                if (p == "5") seen.bright_back = true;
        }
        i = end;
    }
    return seen;
}

// Where art drawn on an 80x25 screen goes: whether the output ever passes the bottom row
// (a line feed on row 25 or a character in its last cell, which scrolls a screen) and
// whether a cursor move leaves the screen.
struct Reach {
    bool passes_bottom = false;
    bool moves_off = false;
};

Reach reach_of(const std::string& art) {
    Reach r;
    int x = 0, y = 0, saved_x = 0, saved_y = 0;
    auto move_to = [&](int nx, int ny) {
        if (nx < 0 || nx >= 80 || ny < 0 || ny >= 25)
            r.moves_off = true;
        else
            x = nx, y = ny;
    };
    for (size_t i = 0; i < art.size(); ++i) {
        char c = art[i];
        if (c == '\x1b' && i + 1 < art.size() && art[i + 1] == '[') {
            std::vector<int> p;
            size_t j = i + 2;
            for (int value = -1;; ++j) {
                char d = j < art.size() ? art[j] : 'x';
                if (std::isdigit(static_cast<unsigned char>(d))) {
                    value = std::max(value, 0) * 10 + (d - '0');
                } else {
                    if (value >= 0) p.push_back(value);
                    value = -1;
                    if (d != ';') break;
                }
            }
            if (j >= art.size()) break;
            const int n = p.empty() ? 1 : p[0];
            switch (art[j]) {
                case 'H':
                case 'f':
                    if (p.empty())
                        move_to(0, 0);
                    else if (p.size() == 2)
                        move_to(p[1] - 1, p[0] - 1);
                    break;
                case 'A':
                    move_to(x, y - n);
                    break;
                case 'B':
                    move_to(x, y + n);
                    break;
                case 'C':
                    move_to(x + n, y);
                    break;
                case 'D':
                    move_to(x - n, y);
                    break;
                case 's':
                    saved_x = x, saved_y = y;
                    break;
                case 'u':
                    x = saved_x, y = saved_y;
                    break;
                default:
                    break;
            }
            i = j;
        } else if (c == '\n') {
            if (y == 24) r.passes_bottom = true;
            y = std::min(y + 1, 24), x = 0;
        } else if (c == '\r') {
            x = 0;
        } else {
            if (y == 24 && x == 79) r.passes_bottom = true;
            if (++x == 80) x = 0, y = std::min(y + 1, 24);
        }
    }
    return r;
}

bool is_dos_name(const std::string& name) {
    size_t dot = name.find('.');
    std::string base = name.substr(0, dot);
    std::string ext = dot == std::string::npos ? "" : name.substr(dot + 1);
    auto upper = [](const std::string& s) {
        return std::all_of(s.begin(), s.end(), [](unsigned char c) {
            return std::isupper(c) || std::isdigit(c) || c == '_' || c == '-';
        });
    };
    return !base.empty() && base.size() <= 8 && ext.size() <= 3 && upper(base) && upper(ext);
}

struct Sample {
    const char* name;
    bool record;  // false: the file must have none
    int data_type, file_type;
    bool ice;
    int columns, rows;  // as the record gives them (ANSI: TInfo1 and TInfo2)
};

const Sample kSamplesTable[] = {
    {"KOLTLOGO.ANS", true, kCharacter, kAnsi, false, 80, 25},
    {"SUNSET.ANS", true, kCharacter, kAnsi, true, 80, 25},
    {"ABYSS.ANS", true, kCharacter, kAnsi, false, 80, 460},
    {"SKYLINE.BIN", true, kBinaryText, 80, false, 160, 25},
    {"TILES.BIN", true, kBinaryText, 40, true, 80, 25},
    {"PULSE.ANS", true, kCharacter, kAnsimation, false, 80, 25},
    {"BULLETIN.ANS", true, kCharacter, kPcBoard, false, 80, 22},
    {"UNTAGGED.ANS", false, 0, 0, false, 0, 0},
};

void PrintTo(const Sample& s, std::ostream* os) {
    *os << s.name;
}

class SampleFile : public testing::TestWithParam<Sample> {};

TEST_P(SampleFile, HoldsToItsRecord) {
    const Sample& s = GetParam();
    EXPECT_TRUE(is_dos_name(s.name));
    std::string file = read_file(kSamples / s.name);
    ASSERT_FALSE(file.empty()) << s.name;

    if (!s.record) {
        EXPECT_FALSE(has_record(file));
        EXPECT_EQ(file.find('\x1a'), std::string::npos) << "an end-of-file byte without a record";
        return;
    }
    ASSERT_TRUE(has_record(file));
    EXPECT_EQ(file.compare(file.size() - kRecord, 7, "SAUCE00"), 0);
    Record r = record_of(file);
    ASSERT_EQ(r.file_size, static_cast<int32_t>(file.size() - kRecord - 1));
    EXPECT_EQ(file[r.file_size], '\x1a');
    EXPECT_EQ(art_of(file).size(), static_cast<size_t>(r.file_size)) << "a 0x1A inside the art";
    EXPECT_FALSE(r.title.empty());
    EXPECT_EQ(r.group, "KOLT");
    EXPECT_EQ(std::count_if(r.date.begin(), r.date.end(), ::isdigit), 8);
    EXPECT_EQ(r.data_type, s.data_type);
    EXPECT_EQ(r.file_type, s.file_type);
    EXPECT_EQ(r.comments, 0) << "no comment lines in front of the record";
    EXPECT_EQ(r.flags, s.ice ? 1 : 0) << "TFlags at 105";
    EXPECT_EQ(r.tinfo3, 0);
    EXPECT_EQ(r.tinfo4, 0);
    EXPECT_TRUE(r.font_zero);

    std::string art = file.substr(0, r.file_size);
    if (s.data_type == kBinaryText) {
        EXPECT_EQ(r.file_type * 2, s.columns);
        EXPECT_EQ(r.tinfo1, 0);
        EXPECT_EQ(r.tinfo2, 0);
        const int row_bytes = s.columns * 2;
        ASSERT_EQ(r.file_size % row_bytes, 0) << "a part row";
        EXPECT_EQ(r.file_size / row_bytes, s.rows);
        bool bit7 = false;
        for (size_t i = 1; i < art.size(); i += 2)
            bit7 |= (static_cast<uint8_t>(art[i]) & 0x80) != 0;
        EXPECT_EQ(bit7, s.ice) << "bright backgrounds and the iCE flag disagree";
        return;
    }
    EXPECT_EQ(r.tinfo1, s.columns);
    EXPECT_EQ(r.tinfo2, s.rows);
    if (s.file_type == kPcBoard) {
        // Its colours are the board's @X codes, not sequences.
        EXPECT_EQ(art.find('\x1b'), std::string::npos);
        EXPECT_NE(art.find("@X"), std::string::npos);
        art = without_pcboard_codes(art);
    }
    Sequences seen = scan(art);
    EXPECT_EQ(seen.bright_back, s.ice) << "bright backgrounds and the iCE flag disagree";
    if (s.file_type == kAnsimation) {
        // Played straight to the screen: nothing may pass the bottom row, or the screen
        // scrolls under the picture.
        Reach reach = reach_of(art);
        EXPECT_FALSE(reach.passes_bottom);
        EXPECT_FALSE(reach.moves_off);
    }
    if (s.file_type == kAnsimation) {
        EXPECT_GE(seen.cursor_moves, 1000) << "frames are drawn with cursor moves";
    } else {
        // Drawn row by row: the record's line count is the rows the art fills.
        EXPECT_EQ(seen.cursor_moves, 0);
        EXPECT_EQ(rows_drawn(art), s.rows);
    }
}

INSTANTIATE_TEST_SUITE_P(Samples, SampleFile, testing::ValuesIn(kSamplesTable),
                         [](const testing::TestParamInfo<Sample>& info) {
                             std::string n = info.param.name;
                             n[n.find('.')] = '_';
                             return n;
                         });

// The folder holds what the table lists, and between them the pieces show every way the
// browser shows a file.
TEST(SampleFolder, ListsEveryPieceAndEveryKind) {
    std::set<std::string> listed, found;
    for (const Sample& s : kSamplesTable) listed.insert(s.name);
    for (const auto& entry : fs::directory_iterator(kSamples)) {
        std::string ext = entry.path().extension().string();
        for (char& c : ext) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (ext == ".ANS" || ext == ".BIN") found.insert(entry.path().filename().string());
    }
    EXPECT_EQ(found, listed);
    EXPECT_GE(listed.size(), 8u);

    auto any = [](auto pred) {
        return std::any_of(std::begin(kSamplesTable), std::end(kSamplesTable), pred);
    };
    auto ansi = [](const Sample& s) {
        return s.record && s.data_type == kCharacter && s.file_type == kAnsi;
    };
    EXPECT_TRUE(any([&](const Sample& s) { return ansi(s) && s.ice; }));
    EXPECT_TRUE(any([&](const Sample& s) { return ansi(s) && !s.ice; }));
    EXPECT_TRUE(any([&](const Sample& s) { return ansi(s) && s.rows > kOneBlockLines; }));
    EXPECT_TRUE(
        any([](const Sample& s) { return s.data_type == kBinaryText && s.columns == 160; }));
    EXPECT_TRUE(any(
        [](const Sample& s) { return s.data_type == kCharacter && s.file_type == kAnsimation; }));
    EXPECT_TRUE(any([](const Sample& s) {
        return s.data_type == kCharacter && (s.file_type == kPcBoard || s.file_type == kAvatar);
    }));
    EXPECT_TRUE(any([](const Sample& s) { return !s.record; }));
}

// A screen is stored as one 80x25 image: nothing in its source may pass the bottom row
// or leave the screen (it would be lost), and it carries no record.
class Screen : public testing::TestWithParam<const char*> {};

TEST_P(Screen, IsExactlyOneScreen) {
    std::string art = read_file(kArtDir / GetParam());
    ASSERT_FALSE(art.empty());
    EXPECT_EQ(art.find('\x1a'), std::string::npos);
    EXPECT_FALSE(has_record(art));
    Reach reach = reach_of(art);
    EXPECT_FALSE(reach.passes_bottom) << "the art runs past row 25";
    EXPECT_FALSE(reach.moves_off);
    ansiscreen::Image image = ansiscreen::render(art);
    int drawn = 0;
    for (int i = 0; i < ansiscreen::kImageBytes; i += 2) drawn += image[i] != ' ';
    EXPECT_GT(drawn, 400) << "next to nothing on the screen";
}

INSTANTIATE_TEST_SUITE_P(Artview, Screen, testing::Values("start.ans", "exit.ans"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             std::string n = info.param;
                             return n.substr(0, n.find('.'));
                         });

// The program leaves the exit screen with the cursor on row 24: the prompt comes there, so
// rows 20 to 25 hold no art.
TEST(ExitScreen, LeavesTheLastSixRowsBlank) {
    ansiscreen::Image image = ansiscreen::render(read_file(kArtDir / "exit.ans"));
    for (int cell = 19 * 80; cell < 25 * 80; ++cell) {
        EXPECT_EQ(image[cell * 2], ' ') << "row " << cell / 80 + 1 << ", column " << cell % 80 + 1;
        EXPECT_EQ(image[cell * 2 + 1] & 0x70, 0);
    }
}

}  // namespace
