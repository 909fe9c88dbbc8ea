/*
 * Gives each test a throwaway folder tree, runs the viewer there with a key script and decodes the
 * snapshots. Fixture files go in before Play, and snapshots must be read before TearDown deletes
 * the tree. Text snapshots are indexed as raw character and attribute bytes, while graphics ones
 * go from PNG pixels to palette numbers.
 */
#include "viewer_run.h"

#include <unistd.h>

#include <fstream>

#include "tests/support/files.h"

namespace fs = std::filesystem;

namespace ripview_test {

namespace {

// The sixteen colours of the default palette.
constexpr uint32_t kColours[16] = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

// Takes the smallest squared RGB distance; a tie keeps the lower number. For example, (0xAA, 0xAA,
// 0) is 85 * 85 = 7225 from colour 6 and further from the others.
int Nearest(int r, int g, int b) {
    int best = 0, best_distance = 1 << 30;
    for (int i = 0; i < 16; ++i) {
        int dr = r - static_cast<int>(kColours[i] >> 16);
        int dg = g - static_cast<int>((kColours[i] >> 8) & 0xFF);
        int db = b - static_cast<int>(kColours[i] & 0xFF);
        int distance = dr * dr + dg * dg + db * db;
        if (distance < best_distance) best = i, best_distance = distance;
    }
    return best;
}

}  // namespace

std::string CollectionFile(const std::vector<std::pair<std::string, std::string>>& entries) {
    // Two entries give 3 * 12 = 36, a '$'. Above 75 entries the value no longer fits in a byte.
    const char m = static_cast<char>(3 * (entries.size() + 10));
    std::string file = std::string(1, m) + " test collection\r\n";
    for (const auto& [name, description] : entries) {
        file += name + m + "\r\n" + description + m + m + "\r\n";
    }
    return file;
}

void ViewerRun::SetUp() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id and test name keep tests running at the same time out of each other's
    // folders.
    fs::path root = fs::temp_directory_path() / ("ripview-" + std::to_string(::getpid()) + "-" +
                                                 info->test_suite_name() + "-" + info->name());
    fs::remove_all(root);
    dir_ = root / "pack";
    snaps_ = root / "snaps";
    fs::create_directories(dir_);
    fs::create_directories(snaps_);
    program_ = test_support::lone_program("ripview", root / "bin");
}

void ViewerRun::TearDown() {
    // The parent of dir_ is the root of the tree, so a test must not point dir_ elsewhere.
    fs::remove_all(dir_.parent_path());
}

void ViewerRun::WriteFile(const std::string& name, const std::string& bytes) {
    std::ofstream(dir_ / name, std::ios::binary) << bytes;
}

Outcome ViewerRun::Play(const std::string& script, std::vector<std::string> args) {
    return test_support::run_program({.program = program_,
                                      .dir = dir_,
                                      .keys = script,
                                      .snaps = snaps_,
                                      .args = std::move(args)});
}

std::string ViewerRun::Snap(const std::string& name) const {
    return test_support::read_file(snaps_ / (name + ".bin"));
}

// Column 3 of row 2 is cell 82, byte 164. Counting past column 80 runs on into the next row, and
// cells beyond the data read as '?'.
std::string ViewerRun::Text(const std::string& snap, int x, int y, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        size_t at = ((y - 1) * 80 + (x - 1 + i)) * 2;
        text += at < snap.size() ? snap[at] : '?';
    }
    return text;
}

uint8_t ViewerRun::Attr(const std::string& snap, int x, int y) {
    size_t at = ((y - 1) * 80 + (x - 1)) * 2 + 1;
    return at < snap.size() ? static_cast<uint8_t>(snap[at]) : 0;
}

// A PNG that is unreadable or not 640x350 gives an empty vector; check for that before calling At,
// which has no bounds check.
std::vector<int> ViewerRun::Picture(const std::string& name) const {
    pc::Frame frame;
    if (!test_support::read_png(snaps_ / (name + ".png"), &frame)) return {};
    if (frame.width != kWidth || frame.height != kHeight) return {};
    std::vector<int> picture(kWidth * kHeight);
    for (size_t i = 0; i < picture.size(); ++i) {
        const uint32_t rgb = frame.pixels[i];
        picture[i] = Nearest(rgb >> 16 & 0xFF, rgb >> 8 & 0xFF, rgb & 0xFF);
    }
    return picture;
}

}  // namespace ripview_test
