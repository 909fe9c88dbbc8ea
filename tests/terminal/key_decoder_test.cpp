// The terminal's key sequences decoded to BIOS key words.
#include "platform/frontend/terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/machine/keymap.h"

namespace pc::term {
namespace {

// Runs byte strings through a KeyDecoder and compares the events that come out with the expected
// ones. The table test and other whole-input tests go through decode() or words(), which build a
// fresh decoder for each call, so no pending bytes pass from one input to the next. The tests
// about split or unfinished input call feed() and take() themselves, because there the moment of
// each call matters. Time is just a number handed to the decoder, so a timeout is reached without
// sleeping.
constexpr int64_t kLater = KeyDecoder::kSequenceTimeoutNs;
// The initialisers run Shift, Ctrl, Alt.
constexpr KeyMods kShift{true, false, false};
constexpr KeyMods kCtrl{false, true, false};
constexpr KeyMods kAlt{false, false, true};
constexpr KeyMods kCtrlShift{true, true, false};

// Feeds `bytes` at time 0 and takes the events once any pending sequence has timed out.
std::vector<InputEvent> decode(std::string_view bytes, TermFamily family = TermFamily::Xterm) {
    KeyDecoder d(family);
    d.feed(bytes, 0);
    // Two takes: the first collects what is complete at time 0, the second what only the timeout
    // settles, such as a lone Esc. Appending the second keeps the events in input order.
    std::vector<InputEvent> out = d.take(0);
    for (InputEvent& e : d.take(kLater)) out.push_back(std::move(e));
    return out;
}

// Keeps Key events only. A Break or a terminal reply disappears here, so tests that care about
// those look at decode() instead.
std::vector<uint16_t> words(std::string_view bytes, TermFamily family = TermFamily::Xterm) {
    std::vector<uint16_t> out;
    for (const InputEvent& e : decode(bytes, family))
        if (e.kind == InputKind::Key) out.push_back(e.word);
    return out;
}

// The view takes its length from the literal up to the first NUL, so a sequence containing a zero
// byte would be cut short here.
struct Case {
    const char* name;
    std::string_view bytes;
    uint16_t word;
    TermFamily family = TermFamily::Xterm;
};

// The number after the semicolon is 1 plus Shift 1, Alt 2 and Ctrl 4: 5 is Ctrl, 3 is Alt, 6 is
// Ctrl+Shift. The family matters because the same bytes can name different keys: ESC [ 25 ~ is
// Shift+F1 on the Linux console but Shift+F3 on rxvt. In new rows, remember that a hex escape
// swallows every hex digit that follows it.
const Case kCases[] = {
    {"xterm arrow", "\x1b[A", bios_key(Key::Up)},
    {"application-mode arrow", "\x1bOD", bios_key(Key::Left)},
    {"xterm Ctrl+Right", "\x1b[1;5C", bios_key(Key::Right, kCtrl)},
    {"xterm Alt+Down", "\x1b[1;3B", bios_key(Key::Down, kAlt)},
    {"xterm Home and End", "\x1b[H", bios_key(Key::Home)},
    {"application-mode End", "\x1bOF", bios_key(Key::End)},
    {"VT220 Home", "\x1b[1~", bios_key(Key::Home)},
    {"VT220 End", "\x1b[4~", bios_key(Key::End)},
    {"rxvt Home", "\x1b[7~", bios_key(Key::Home), TermFamily::Rxvt},
    {"rxvt End", "\x1b[8~", bios_key(Key::End), TermFamily::Rxvt},
    {"Insert", "\x1b[2~", bios_key(Key::Ins)},
    {"Delete", "\x1b[3~", bios_key(Key::Del)},
    {"PgUp", "\x1b[5~", bios_key(Key::PgUp)},
    {"Ctrl+PgDn", "\x1b[6;5~", bios_key(Key::PgDn, kCtrl)},
    {"xterm F1", "\x1bOP", bios_key(Key::F1)},
    {"xterm F4", "\x1bOS", bios_key(Key::F4)},
    {"xterm Shift+F2", "\x1b[1;2Q", bios_key(Key::F2, kShift)},
    {"old xterm Ctrl+F3", "\x1bO5R", bios_key(Key::F3, kCtrl)},
    {"VT220 F1", "\x1b[11~", bios_key(Key::F1)},
    {"F5", "\x1b[15~", bios_key(Key::F5)},
    {"F6", "\x1b[17~", bios_key(Key::F6)},
    {"F10", "\x1b[21~", bios_key(Key::F10)},
    {"F11", "\x1b[23~", bios_key(Key::F11)},
    {"Alt+F12", "\x1b[24;3~", bios_key(Key::F12, kAlt)},
    {"Ctrl+Shift+F9 (Ctrl wins, as on the PC)", "\x1b[20;6~", bios_key(Key::F9, kCtrlShift)},
    {"Linux console F1", "\x1b[[A", bios_key(Key::F1), TermFamily::Linux},
    {"Linux console F5", "\x1b[[E", bios_key(Key::F5), TermFamily::Linux},
    {"Linux console Shift+F1", "\x1b[25~", bios_key(Key::F1, kShift), TermFamily::Linux},
    {"Linux console Shift+F8", "\x1b[34~", bios_key(Key::F8, kShift), TermFamily::Linux},
    {"rxvt Shift+F3", "\x1b[25~", bios_key(Key::F3, kShift), TermFamily::Rxvt},
    {"rxvt Shift+F12", "\x1b[24$", bios_key(Key::F12, kShift), TermFamily::Rxvt},
    {"rxvt Ctrl+F1", "\x1b[11^", bios_key(Key::F1, kCtrl), TermFamily::Rxvt},
    {"rxvt Ctrl+Shift+F2", "\x1b[12@", bios_key(Key::F2, kCtrlShift), TermFamily::Rxvt},
    {"rxvt Shift+Up", "\x1b[a", bios_key(Key::Up, kShift), TermFamily::Rxvt},
    {"rxvt Ctrl+Left", "\x1bOd", bios_key(Key::Left, kCtrl), TermFamily::Rxvt},
    {"rxvt Alt+Up as ESC before the sequence", "\x1b\x1b[A", bios_key(Key::Up, kAlt),
     TermFamily::Rxvt},
    {"Shift+Tab", "\x1b[Z", bios_key(Key::Tab, kShift)},
    {"kitty Esc", "\x1b[27u", bios_key(Key::Esc)},
    {"kitty Ctrl+a", "\x1b[97;5u", bios_key_char('a', kCtrl)},
    {"kitty Alt+x", "\x1b[120;3u", bios_key_char('x', kAlt)},
    {"kitty Alt+Shift+x with its sub-parameter", "\x1b[120:88;4u", bios_key_char('X', kAlt)},
    {"kitty Enter with Ctrl", "\x1b[13;5u", bios_key(Key::Enter, kCtrl)},
    {"kitty F1 with Shift", "\x1b[1;2P", bios_key(Key::F1, kShift)},
    {"lone Esc", "\x1b", bios_key(Key::Esc)},
    {"Alt+letter", "\x1bq", bios_key_char('q', kAlt)},
    {"Alt+[ once the wait is over", "\x1b[", bios_key_char('[', kAlt)},
    {"Alt+Backspace", "\x1b\x7f", bios_key(Key::Backspace, kAlt)},
    {"Backspace as DEL", "\x7f", bios_key(Key::Backspace)},
    {"Backspace as BS", "\x08", bios_key(Key::Backspace)},
    {"Enter", "\r", bios_key(Key::Enter)},
    {"Tab", "\t", bios_key(Key::Tab)},
    {"Ctrl+A", "\x01", bios_key_char('a', kCtrl)},
    {"Ctrl+Z", "\x1a", bios_key_char('z', kCtrl)},
    {"Ctrl+]", "\x1d", bios_key_char(']', kCtrl)},
    {"printable", "A", bios_key_char('A')},
    {"space", " ", bios_key(Key::Space)},
    {"UTF-8 letter to its code page byte", "\xc3\xa9", bios_key_char(0x82)},
    {"application keypad digit", "\x1bOq", bios_key_char('1')},
};

TEST(KeyDecoder, DecodesEachSequence) {
    for (const Case& c : kCases) {
        // Comparing whole vectors also catches a missing key or a stray extra one, and the name
        // tells which row failed.
        EXPECT_EQ(words(c.bytes, c.family), std::vector<uint16_t>{c.word}) << c.name;
    }
}

TEST(KeyDecoder, CtrlCIsCtrlBreak) {
    // The control byte and kitty's form of the same key (99 is 'c', 5 is Ctrl) must both give a
    // Break and no key word.
    for (std::string_view bytes : {std::string_view("\x03"), std::string_view("\x1b[99;5u")}) {
        const std::vector<InputEvent> events = decode(bytes);
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].kind, InputKind::Break);
    }
}

