// Animations in the renderer's pictures: the screen the browser's player leaves once the
// file has played, held against the browser itself, headless, snapped as its player waits
// for the key at the end: the same pixels, so the same cells. Crafted animations (a record
// of FileType 2, art that starts over at the top, a 50-line one) and the corpus's.
#include <string>

#include "tests/artpack-render/render_fixture.h"

namespace {

using render_test::Record;
using render_test::RenderRun;
namespace fs = std::filesystem;

// TagSmith's answers for a file without a record: no title, author or group, data type
// character, file type ANSI animation, the width and lines offered, no iCE colours.
constexpr const char* kTagAsAnimation =
    "key Enter x3\ntype 1\nkey Enter\ntype 2\nkey Enter\nkey Enter x3\n";

class Animation : public RenderRun {
   protected:
    // The player's last screen of `file` (a host path), snapped by the browser in a folder of
    // its own, tagged first as an animation when it has no record.
    pc::Frame Played(const fs::path& file, int index) {
        const std::string bytes = test_support::read_file(file);
        const bool recorded =
            bytes.size() >= 128 && bytes.compare(bytes.size() - 128, 5, "SAUCE") == 0;
        // Writable, to be tagged.
        const fs::path snaps = Browsed(
            file, "played-" + std::to_string(index), fs::perms::owner_read | fs::perms::owner_write,
            std::string("key Down\nkey Enter\n") + (recorded ? "" : kTagAsAnimation) +
                "snap played\nkey Enter\nkey Esc\n");
        return Png(snaps / "played.png");
    }

    // The renderer's picture of each file against the player's last screen.
    void ExpectTheSame(const std::vector<fs::path>& files) {
        std::vector<std::string> args = {"-o", (dir_ / "rendered").string()};
        for (const fs::path& f : files) args.push_back(f.string());
        const auto run = Render(args);
        ASSERT_EQ(run.status, 0) << run.err;
        for (size_t i = 0; i < files.size(); ++i) {
            SCOPED_TRACE(files[i].filename().string());
            const pc::Frame rendered =
                Png(dir_ / "rendered" / (files[i].filename().string() + ".png"));
            const pc::Frame played = Played(files[i], static_cast<int>(i));
            EXPECT_EQ(rendered.width, played.width);
            EXPECT_EQ(rendered.height, played.height);
            EXPECT_TRUE(rendered.pixels == played.pixels);
        }
    }
};

TEST_F(Animation, CraftedAnimationsAreThePlayersLastScreen) {
    // Frames drawn over each other from the top, iCE colours switched on by the art, a tab,
    // row clears, and enough lines at the end to scroll the screen.
    std::string frames = "\x1b[2J";
    for (int frame = 0; frame < 5; ++frame)
        frames += "\x1b[H\x1b[" + std::to_string(31 + frame) + "mframe " + std::to_string(frame) +
                  "\x1b[3;10H*\x1b[1K";
    frames += "\x1b[?33h\x1b[5;44m\x1b[10Hbright\tback\x1b[0m\x1b[12;5Hx\x1b[2K";
    for (int line = 0; line < 30; ++line) frames += "\r\nline " + std::to_string(line);
    Write("FRAMES.ANS", frames + '\x1a' + Record(1, 2, 80, 25, 0, static_cast<int>(frames.size())));
    // No record: drawn once, then again from the top.
    Write("AGAIN.ANS", "first picture\r\nsecond row\x1b[Hdrawn again");
    // 50 lines in the 8x8 font, 8-dot characters.
    std::string tall = "\x1b[2J\x1b[50;70Hbottom\x1b[H\x1b[1;32mtop";
    Write("TALL.ANS",
          tall + '\x1a' + Record(1, 2, 80, 50, 0x02, static_cast<int>(tall.size()), "IBM VGA50"));
    ExpectTheSame({dir_ / "FRAMES.ANS", dir_ / "AGAIN.ANS", dir_ / "TALL.ANS"});
}

TEST_F(Animation, CorpusAnimationsAreThePlayersLastScreen) {
    const fs::path folder = fs::path(CORPUS_DIR) / "anim";
    if (!fs::is_directory(folder)) GTEST_SKIP() << "no corpus at " << folder;
    // The animations the renderer plays: one recorded as such, two that start over.
    ExpectTheSame({folder / "rad-PIRANHA.ANS", folder / "ANSI_Star_Wars_KM-FALC_.ANS",
                   folder / "__BLOCKTRONICS_Detention_Block_AA-23_Animated_NFO_File.ans"});
}

}  // namespace
