// The renderer run as a user runs it: files in, pictures out, one error line a failing
// file and the exit status; its RIP pictures byte for byte as the viewer snaps them.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/artpack-render/render_fixture.h"

namespace fs = std::filesystem;

namespace {

using render_test::Record;
using render_test::RenderRun;

// Size in pixels of a text cell. A picture of 100 columns and 30 lines is 900 x 480.
constexpr int kCellWidth = 9, kCellHeight = 16;

// A small RIP picture: a filled red square and a white line.
const std::string kSquare = "!|S0104|B00000F0F|c0F|L0000HH0A\r\n";

TEST_F(RenderRun, OneFileToTheNameGiven) {
    Write("square.rip", kSquare);
    const auto run = Render({"-o", "picture.png", "square.rip"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const pc::Frame frame = Png(dir_ / "picture.png");
    EXPECT_EQ(frame.width, 640);
    EXPECT_EQ(frame.height, 350);
    if (frame.width == 640) {
        // The RIP bar runs from 0,0 to 0F,0F, which is 15 in base 36, in fill colour 4, red. The
        // pixel at 5,5 is inside it and clear of the line.
        EXPECT_EQ(frame.at(5, 5), 0xAA0000u);
    }
    // A name given with -o replaces the default name; no second picture appears beside the input.
    EXPECT_FALSE(fs::exists(dir_ / "square.rip.png"));
}

TEST_F(RenderRun, OneFileBesideItselfOrIntoAFolder) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        const char* written;
    };
    // The folder "have" is made beforehand and "new" is not. For "new/" the closing slash alone
    // marks a folder, and the renderer has to create it.
    const Case cases[] = {
        {"no -o: beside the input", {"square.rip"}, "square.rip.png"},
        {"-o an existing folder", {"-o", "have", "square.rip"}, "have/square.rip.png"},
        {"-o a name ending in /", {"-o", "new/", "square.rip"}, "new/square.rip.png"},
    };
    Write("square.rip", kSquare);
    fs::create_directories(dir_ / "have");
    for (const Case& c : cases) {
        const auto run = Render(c.args);
        EXPECT_EQ(run.status, 0) << c.name << ": " << run.err;
        EXPECT_TRUE(fs::exists(dir_ / c.written)) << c.name;
    }
}

TEST_F(RenderRun, ManyFilesIntoAFolderWithAFailingFileAmongThem) {
    for (int i = 0; i < 6; ++i) Write("p" + std::to_string(i) + ".rip", kSquare);
    // A folder with a picture's extension: it has to be recognised by what it is, not by its name.
    fs::create_directories(dir_ / "a folder.rip");
    // Nine arguments for three workers: six good files and three that fail, placed among them so
    // that a failure which stopped the run would leave pictures missing. sub/p5.rip does not
    // exist, yet the error expected for it is the clash of names, so that is found before the file
    // is opened.
    const auto run = Render({"-o", "out", "-j", "3", "p0.rip", "p1.rip", "missing.rip", "p2.rip",
                             "a folder.rip", "p3.rip", "p4.rip", "p5.rip", "sub/p5.rip"});
    // The output name is an existing file, not a folder, so it is taken as the picture's own name
    // and equals the input. The run must refuse and leave the input as it was.
    const auto over_itself = Render({"-o", "p0.rip", "p0.rip"});
    EXPECT_EQ(over_itself.status, 1);
    EXPECT_EQ(over_itself.err,
              "artpack-render: p0.rip: its picture would be written over the file itself\n");
    EXPECT_EQ(test_support::read_file(dir_ / "p0.rip"), kSquare);
    EXPECT_EQ(run.status, 1);
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(fs::exists(dir_ / "out" / ("p" + std::to_string(i) + ".rip.png"))) << i;
    // Each message is searched for by itself, which leaves the order of the three lines open.
    EXPECT_NE(run.err.find("artpack-render: missing.rip: No such file or directory\n"),
              std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("artpack-render: a folder.rip: is a folder\n"), std::string::npos)
        << run.err;
    // The same name twice would write one picture over the other.
    EXPECT_NE(run.err.find("artpack-render: sub/p5.rip: its picture out/p5.rip.png is also "
                           "that of p5.rip\n"),
              std::string::npos)
        << run.err;
    // Exactly one line for each failing file, and none for the good ones.
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 3) << run.err;
    EXPECT_FALSE(fs::exists(dir_ / "out" / "missing.rip.png"));
}