TEST(KeyDecoder, KeysInOneReadComeInOrder) {
    const std::vector<uint16_t> expected = {bios_key_char('a'), bios_key(Key::Up),
                                            bios_key(Key::F5), bios_key(Key::Esc),
                                            bios_key_char('b')};
    // Esc is written in kitty's form since a bare ESC followed by 'b' would be read as Alt+b.
    EXPECT_EQ(words("a\x1b[A\x1b[15~\x1b[27ub"), expected);
}

TEST(KeyDecoder, EscWaitsForTheRestOfItsSequence) {
    KeyDecoder d;
    d.feed("\x1b", 0);
    EXPECT_TRUE(d.take(kLater / 2).empty());
    // The deadline is the time of the feed plus the timeout, here 0 + kLater.
    EXPECT_EQ(d.deadline(), kLater);
    d.feed("[B", kLater / 2);
    const std::vector<InputEvent> events = d.take(kLater / 2);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].word, bios_key(Key::Down));
    // With the arrow complete nothing is pending, which deadline() reports as -1.
    EXPECT_EQ(d.deadline(), -1);
}

TEST(KeyDecoder, LoneEscAfterTheTimeout) {
    KeyDecoder d;
    d.feed("\x1b", 0);
    // The limit is inclusive: one nanosecond before it nothing comes, exactly at it the Esc does.
    EXPECT_TRUE(d.take(kLater - 1).empty());
    const std::vector<InputEvent> events = d.take(kLater);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].word, bios_key(Key::Esc));
}

