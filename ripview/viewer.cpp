/*
 * Runs the viewer from start-up to exit and holds the list, mode and highlight position that the
 * menu code shares. ViewerMain draws the text screen and registers the graphics driver and fonts,
 * then either shows the one picture named as argument or repeats menu, picture, key and return to
 * text mode. That loop has no exit of its own: it ends through calls that end the program, such as
 * ExitScreen, where Abort finishes too.
 */
#include "ripview/viewer.h"

#include "platform/bgi/graphics.h"
#include "platform/console.h"
#include "platform/dos.h"
#include "platform/keyboard.h"
#include "ripview/opening.h"
#include "ripview/picker.h"
#include "ripview/reader.h"
#include "ripview/screens.h"
#include "ripview/uncrunch.h"

namespace ripview {

namespace bgi = pc::bgi;

PictureEntry PictureList[kMaxEntries + 1];
int16_t EntryCount = 0;
int16_t ListMode = kCollectionList;
// SelIndex is the place in the list and BarRow its screen row. They move together, so the top
// visible entry is SelIndex - (BarRow - kFirstBarRow): entry 8 on row 18 puts entry 6 at the top.
int16_t SelIndex = 1;
int16_t BarRow = kFirstBarRow;
std::string ListFileName;

namespace {

constexpr const char* kVersion = "v1.22";
constexpr int kVersionColumn = 4;
constexpr int kVersionRow = 11;
constexpr int kAbortWidth = 76;
constexpr int kExitCode = 1;
constexpr char kBullet = static_cast<char>(254);

// The nine stroked fonts, in the order they are handed to the graphics interface.
constexpr int kCarriedFonts[] = {
    bgi::kGothicFont,  bgi::kSansSerifFont, bgi::kSmallFont,
    bgi::kTriplexFont, bgi::kEuropeanFont,  bgi::kComplexFont,
    bgi::kScriptFont,  bgi::kSimplexFont,   bgi::kTriplexScriptFont,
};

struct BannerPiece {
    uint8_t colour;
    std::string_view text;
};

// The closing banner: one 80-column line on blue.
constexpr char kBulletPiece[] = {' ', ' ', ' ', ' ', ' ', ' ', kBullet, ' ', 0};
constexpr char kBulletPieceAfter[] = {' ', kBullet, ' ', ' ', ' ', ' ', 0};
// The piece widths 11 + 17 + 8 + 4 + 6 + 15 + 19 make exactly 80, so a longer version text needs a
// shorter piece elsewhere.
constexpr BannerPiece kBanner[] = {
    {pc::kBlack, " v1.22     "},
    {pc::kLightBlue, "    VIEWER       "},
    {pc::kDarkGrey, kBulletPiece},
    {pc::kWhite, "KOLT"},
    {pc::kDarkGrey, kBulletPieceAfter},
    {pc::kLightGreen, "  (c) 1996 KOLT"},
    {pc::kLightCyan, " Free to spread it!"},
};

}  // namespace

const PictureEntry& Entry(int i) {
    static const PictureEntry kNone;
    return (i >= 1 && i <= kMaxEntries) ? PictureList[i] : kNone;
}

void WriteAt(int x, int y, uint8_t colour, std::string_view text) {
    pc::move_cursor(x, y);
    pc::set_text_colour(colour);
    pc::put_text(text);
}

void ShowMainScreen(bool clear, bool version) {
    if (clear) pc::clear_window();
    UncrunchScreen(MainScreen, MainScreenLength, pc::text_buffer(), 0);
    if (version) WriteAt(kVersionColumn, kVersionRow, pc::kWhite, kVersion);
}

void ShowHelpScreen() {
    UncrunchScreen(HelpScreen, HelpScreenLength, pc::text_buffer(), 0);
}

void ExitScreen() {
    pc::clear_window();
    pc::move_cursor(1, 1);
    pc::set_text_background(pc::kBlue);
    for (const BannerPiece& piece : kBanner) {
        pc::set_text_colour(piece.colour);
        pc::put_text(piece.text);
    }
    pc::put_text("\r\n\r\n");
    pc::dos_exit(kExitCode);
}

void Abort(std::string_view message) {
    // Centres the message, with the odd blank in front: 33 characters leave 43 blanks, 22 before
    // and 21 after. A message must not exceed kAbortWidth, or a blank count turns negative.
    int before = (kAbortWidth - static_cast<int>(message.size()) + 1) / 2;
    int after = kAbortWidth - static_cast<int>(message.size()) - before;
    WriteAt(1, 1, pc::kRed | pc::kBlink,
            std::string(before, ' ') + std::string(message) + std::string(after, ' '));
    pc::read_key_byte();
    ExitScreen();
}

const char* InstallGraphics() {
    if (bgi::register_driver(bgi::ScreenDriver::kEgaVga) < 0) {
        return "EGA not detected!....ABORTING....";
    }
    for (int font : kCarriedFonts) {
        if (bgi::register_font(font) < 0) return "FONT PROBLEM!!!.....ABORTING.....";
    }
    return nullptr;
}

namespace {

// The one picture named on the command line: shown, then after a key the closing banner.
[[noreturn]] void ShowOnePicture(const char* name) {
    // The name is taken as typed; unlike the menu, this path adds no .RIP extension.
    ListFileName = name;
    OpenPicture();
    PlayRipFile();
    pc::read_key_byte();
    bgi::close_graphics();
    ExitScreen();
}

}  // namespace

int ViewerMain(int argc, char** argv) {
    BarRow = kFirstBarRow;
    SelIndex = 1;
    ListMode = kCollectionList;
    ShowMainScreen(true, true);
    if (const char* failure = InstallGraphics()) Abort(failure);
    if (argc > 1) ShowOnePicture(argv[1]);
    for (;;) {
        // After a picture the text screen has to be drawn anew. ListMode, SelIndex and BarRow are
        // left alone, so the menu comes back to the entry last chosen.
        ShowMainScreen(false, true);
        PickPicture();
        PlayRipFile();
        pc::read_key_byte();
        bgi::close_graphics();
    }
}

}  // namespace ripview