TEST_F(RenderRun, UsageErrorsAndHelp) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        const char* message;
    };
    const Case cases[] = {
        {"no files", {}, "no files given"},
        {"an unknown option", {"-x", "a.rip"}, "unknown option -x"},
        {"-o without a name", {"a.rip", "-o"}, "-o needs a value"},
        {"-j of nothing", {"-j", "0", "a.rip"}, "-j needs a number of workers"},
        {"-t of no kind", {"-t", "gif", "a.rip"}, "unknown type gif (ans, bin, xb, adf, idf, pcb"},
        {"-t without a kind", {"a.rip", "-t"}, "-t needs a value"},
    };
    for (const Case& c : cases) {
        const auto run = Render(c.args);
        EXPECT_EQ(run.status, 2) << c.name;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.name << ": " << run.err;
    }
    const std::string command = test_support::pack_program("artpack-render").string() + " --help";
    FILE* help = popen(command.c_str(), "r");
    ASSERT_NE(help, nullptr);
    std::string text;
    char buffer[256];
    while (size_t n = fread(buffer, 1, sizeof buffer, help)) text.append(buffer, n);
    EXPECT_EQ(pclose(help), 0);
    EXPECT_EQ(text.rfind("usage: artpack-render [-o OUT] [-j WORKERS] [-t TYPE] FILE...\n", 0), 0u)
        << text;
}

