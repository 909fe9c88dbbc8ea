/*
 * Turns an answer sheet into the application text and puts it on disk. ApplicationText builds the
 * text in memory, passing one string through the heading, personal, miscellaneous and category
 * blocks, and their order is the order in the file. WriteApplicationFile sends the global
 * AnswerSheet through that routine, then creates, writes and commits the file. A failing step goes
 * to DiskError, which ends the program, so the caller gets control back only after a successful
 * commit.
 */
#include "appform/application_writer.h"

#include <algorithm>

#include "appform/colours.h"
#include "appform/keys.h"
#include "platform/console.h"
#include "platform/dos.h"
#include "platform/speaker.h"

namespace appform {
namespace {

constexpr char kDoubleVertical = '\xBA';
constexpr char kDoubleTopRight = '\xBB';
constexpr char kDoubleBottomRight = '\xBC';
constexpr char kSingleHorizontal = '\xC4';
constexpr char kDoubleBottomLeft = '\xC8';
constexpr char kDoubleTopLeft = '\xC9';
constexpr char kDoubleHorizontal = '\xCD';
constexpr char kLowerHalf = '\xDC';
constexpr char kUpperHalf = '\xDF';
constexpr char kSmallSquare = '\xFE';

constexpr int kTitleIndent = 24;
// The visible cells between the frame's verticals. The name line in Heading has to fill exactly
// this many once its colour codes are left out, as it does now, or the right border moves out of
// line.
constexpr int kTitleInside = 22;
// Four cells a repeat give a ribbon of 72. The frame takes columns 25 to 48, so it stands centred
// above it.
constexpr int kRibbonRepeats = 18;

constexpr unsigned kErrorHz = 1000;
constexpr unsigned kErrorMs = 10;
constexpr int kErrorColumn = 19;
constexpr int kErrorRow = 15;
constexpr const char* kDiskErrorText = "Disk error..! Could not create application file";

std::string Repeat(char c, int count) {
    return std::string(static_cast<size_t>(count), c);
}

void Line(std::string& out, const std::string& text) {
    out += text + "\r\n";
}

// A line holding a lone CR: the blank line that closes a block.
void BlankLine(std::string& out) {
    // Line adds its own CR LF, so the bytes written are CR CR LF.
    Line(out, "\r");
}

// The rule copies the byte length of the title, so a title must not contain colour codes: "Misc
// Informations" gets 17 dashes.
void TitleAndRule(std::string& out, const std::string& colour, const std::string& title) {
    Line(out, colour + title);
    Line(out, "|02" + Repeat(kSingleHorizontal, static_cast<int>(title.size())));
}

void Answer(std::string& out, const std::string& label, const std::string& value) {
    Line(out, "|04" + label + "|08:|12 " + value);
}

// A telephone number as its three groups inside the colour-coded (ddd)ddd-dddd mask.
void Phone(std::string& out, const std::string& label, const std::string& number) {
    // The digits 0123456789 come out as (012)345-6789. substr throws when its start lies past the
    // end, so the starts are held to the string's size and a short number just leaves the later
    // groups empty.
    Line(out, "|04" + label + "|08: (|12" + number.substr(0, 3) + "|08)|12" +
                  number.substr(std::min<size_t>(3, number.size()), 3) + "|08-|12" +
                  number.substr(std::min<size_t>(6, number.size())));
}

void Heading(std::string& out) {
    const std::string indent = Repeat(' ', kTitleIndent);
    Line(out, "|01" + indent + kDoubleTopLeft + Repeat(kDoubleHorizontal, kTitleInside) +
                  kDoubleTopRight + "  ");
    Line(out, indent + kDoubleVertical + "|03 KO|11L|03T APP|11i|03CAT|11io|03N F|11o|03RM |01" +
                  kDoubleVertical);
    Line(out,
         indent + kDoubleBottomLeft + Repeat(kDoubleHorizontal, kTitleInside) + kDoubleBottomRight);
    std::string ribbon = "|11";
    for (int i = 0; i < kRibbonRepeats; ++i) {
        ribbon += kSmallSquare;
        ribbon += kUpperHalf;
        ribbon += kSmallSquare;
        ribbon += kLowerHalf;
    }
    Line(out, ribbon);
}

void PersonalBlock(std::string& out, const AnswerSheetRecord& s) {
    TitleAndRule(out, "|10", "Personnal Informations");
    Answer(out, "Name    ", s.Name);
    Answer(out, "Handle  ", s.Handle);
    Answer(out, "Age     ", s.Age);
    Answer(out, "Adresse ", s.Address1);
    // Nine spaces stand for the eight-character label and its colon, so the second address line
    // starts under the first.
    Line(out, "|04" + Repeat(' ', 9) + "|12 " + s.Address2);
    Answer(out, "Postal  ", s.PostalCode);
    Phone(out, "Voice # ", s.VoicePhone);
    Phone(out, "Data #  ", s.DataPhone);
    BlankLine(out);
}

void MiscBlock(std::string& out, const AnswerSheetRecord& s) {
    TitleAndRule(out, "|10", "Misc Informations");
    Answer(out, "Sysop?          ", s.Sysop);
    // The form lets these three stay empty, and an empty one gets no line.
    if (!s.BbsName.empty()) Answer(out, "BBS name        ", s.BbsName);
    if (!s.BbsNumber.empty()) Phone(out, "BBS Number      ", s.BbsNumber);
    if (!s.OtherGroups.empty()) Answer(out, "Previous groups ", s.OtherGroups);
    BlankLine(out);
}

// The words compared are the ones RunSection stores from SectionTable, not the menu's: its
// PROGRAMMER item arrives here as "CODER". An empty category matches nothing and adds no block.
void CategoryBlock(std::string& out, const AnswerSheetRecord& s) {
    if (s.Category == "ARTIST") {
        TitleAndRule(out, "|10", "Artist Informations");
        Answer(out, "Draws           ", s.Draws);
        Answer(out, "Drawing Editors ", s.DrawingEditors);
        Answer(out, "Drawing style   ", s.DrawingStyle);
        Answer(out, "Experience      ", s.ArtistExperience + " |08years");
    } else if (s.Category == "CODER") {
        TitleAndRule(out, "|10", "Coder Informations");
        Answer(out, "Code Utilities? ", s.CodesUtilities);
        Answer(out, "Code Demos?     ", s.CodesDemos);
        Answer(out, "Codes with      ", s.CodeLanguages);
        Answer(out, "Experience      ", s.CoderExperience + " |08years");
    } else if (s.Category == "COURRIER") {
        TitleAndRule(out, "|11", "Courrier Informations");
        Answer(out, "LD's/month ", s.LongDistancePerMonth);
        Answer(out, "Calls in   ", s.CallsIn);
        Answer(out, "Modem      ", s.Modem);
        Answer(out, "Experience ", s.CourierExperience + " |08years");
    }
}

[[noreturn]] void DiskError() {
    pc::tone_on(kErrorHz);
    pc::delay(kErrorMs);
    pc::tone_off();
    pc::set_text_colour(pc::kRed | pc::kBlink);
    pc::set_text_background(pc::kBlack);
    pc::move_cursor(kErrorColumn, kErrorRow);
    pc::put_text(kDiskErrorText);
    DiscardKey();
    // The same text in black on black wipes the message off the screen before the program ends.
    pc::set_text_colour(pc::kBlack);
    pc::set_text_background(pc::kBlack);
    pc::move_cursor(kErrorColumn, kErrorRow);
    pc::put_text(kDiskErrorText);
    // The new text is never committed: ending the program drops it, and an earlier file
    // stays as it was.
    pc::dos_exit(1);
}

}  // namespace

std::string ApplicationText(const AnswerSheetRecord& sheet) {
    std::string out;
    Heading(out);
    PersonalBlock(out, sheet);
    MiscBlock(out, sheet);
    CategoryBlock(out, sheet);
    return out;
}

void WriteApplicationFile() {
    const std::string text = ApplicationText(AnswerSheet);
    int handle = -1;
    if (pc::dos_create_replacing(kApplicationFileName, &handle) != pc::kDosOk) DiskError();
    unsigned done = 0;
    // A write can succeed and still store fewer bytes than asked, so the count is compared as well
    // as the result code.
    if (pc::dos_write(handle, text.data(), static_cast<unsigned>(text.size()), &done) !=
            pc::kDosOk ||
        done != text.size())
        DiskError();
    if (pc::dos_commit(handle) != pc::kDosOk) DiskError();
}

}  // namespace appform
