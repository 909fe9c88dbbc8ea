// The pack as the Debian package installs it, unpacked into a scratch root: every program
// in usr/bin with its manual page in usr/share/man/man1, and each one, run headless from a
// folder of its own, finds its data in usr/share/artpack and writes into its own folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/files.h"
#include "tests/support/program_run.h"

namespace {

namespace fs = std::filesystem;
using test_support::read_file;

const fs::path kRoot = INSTALL_ROOT;
const fs::path kBin = kRoot / "usr/bin";
const fs::path kData = kRoot / "usr/share/artpack";
constexpr const char* kGroff = "/usr/bin/groff";
constexpr int kStatusUsedUp = 124;

class Installed : public ::testing::Test {
   protected:
    void SetUp() override {
        top_ = fs::temp_directory_path() /
               ("installed-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(top_);
    }
    void TearDown() override { fs::remove_all(top_); }

    // The installed `program` run in the folder `folder` below the test's own, with the
    // drives the PC has by default (C: is /) unless `drives` says otherwise.
    test_support::RunResult Run(const std::string& program, const std::string& folder,
                                std::vector<std::string> args, const std::string& keys,
                                std::optional<std::string> drives = "") {
        return test_support::run_program({.program = kBin / program,
                                          .dir = top_ / folder,
                                          .keys = keys,
                                          .drives = drives,
                                          .args = std::move(args),
                                          .timeout_seconds = 60});
    }
    std::string Snap(const std::string& folder, const std::string& name) const {
        return read_file(top_ / folder / "snaps" / name);
    }

    fs::path top_;
};

TEST_F(Installed, EveryProgramWithItsManualPage) {
    for (const char* name :
         {"artview", "ripview", "appform", "songintro", "artpack-render", "modmaker"}) {
        SCOPED_TRACE(name);
        const auto version = Run(name, "version", {"--version"}, "");
        EXPECT_EQ(version.status, 0) << version.err;
        EXPECT_EQ(version.out, std::string(name) + " (the KOLT art pack) " PACK_VERSION "\n");

        const fs::path page = kRoot / "usr/share/man/man1" / (std::string(name) + ".1");
        EXPECT_NE(read_file(page).find("\"artpack " PACK_VERSION "\""), std::string::npos) << page;
        if (!fs::exists(kGroff)) continue;
        const auto formatted =
            test_support::run_program({.program = kGroff,
                                       .dir = top_ / "man",
                                       .args = {"-man", "-Tutf8", "-ww", "-z", page}});
        EXPECT_EQ(formatted.status, 0);
        EXPECT_EQ(formatted.err, "") << "groff's warnings on the page";
    }
}

TEST_F(Installed, EachProgramRunsFromAFolderOfItsOwn) {
    const fs::path sunset = kData / "samples/SUNSET.ANS";

    // One file from the command line, shown as the pack's own artview shows it.
    const std::string shown = "wait 500\nsnap shown\nkey Esc\n";
    ASSERT_EQ(Run("artview", "artview", {sunset}, shown).status, 0);
    const auto built =
        test_support::run_program({.program = test_support::pack_program("artview"),
                                   .dir = top_ / "built",
                                   .keys = shown,
                                   .drives = "",
                                   .args = {(fs::path(PACK_DIR) / "samples/SUNSET.ANS").string()}});
    ASSERT_EQ(built.status, 0) << built.err;
    EXPECT_EQ(Snap("artview", "shown.bin"), Snap("built", "shown.bin"));

    // The collection, its pictures and their icons, from a folder that has none of them,
    // also when no drive holds the data folder: the icon shelf as in the pack folder.
    const std::string icons =
        "snap menu\nkey Down x6\nkey Enter\nwait 500\nsnap icons\nkey Space\nkey Esc\n";
    const auto in_pack =
        test_support::run_program({.program = test_support::pack_program("ripview"),
                                   .dir = PACK_DIR,
                                   .keys = icons,
                                   .snaps = top_ / "built/snaps",
                                   .drives = ""});
    ASSERT_EQ(in_pack.status, 1) << in_pack.err;
    for (const std::optional<std::string>& drives :
         {std::optional<std::string>(""), std::optional<std::string>(std::nullopt)}) {
        SCOPED_TRACE(drives ? "default drives" : "C: the working folder alone");
        const auto r = Run("ripview", "ripview", {}, icons, drives);
        EXPECT_EQ(r.status, 1) << r.err;
        EXPECT_NE(Snap("ripview", "menu.txt").find("KOLTLOGO"), std::string::npos);
        EXPECT_EQ(Snap("ripview", "icons.png"), Snap("built", "icons.png"));
    }

    // The screen font from the data folder: the same screen as with the font in the folder.
    EXPECT_EQ(Run("appform", "appform", {}, "snap menu\n").status, kStatusUsedUp);
    fs::create_directories(top_ / "appform-font");
    fs::copy_file(kData / "KOLTAPP.DAT", top_ / "appform-font/KOLTAPP.DAT");
    EXPECT_EQ(Run("appform", "appform-font", {}, "snap menu\n").status, kStatusUsedUp);
    EXPECT_EQ(Snap("appform", "menu.png"), Snap("appform-font", "menu.png"));

    // The song from the data folder; the setup written into the program's own folder.
    const auto song = Run("songintro", "songintro", {},
                          "key Enter x5\nwait 8000\nkey Space\n"
                          "wait 6000\n");
    EXPECT_EQ(song.status, 0) << song.err;
    EXPECT_TRUE(fs::is_regular_file(top_ / "songintro/SOUND.CFG"));
    EXPECT_FALSE(fs::exists(kData / "SOUND.CFG"));

    const auto render = Run("artpack-render", "render", {"-o", "sunset.png", sunset}, "");
    EXPECT_EQ(render.status, 0) << render.err;
    EXPECT_TRUE(fs::is_regular_file(top_ / "render/sunset.png"));
}

}  // namespace
