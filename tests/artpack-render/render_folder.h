// The renderer's tests' fixture: a scratch folder of the test's own, the inputs written into
// it, and the renderer run from it as a user runs it.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/program_run.h"

namespace artpack_render_test {

class RenderFolder : public ::testing::Test {
   protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = std::filesystem::temp_directory_path() /
               ("artpack-render-" + std::to_string(getpid()) + "-" + info->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    void Write(const std::string& name, const std::string& bytes) {
        std::ofstream(dir_ / name, std::ios::binary) << bytes;
    }
    test_support::RunResult Render(std::vector<std::string> args) {
        return test_support::run_program({.program = test_support::pack_program("artpack-render"),
                                          .dir = dir_,
                                          .drives = "",
                                          .args = std::move(args)});
    }

    // In a child process: becomes the renderer with `args`; 127 when it cannot.
    [[noreturn]] static void BecomeRenderer(const std::vector<std::string>& args) {
        const std::string program = test_support::pack_program("artpack-render").string();
        std::vector<char*> argv = {const_cast<char*>(program.c_str())};
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        _exit(127);
    }

    std::filesystem::path dir_;
};

}  // namespace artpack_render_test
