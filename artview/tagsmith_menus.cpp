/*
 * Holds the numbered type menus of the form as tables of text lines and writes them at the cursor.
 * A short menu goes out whole through WriteMenu. The graphics and sound menus are cut in two: the
 * form writes the first part with WriteMenuStart, waits for a key, then writes the rest with
 * WriteMenuLines.
 */
#include "artview/tagsmith_menus.h"

#include "platform/console.h"

namespace artview {

namespace {

// The number typed is stored in the record as it is, so a line's place in its table must equal the
// number in its text.
constexpr const char* kDataTypeLines[] = {
    "0) None", "1) Character", "2) Graphics", "3) Vector", "4) Sound", "5) Binary Text", "6) XBin",
};
constexpr const char* kCharacterTypeLines[] = {
    "0) ASCII",  "1) ANSI", "2) ANSImation", "3) RIP",        "4) PCBoard",
    "5) Avatar", "6) HTML", "7) Source",     "8) TundraDraw",
};
constexpr const char* kVectorTypeLines[] = {
    "0) DXF     (CAD Data eXchange File)",
    "1) DWG     (AutoCAD Drawing file)",
    "2) WPG     (WordPerfect/DrawPerfect vector graphics)",
    "3) SVI     (Sun VectorImage)",
};
constexpr const char* kGraphicsTypeLines[] = {
    " 0) GIF     (CompuServe GIF)",
    " 1) PCX     (ZSoft Paintbrush PCX format)",
    " 2) LBM/IFF (DeluxePaint LBM/IFF format)",
    " 3) TGA     (Targa Truecolor)",
    " 4) FLI     (Autodesk FLI animation file)",
    " 5) FLC     (Autodesk FLC animation file)",
    " 6) BMP     (Windows Bitmap)",
    " 7) GL      (Grasp GL Animation)",
    " 8) DL      (DL Animation)",
    " 9) WPG     (Wordperfect Bitmap)",
    "10) SBM     (SUN BitMap)",
    "11) JPG     (JPeg compressed File)",
    "12) MPG     (MPeg compressed animation/video)",
    "13) AVI     (Audio Visual Interlace)",
};
constexpr const char* kSoundTypeLines[] = {
    " 0) MOD    (4, 6 or 8 channel MOD/NST file)",
    " 1) 669    (Renaissance 669 format)",
    " 2) STM    (Future Crew ScreamTracker format)",
    " 3) S3M    (Future Crew ScreamTracker3 format)",
    " 4) MTM    (Renaissance MultiTracker Module)",
    " 5) FAR    (Farandole composer module)",
    " 6) ULT    (UltraTracker module)",
    " 7) AMF    (DMP/DSMI Advanced Module Format)",
    " 8) DMF    (Delusion Digital Music Format (XTracker))",
    " 9) OKT    (Oktalyser module)",
    "10) ROL    (AdLib ROL file (FM))",
    "11) CMF    (Creative Labs FM)",
    "12) MIDI   (MIDI file)",
    "13) SADT   (SAdT composer FM Module)",
    "14) VOC    (Creative Labs Sample)",
    "15) WAV    (Windows Wave file)",
    "16) SMP8   (8 Bit Sample)",
    "17) SMP8S  (8 Bit sample stereo)",
    "18) SMP16  (16 Bit sample)",
    "19) SMP16S (16 Bit sample stereo)",
    "20) PATCH8 (8 Bit patch-file)",
    "21) PATCH16(16 Bit Patch-file)",
};
// Graphics splits into 12 and 2 lines, sound into 12 and 10.
constexpr int kFirstPartLines = 12;  // of the graphics and sound menus

// The counts serve as loop bounds here and, less 1, as the highest answers the form accepts. These
// checks catch a missing or extra line, but not lines out of order.
static_assert(sizeof kDataTypeLines / sizeof *kDataTypeLines == kDataTypes);
static_assert(sizeof kCharacterTypeLines / sizeof *kCharacterTypeLines == kCharacterTypes);
static_assert(sizeof kGraphicsTypeLines / sizeof *kGraphicsTypeLines == kGraphicsTypes);
static_assert(sizeof kVectorTypeLines / sizeof *kVectorTypeLines == kVectorTypes);
static_assert(sizeof kSoundTypeLines / sizeof *kSoundTypeLines == kSoundTypes);

constexpr const char* kLineEnd = "\r\n";

}  // namespace

const MENU_T kDataTypeMenu = {kDataTypeLines, kDataTypes};
const MENU_T kCharacterMenu = {kCharacterTypeLines, kCharacterTypes};
const MENU_T kVectorMenu = {kVectorTypeLines, kVectorTypes};
const MENU_T kGraphicsMenuFirst = {kGraphicsTypeLines, kFirstPartLines};
// Points into the same table, so this part goes on with type 12.
const MENU_T kGraphicsMenuSecond = {kGraphicsTypeLines + kFirstPartLines,
                                    kGraphicsTypes - kFirstPartLines};
const MENU_T kSoundMenuFirst = {kSoundTypeLines, kFirstPartLines};
const MENU_T kSoundMenuSecond = {kSoundTypeLines + kFirstPartLines, kSoundTypes - kFirstPartLines};

// Ends without an empty line: the form's key prompt takes the next line and is cleared again, so
// the second part follows on directly.
void WriteMenuStart(const MENU_T& menu) {
    pc::put_text("\r\n\n");
    for (int i = 0; i < menu.count; ++i) {
        pc::put_text(menu.lines[i]);
        pc::put_text(kLineEnd);
    }
}

// Starts at the cursor, without line feeds of its own, so it can continue a first part. The extra
// line end sets the question below apart from the list.
void WriteMenuLines(const MENU_T& menu) {
    for (int i = 0; i < menu.count; ++i) {
        pc::put_text(menu.lines[i]);
        pc::put_text(kLineEnd);
    }
    pc::put_text(kLineEnd);
}

void WriteMenu(const MENU_T& menu) {
    // One return and two line feeds: the first leaves the line of the last answer, the second
    // leaves an empty one above the menu.
    pc::put_text("\r\n\n");
    WriteMenuLines(menu);
}

}  // namespace artview