TEST(KeyDecoder, SplitUtf8WaitsForItsLastByte) {
    KeyDecoder d;
    // The lead byte E2 announces three bytes, so these two must be held back and not reported as
    // invalid.
    d.feed("\xe2\x96", 0);
    EXPECT_TRUE(d.take(0).empty());
    d.feed("\x91", 1);  // U+2591, the light shade
    const std::vector<InputEvent> events = d.take(1);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].word, bios_key_char(0xB0));
}

TEST(KeyDecoder, RepliesAreNotKeys) {
    const std::vector<InputEvent> events = decode("\x1b_Gi=31;OK\x1b\\\x1b[?1u\x1b[?62;4;22c");
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].kind, InputKind::KittyGraphics);
    EXPECT_EQ(events[0].text, "i=31;OK");
    EXPECT_EQ(events[1].kind, InputKind::KittyKeyboard);
    EXPECT_EQ(events[2].kind, InputKind::DeviceAttributes);
    EXPECT_EQ(events[2].text, "62;4;22");
}

// The 'z' comes last, so it also shows that the decoder is back in step after everything before
// it.
TEST(KeyDecoder, UnknownSequencesLeaveNoStrayKeys) {
    // Mouse and focus reports, a cursor report with a private marker, a sequence cut short
    // by the next one, an invalid UTF-8 byte, a key with no PC form and a number too long
    // for any key: only the 'z'.
    EXPECT_EQ(words("\x1b[<0;10;5M\x1b[I\x1b[?12;1R\x1b[5\x1b[O\xff\x1b[57399u"
                    "\x1b[99999999999999999999999~z"),
              (std::vector<uint16_t>{bios_key_char('z')}));
}

TEST(KeyDecoder, ARunOfEscIsEscPressesThenTheAltKey) {
    constexpr size_t kRun = 100000;
    // The last ESC opens the arrow sequence and the one before it means Alt, which leaves 100000 -
    // 2 = 99998 plain Esc presses and one Alt+Up.
    std::vector<uint16_t> expected(kRun - 2, bios_key(Key::Esc));
    expected.push_back(bios_key(Key::Up, kAlt));
    EXPECT_EQ(words(std::string(kRun, '\x1b') + "[A"), expected);
}

TEST(KeyDecoder, AnEndlessSequenceIsGivenUp) {
    // An application string that never ends, arriving faster than the timeout.
    KeyDecoder d;
    d.feed("\x1b_G" + std::string(5000, '0'), 0);
    EXPECT_TRUE(d.take(0).empty());
    // No time has passed since the feed, so it is the length that made the decoder drop the
    // string, not the timeout.
    EXPECT_EQ(d.deadline(), -1) << "nothing left pending";
    d.feed("q", 1000);
    const std::vector<InputEvent> events = d.take(1000);
    ASSERT_EQ(events.size(), 1u);
    // If the decoder were still inside the string, the 'q' would be swallowed as part of it.
    EXPECT_EQ(events[0].word, bios_key_char('q'));
}

}  // namespace
}  // namespace pc::term
