// Runs the built viewer headless from a fixture folder with a key script, as a user would
// start it from the pack, and reads back its snapshots.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/program_run.h"

namespace ripview_test {

using Outcome = test_support::RunResult;

// A KOLTRIP.DAT of the given (name, description) pairs, with the marker byte of its count.
std::string CollectionFile(const std::vector<std::pair<std::string, std::string>>& entries);

class ViewerRun : public ::testing::Test {
   protected:
    void SetUp() override;
    void TearDown() override;

    void WriteFile(const std::string& name, const std::string& bytes);
    // Runs program_ in dir_ with `script` and the command-line arguments `args`.
    Outcome Play(const std::string& script, std::vector<std::string> args = {});

    // A text-mode snapshot's cells.
    std::string Snap(const std::string& name) const;
    // The characters of `count` cells from column x, row y (1-based) of a text snapshot.
    static std::string Text(const std::string& snap, int x, int y, int count);
    static uint8_t Attr(const std::string& snap, int x, int y);
    // A graphics snapshot as colour numbers of the default palette (nearest colour).
    std::vector<int> Picture(const std::string& name) const;

    std::filesystem::path dir_;  // the viewer's current directory
    std::filesystem::path snaps_;
    // The program run: the pack's alone in a folder of its own, so that only the files of
    // dir_ are found; a test may run the pack's own instead.
    std::filesystem::path program_;
};

constexpr int kWidth = 640;
constexpr int kHeight = 350;

inline int At(const std::vector<int>& picture, int x, int y) {
    return picture[y * kWidth + x];
}

}  // namespace ripview_test
