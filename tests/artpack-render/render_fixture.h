// The renderer's text-art tests: the shared scratch folder, the SAUCE records their inputs
// carry, and the pictures read back.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/artpack-render/render_folder.h"
#include "tests/support/files.h"
#include "tests/support/program_run.h"

namespace render_test {

namespace fs = std::filesystem;

// A SAUCE record in the standard layout: DataType, FileType, TInfo1, TInfo2, TFlags (byte
// 105), FileSize and the font name; no comment lines, the rest zero.
inline std::string Record(int data_type, int file_type, int tinfo1, int tinfo2, int flags,
                          int file_size, const std::string& font = "") {
    std::string r(128, '\0');
    r.replace(0, 7, "SAUCE00");
    for (int i = 0; i < 4; ++i) r[90 + i] = static_cast<char>(file_size >> (8 * i));
    r[94] = static_cast<char>(data_type);
    r[95] = static_cast<char>(file_type);
    r[96] = static_cast<char>(tinfo1), r[97] = static_cast<char>(tinfo1 >> 8);
    r[98] = static_cast<char>(tinfo2), r[99] = static_cast<char>(tinfo2 >> 8);
    r[105] = static_cast<char>(flags);
    r.replace(106, font.size(), font);
    return r;
}

class RenderRun : public artpack_render_test::RenderFolder {
   protected:
    // Writes each case's `file` with its `bytes` and renders them all, in one call, into
    // the folder out/.
    template <typename Cases>
    test_support::RunResult RenderAll(const Cases& cases) {
        std::vector<std::string> args = {"-o", "out"};
        for (const auto& c : cases) {
            Write(c.file, c.bytes);
            args.push_back(c.file);
        }
        return Render(args);
    }
    // The picture RenderAll made of `file`.
    pc::Frame Rendered(const std::string& file) { return Png(dir_ / "out" / (file + ".png")); }
    // The browser run headless on `file` (a host path), copied with `perms` alone into the
    // folder art/ of `folder` in the test's scratch folder, with the key script `keys`; its
    // snapshots are in the folder it returns.
    fs::path Browsed(const fs::path& file, const std::string& folder, fs::perms perms,
                     const std::string& keys) {
        const fs::path c = dir_ / folder, snaps = c / "snaps";
        fs::create_directories(c / "art");
        const fs::path copy = c / "art" / file.filename();
        fs::copy_file(file, copy);
        fs::permissions(copy, perms);
        const auto run =
            test_support::run_program({.program = test_support::pack_program("artview"),
                                       .dir = c / "art",
                                       .keys = keys,
                                       .snaps = snaps});
        EXPECT_EQ(run.status, 0) << run.err;
        return snaps;
    }
    pc::Frame Png(const fs::path& path) {
        pc::Frame frame;
        EXPECT_TRUE(test_support::read_png(path, &frame)) << path;
        return frame;
    }
};

}  // namespace render_test