// Run from a working folder deeper than the system lets a path name: a file beside it is
// refused for what it is, and one named from the root is rendered, with no other message.
TEST_F(RenderRun, AWorkingFolderDeeperThanAPathMayBe) {
    Write("square.rip", kSquare);
    const std::string level(200, 'd');
    // The renderer with `args`, from 25 folders of 200 letters below the test's folder,
    // made and entered one at a time; its status, and standard error in *err.
    auto run_deep = [&](const std::vector<std::string>& args, std::string* err) {
        const fs::path err_file = dir_ / "err.txt";
        const pid_t pid = fork();
        if (pid == 0) {
            if (chdir(dir_.c_str()) != 0) _exit(126);
            for (int i = 0; i < 25; ++i) {
                mkdir(level.c_str(), 0755);
                if (chdir(level.c_str()) != 0) _exit(126);
            }
            std::ofstream("deep.ans") << "x\r\n";
            const int fd = open(err_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(fd, STDERR_FILENO);
            BecomeRenderer(args);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        *err = test_support::read_file(err_file);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    std::string err;
    EXPECT_EQ(run_deep({"deep.ans"}, &err), 1);
    EXPECT_EQ(err,
              "artpack-render: deep.ans: its path is longer than the 4095 bytes a path may have\n");
    EXPECT_EQ(
        run_deep({"-o", (dir_ / "square.png").string(), (dir_ / "square.rip").string()}, &err), 0);
    EXPECT_EQ(err, "");
    EXPECT_TRUE(fs::exists(dir_ / "square.png"));
    // Too deep for a path, and so for fs::remove_all.
    EXPECT_EQ(std::system(("rm -rf '" + (dir_ / level).string() + "'").c_str()), 0);
}

// Each of the pack's pictures played by the viewer itself, headless, and snapped once it
// has ended, against the renderer's picture of the same file: the same bytes.
TEST_F(RenderRun, RipPicturesAreTheViewersOwnScreens) {
    const fs::path pack = PACK_DIR;
    // The order matters: the place of a name here is its place in the viewer's list.
    const char* const pictures[] = {"KOLTLOGO", "SUNSET", "NIGHTCTY", "GARDEN",
                                    "SPIRO",    "FONTS",  "ICONS",    "BBSMENU"};
    std::vector<std::string> args = {"-o", (dir_ / "rendered").string()};
    for (const char* p : pictures) args.push_back((pack / (std::string(p) + ".RIP")).string());
    const auto run = Render(args);
    ASSERT_EQ(run.status, 0) << run.err;
    for (size_t i = 0; i < std::size(pictures); ++i) {
        const fs::path snaps = dir_ / ("snaps-" + std::to_string(i));
        // Picture i is reached with i presses of Down from the top of the list, so SUNSET takes
        // one and NIGHTCTY two. Enter plays it, snap saves it as picture.png, and the two Esc keys
        // end the run.
        std::string keys;
        for (size_t down = 0; down < i; ++down) keys += "key Down\n";
        keys += "key Enter\nsnap picture\nkey Esc\nkey Esc\n";
        const auto viewer =
            test_support::run_program({.program = test_support::pack_program("ripview"),
                                       .dir = pack,
                                       .keys = keys,
                                       .snaps = snaps});
        // Left this way, the viewer is expected to end with status 1, not 0.
        EXPECT_EQ(viewer.status, 1) << viewer.err;
        const std::string snapped = test_support::read_file(snaps / "picture.png");
        const std::string rendered =
            test_support::read_file(dir_ / "rendered" / (std::string(pictures[i]) + ".RIP.png"));
        // Two empty strings would compare equal below, so a snapshot that was never taken has to
        // be caught here.
        EXPECT_FALSE(snapped.empty()) << pictures[i];
        // Compared as a plain truth value, so that a failure prints the picture's name and not the
        // bytes of two PNG files.
        EXPECT_TRUE(snapped == rendered) << pictures[i];
    }
}

TEST_F(RenderRun, TextArtSizedAndColouredAsTheViewerShowsIt) {
    struct Case {
        const char* name;
        const char* file;
        std::string bytes;
        int columns, lines;
        uint32_t background;  // of the top-left cell
    };
    const std::string blinking_on_blue = "\x1b[5;44mX\r\n";
    const std::string bin_row(160 * 2, '\x1f');  // 160 cells of blue on blue
    const Case cases[] = {
        {"record: 100 x 30, blinking", "wide.ans",
         blinking_on_blue + '\x1a' + Record(1, 1, 100, 30, 0, 8), 100, 30, 0x0000AA},
        {"record asks for iCE colours: a bright background", "ice.ans",
         blinking_on_blue + '\x1a' + Record(1, 1, 80, 25, 1, 8), 80, 25, 0x5555FF},
        {"record below 80 x 25 grows to it", "small.ans",
         blinking_on_blue + '\x1a' + Record(1, 1, 40, 10, 0, 8), 80, 25, 0x0000AA},
        // As the browser shows an untagged file: its line count takes each line end as the
        // start of one more line.
        {"no record: 80 columns, as long as the art", "long.ans",
         "\x1b[44mX" + std::string(39, '\n') + "Y\n", 80, 40, 0x0000AA},
        {"binary text without a record: 160 columns", "plain.bin", bin_row + bin_row, 160, 2,
         0x0000AA},
        {"binary text with a record: FileType x 2 columns", "narrow.bin",
         bin_row + '\x1a' + Record(5, 20, 0, 0, 0, 320), 40, 4, 0x0000AA},
    };
    const auto run = RenderAll(cases);
    EXPECT_EQ(run.status, 0) << run.err;
    for (const Case& c : cases) {
        const pc::Frame frame = Rendered(c.file);
        EXPECT_EQ(frame.width, c.columns * kCellWidth) << c.name;
        EXPECT_EQ(frame.height, c.lines * kCellHeight) << c.name;
        if (frame.width > 8) {
            EXPECT_EQ(frame.at(8, 0), c.background) << c.name;
        }
    }
}

TEST_F(RenderRun, TextArtThatCannotBeDrawnIsAnError) {
    // The width of binary text is twice the FileType, so a FileType of 0 gives 0 columns, whatever
    // the data.
    Write("nowidth.bin", std::string(64, 'x') + '\x1a' + Record(5, 0, 0, 0, 0, 64));
    // Two bytes are a single cell, while a row without a record needs 320 bytes.
    Write("short.bin", "xy");
    const auto run = Render({"-o", "out", "nowidth.bin", "short.bin"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("nowidth.bin: its record gives the picture no width"), std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("short.bin: it holds no whole row of 160 cells"), std::string::npos)
        << run.err;
}

// Every corpus picture renders; a check that no real file trips the renderer.
TEST_F(RenderRun, EveryCorpusPictureRenders) {
    const fs::path corpus = CORPUS_DIR;
    if (!fs::is_directory(corpus)) GTEST_SKIP() << "no corpus at " << corpus;
    std::vector<std::string> args = {"-o", "out"};
    for (const char* folder : {"ans", "bin", "rip"})
        for (const auto& entry : fs::directory_iterator(corpus / folder)) {
            const std::string ext = entry.path().extension().string();
            if (ext != ".ICN" && ext != ".lrd") args.push_back(entry.path().string());
        }
    const auto run = Render(args);
    EXPECT_EQ(run.status, 0) << run.err;
    // The only lines are about fonts of other machines, drawn in the VGA's own.
    std::istringstream lines(run.err);
    for (std::string line; std::getline(lines, line);)
        EXPECT_NE(line.find("\" is not one of the PC's; drawn in the VGA's 8x16"),
                  std::string::npos)
            << line;
}

}  // namespace
