#include "ripview/reader.h"

#include "platform/dos.h"
#include "platform/video.h"
#include "ripview/commands.h"
#include "ripview/ioerror.h"

namespace ripview {

std::string CommandBuffer;
uint16_t ColumnCount = 0;
bool InRipLine = false;
bool EscapePending = false;
TextFile PictureFile;

namespace {

constexpr uint8_t kRipLineMark = '!';
constexpr uint8_t kCommandMark = '|';
constexpr uint8_t kEscape = '\\';
constexpr uint8_t kTextColour = 15;

void Append(uint8_t c) {
    if (CommandBuffer.size() < kMaxString) CommandBuffer.push_back(static_cast<char>(c));
}

// A character of a RIP line after its "!".
void RipLineChar(uint8_t ch, CommandSink command) {
    if (ch == kCommandMark) {
        if (EscapePending) {
            Append(ch);
            EscapePending = false;
        } else {
            if (!CommandBuffer.empty()) command(std::string(CommandBuffer));
            CommandBuffer.clear();
        }
    } else if (ch == kEscape) {
        if (EscapePending) {
            Append(ch);
            EscapePending = false;
        } else {
            EscapePending = true;
        }
    } else {
        Append(ch);
    }
}

void TeletypeChar(uint8_t c) {
    const char text = static_cast<char>(c);
    BiosWrite(std::string_view(&text, 1), kTextColour);
}

}  // namespace

void ResetReader() {
    CommandBuffer.clear();
    ColumnCount = 0;
    InRipLine = false;
    EscapePending = false;
}

void ReadRipScript(TextFile& f, CommandSink command, TextSink text) {
    do {
        uint8_t ch = TextReadChar(f);
        if (ch == kCR || ch == kLF) {
            // A line ends with CR LF, LF alone or CR alone, and each acts as CR LF: files
            // that passed through other systems keep the first character of every line.
            if (ch == kCR && TextNextIs(f, kLF)) TextReadChar(f);
            if (EscapePending) {
                // A "\" at the line end: the command goes on on the next line.
                EscapePending = false;
            } else {
                ColumnCount = 0;
                if (InRipLine) {
                    InRipLine = false;
                } else {
                    text(kLF);
                }
            }
        } else {
            uint16_t old_count = ColumnCount++;
            if (old_count == 0 && ch == kRipLineMark) {
                InRipLine = true;
            } else if (InRipLine) {
                RipLineChar(ch, command);
            } else {
                text(ch);
            }
        }
    } while (!TextEof(f));
    int error = TextClose(f);
    if (error != pc::kDosOk) IoErrorExit(error);
    if (!CommandBuffer.empty()) command(std::string(CommandBuffer));
}

void PlayRipFile() {
    ReadRipScript(PictureFile, ExecuteCommand, TeletypeChar);
}

void BiosWrite(std::string_view text, uint8_t colour) {
    for (char c : text) pc::teletype(static_cast<uint8_t>(c), colour);
}

}  // namespace ripview
