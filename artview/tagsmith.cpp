#include "artview/tagsmith.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "artview/ansi_render.h"
#include "artview/art_formats.h"
#include "artview/colours.h"
#include "artview/keys.h"
#include "artview/linecount.h"
#include "artview/sauce.h"
#include "artview/tagsmith_menus.h"
#include "artview/window.h"
#include "platform/console.h"
#include "platform/dos.h"

namespace artview {

namespace {

constexpr int kFormLeft = 11;
constexpr int kFormTop = 6;
constexpr int kFormWidth = 60;
constexpr int kFormHeight = 15;
constexpr int kFormAttr = Colours(pc::kYellow, pc::kBlue);
constexpr const char* kFormTitle = " TagSmith! v.1.0\xE1 ";
constexpr uint8_t kAskAttr = Colours(pc::kWhite, pc::kBlue);

constexpr uint8_t kGreyKeyPrefix = 0xE0;
constexpr int kTitleLength = 35;
constexpr int kNameLength = 20;
constexpr int kAnswerSize = 81;
constexpr int kDefaultColumns = 80;
constexpr int kRipWidth = 640, kRipHeight = 350, kRipColours = 16;
constexpr int kDefaultBinaryWidth = 80;
constexpr int kWidestBinaryText = 2 * 255;  // FileType holds half the width in a byte

constexpr int kNoDefault = -1;

// Esc at a question leaves the form: from then on every question answers at once with
// nothing, and nothing is written.
bool left = false;

// A grey key of the enhanced keyboard comes with 0xE0 in the character byte: no character.
bool Extended(KEY_T key) {
    return (key & 0xFF) == kGreyKeyPrefix && (key >> 8) != 0;
}

uint8_t Upper(uint8_t c) {
    return c >= 'a' && c <= 'z' ? static_cast<uint8_t>(c - 'a' + 'A') : c;
}

// A line of at most `length` characters, echoed in the form's colours; Backspace erases,
// Enter ends, Esc leaves the form. Returns the count.
int Ask(char* answer, int length) {
    int count = 0;
    while (!left) {
        const KEY_T key = GetKey();
        const uint8_t c = static_cast<uint8_t>(key & 0xFF);
        if (key == pc::kKeyEsc) {
            left = true;
            count = 0;
        }
        if (left || c == pc::kCharEnter) break;
        if (c == pc::kCharBackspace) {
            if (count > 0) {
                --count;
                pc::put_text("\b \b");
            }
        } else if (c >= ' ' && !Extended(key) && count < length) {
            answer[count++] = static_cast<char>(c);
            pc::put_char(c);
        }
    }
    answer[count] = '\0';
    return count;
}

// The leading decimal number of an answer (blanks and a sign allowed), 0 without digits.
long Number(const char* answer) {
    return std::strtol(answer, nullptr, 10);
}

// Writes `prompt`, clears the rest of the line and asks until something is typed; the
// answer is taken into the field's width and asked again above `limit`.
template <typename Field>
Field AskNumber(const char* prompt, int length, long limit) {
    char answer[kAnswerSize];
    while (!left) {
        pc::print("%s", prompt);
        pc::clear_to_line_end();
        if (Ask(answer, length) == 0) continue;
        const Field value = static_cast<Field>(Number(answer));
        if (value <= limit) return value;
    }
    return 0;
}

// A type of one digit, asked as AskNumber asks; with the default the file's name gives
// (kNoDefault: none), nothing typed writes it over the prompt and takes it.
uint8_t AskType(const char* label, long limit, int fallback) {
    char answer[kAnswerSize];
    while (!left) {
        if (fallback == kNoDefault)
            pc::print("\r%s: ", label);
        else
            pc::print("\r%s [%d]: ", label, fallback);
        pc::clear_to_line_end();
        if (Ask(answer, 1) == 0) {
            if (left || fallback == kNoDefault) continue;
            pc::print("\r%s [%d]: %d", label, fallback, fallback);
            return static_cast<uint8_t>(fallback);
        }
        const uint8_t value = static_cast<uint8_t>(Number(answer));
        if (value <= limit) return value;
    }
    return 0;
}

// A size with a default: nothing typed writes the default over the prompt and takes it.
uint16_t AskSize(const char* label, int length, unsigned fallback) {
    char answer[kAnswerSize];
    if (left) return 0;
    pc::print("\r\n%s [%u]: ", label, fallback);
    if (Ask(answer, length) > 0) return static_cast<uint16_t>(Number(answer));
    if (left) return 0;
    pc::print("\r%s [%u]: %u", label, fallback, fallback);
    return static_cast<uint16_t>(fallback);
}

void AskText(const char* prompt, char* field, int length) {
    char answer[kAnswerSize];
    if (left) return;
    pc::print("%s", prompt);
    const int count = Ask(answer, length);
    std::memset(field, 0, static_cast<size_t>(length));
    std::memcpy(field, answer, static_cast<size_t>(count));
}

void WaitAnyKey() {
    if (left) return;
    pc::print("Press any key...\r");
    left = GetKey() == pc::kKeyEsc;
    pc::clear_to_line_end();
}

// The iCE question: Y, N, Enter or an extended key answers; nothing is echoed but the
// answer.
void AskIce(SAUCEREC& sauce) {
    if (left) return;
    pc::print("\r\nUse iCEColors (Y/N) [N]? ");
    for (;;) {
        const KEY_T key = GetKey();
        if (key == pc::kKeyEsc) {
            left = true;
            return;
        }
        const uint8_t c = Upper(static_cast<uint8_t>(key & 0xFF));
        if (c == 'Y') {
            pc::print("Y");
            sauce.TFlags |= kIceColours;
            break;
        }
        if (c == 'N' || c == pc::kCharEnter || c == pc::kCharExtended) {
            pc::print("N");
            break;
        }
    }
    pc::print("\r\n");
}

// The number of lines the art of a character file reaches at the width typed in: as its
// format's loader draws it, or the interpreter for ANSI art. *cut_short: the art went on
// past the most a picture holds, so the count is a lower bound.
int LinesOf(const char* filename, const SAUCEREC& sauce, bool* cut_short) {
    const ARTFORMAT_T* format = ART_Format(ART_KindOfRecord(sauce));
    if (!format || !format->load) return ANSI_LineCount(filename, ANSI_Columns(sauce), cut_short);
    SAUCEINFO_T info;
    ReadSAUCE(filename, &info);
    info.rec = sauce;
    info.rec.TInfo2 = 0;
    SAUCE_Settings(&info);
    ARTPICTURE_T picture;
    *cut_short = ART_Load(filename, info, format->kind, &picture) == kLoadTooLarge;
    return picture.drawn > 0 ? picture.drawn : 1;
}

void Character(const char* filename, SAUCEREC& sauce, int fallback) {
    WriteMenu(kCharacterMenu);
    sauce.FileType = AskType("File Type (0-8)", kCharacterTypes - 1, fallback);
    pc::print("\n");
    if (sauce.FileType == kFileRip) {
        sauce.TInfo1 = AskSize("Screen width", 3, kRipWidth);
        sauce.TInfo2 = AskSize("Screen height", 3, kRipHeight);
        sauce.TInfo3 = AskSize("Number of colors", 3, kRipColours);
        return;
    }
    sauce.TInfo1 = AskSize("Screen width", 3, kDefaultColumns);
    if (left) return;
    bool cut_short = false;
    const int lines = LinesOf(filename, sauce, &cut_short);
    sauce.TInfo2 = AskSize(cut_short ? "Number of lines (at least)" : "Number of lines", 3,
                           static_cast<unsigned>(lines < kMostLines ? lines : kMostLines));
    // Blinking or bright backgrounds are a question for the types drawn in attributes.
    if (sauce.FileType == kFileAnsi || sauce.FileType == kFileAnsimation ||
        sauce.FileType == kFilePcBoard || sauce.FileType == kFileAvatar)
        AskIce(sauce);
}

void Graphics(SAUCEREC& sauce) {
    WriteMenuStart(kGraphicsMenuFirst);
    WaitAnyKey();
    WriteMenuLines(kGraphicsMenuSecond);
    sauce.FileType = AskNumber<uint8_t>("\rFile Type (0-13): ", 2, kGraphicsTypes - 1);
    pc::print("\r\n\n");
    sauce.TInfo1 = AskNumber<uint16_t>("\rWidth of image: ", 4, UINT16_MAX);
    pc::print("\r\n");
    sauce.TInfo2 = AskNumber<uint16_t>("\rHeight of image: ", 4, UINT16_MAX);
    pc::print("\r\n");
    sauce.TInfo3 = AskNumber<uint16_t>("\rBits per pixel: ", 2, UINT16_MAX);
}

void Vector(SAUCEREC& sauce) {
    WriteMenu(kVectorMenu);
    sauce.FileType = AskNumber<uint8_t>("\rFile Type (0-3): ", 1, kVectorTypes - 1);
}

void Sound(SAUCEREC& sauce) {
    WriteMenuStart(kSoundMenuFirst);
    WaitAnyKey();
    WriteMenuLines(kSoundMenuSecond);
    sauce.FileType = AskNumber<uint8_t>("\rFile Type (0-21): ", 2, kSoundTypes - 1);
    pc::print("\r\n\n");
    if (sauce.FileType >= kFirstSampleType && sauce.FileType <= kLastSampleType)
        sauce.TInfo1 = AskNumber<uint16_t>("\rSampling Rate: ", 3, UINT16_MAX);
}

void BinaryText(SAUCEREC& sauce) {
    char answer[kAnswerSize];
    pc::print("\r\n\nWidth of image [%u]: ", kDefaultBinaryWidth);
    // The width must fit FileType, which holds half of it: a wider one is asked again.
    long width = kDefaultBinaryWidth;
    while (!left) {
        if (Ask(answer, 3) == 0) {
            if (!left)
                pc::print("\rWidth of image [%u]: %u", kDefaultBinaryWidth, kDefaultBinaryWidth);
            width = kDefaultBinaryWidth;
            break;
        }
        width = Number(answer);
        if (width >= 0 && width <= kWidestBinaryText) break;
        pc::print("\rWidth of image [%u]: ", kDefaultBinaryWidth);
        pc::clear_to_line_end();
    }
    sauce.FileType = static_cast<uint8_t>(width / 2);
    AskIce(sauce);
}

// The character file type the name's format has: ANSI for ANSI art, which stands for every
// type the table gives no format of its own.
int NamedFileType(const ARTFORMAT_T* named) {
    if (!named || named->dataType != kDataCharacter) return kNoDefault;
    return named->fileType == kAnyFileType ? kFileAnsi : named->fileType;
}

// The whole form, up to where Esc leaves it.
void Form(const char* filename, SAUCEREC& sauce) {
    AskText("Title: ", sauce.Title, kTitleLength);
    AskText("\r\nAuthor: ", sauce.Author, kNameLength);
    AskText("\r\nGroup: ", sauce.Group, kNameLength);
    const pc::DosDate today = pc::dos_date();
    char date[sizeof sauce.Date + 1];
    std::snprintf(date, sizeof date, "%04u%02u%02u", static_cast<unsigned>(today.year) % 10000,
                  static_cast<unsigned>(today.month) % 100, static_cast<unsigned>(today.day) % 100);
    std::memcpy(sauce.Date, date, sizeof sauce.Date);
    // The types the file's name says are offered as the defaults.
    const ARTFORMAT_T* named = ART_Format(ART_KindOfName(filename));
    WriteMenu(kDataTypeMenu);
    sauce.DataType =
        AskType("Data Type (0-6)", kDataTypes - 1, named ? named->dataType : kNoDefault);
    if (left) return;
    switch (sauce.DataType) {
        case kDataCharacter:
            Character(filename, sauce, NamedFileType(named));
            break;
        case kDataGraphics:
            Graphics(sauce);
            break;
        case kDataVector:
            Vector(sauce);
            break;
        case kDataSound:
            Sound(sauce);
            break;
        case kDataBinaryText:
            BinaryText(sauce);
            break;
        default:
            break;
    }
}

// The mark and the record at the end of the file, in one append: a write that fails is
// taken back by the platform, so the file is as long as before.
void AppendRecord(const char* filename, SAUCEREC& sauce) {
    int file = -1;
    if (pc::dos_open(filename, pc::OpenMode::Append, &file) != pc::kDosOk) return;
    uint32_t length = 0;
    pc::dos_seek(file, 0, pc::SeekFrom::End, &length);
    sauce.FileSize = static_cast<int32_t>(length);
    uint8_t tail[1 + kSauceBytes];
    tail[0] = kEndOfFileMark;
    std::memcpy(tail + 1, &sauce, kSauceBytes);
    unsigned done = 0;
    pc::dos_write(file, tail, sizeof tail, &done);
    pc::dos_close(file);
}

}  // namespace

int TagSmith(const char* filename) {
    int file = -1;
    if (pc::dos_open(filename, pc::OpenMode::Update, &file) != pc::kDosOk) return kTagNotOpened;
    pc::normal_cursor();
    WINDOW_T* w = DisplayWindow(kFormLeft, kFormTop, kFormWidth, kFormHeight, kFormAttr,
                                kDoubleFrame, kFormTitle, kFormAttr);
    int outcome = kTagLeft;
    if (w) {
        SetScreenLimits(w);
        pc::set_text_attr(kAskAttr);
        SAUCEREC sauce{};
        std::memcpy(sauce.ID, "SAUCE", sizeof sauce.ID);
        std::memcpy(sauce.Version, "00", sizeof sauce.Version);
        left = false;
        Form(filename, sauce);
        outcome = left ? kTagLeft : kTagWritten;
        pc::dos_close(file);
        if (outcome == kTagWritten) AppendRecord(filename, sauce);
        ClearWindow(w);
    } else {
        pc::dos_close(file);
    }
    pc::hide_cursor();
    return outcome;
}

}  // namespace artview
