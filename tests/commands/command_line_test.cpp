// Every command of the pack answers --help and --version on standard output with status 0
// and anything it does not take with a usage line on standard error and status 2; the
// programs' help lists every setting of the README's table, and each command has its
// manual page.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "tests/support/files.h"
#include "tests/support/program_run.h"

namespace {

namespace fs = std::filesystem;

// Runs the commands and compares their exit status and messages with what is expected. Commands()
// supplies the table the help test walks, and ReadmeSettings() reads from the source tree the
// names that the help is checked for. The CommandLine fixture gives a test its own folder, and
// Run() starts a program there with a time limit. The two error tests carry their own tables, and
// the last one also builds the files it needs in that folder.
struct CommandCase {
    const char* name;
    fs::path program;
    bool on_the_pc;  // a program on the PC: its help lists the PC's settings
};

std::vector<CommandCase> Commands() {
    // modmaker's path comes from the MODMAKER macro, not from pack_program(), so the usage-error
    // table below, which finds programs by name, could not take it as it stands.
    return {
        {"artview", test_support::pack_program("artview"), true},
        {"ripview", test_support::pack_program("ripview"), true},
        {"appform", test_support::pack_program("appform"), true},
        {"songintro", test_support::pack_program("songintro"), true},
        {"artpack-render", test_support::pack_program("artpack-render"), false},
        {"modmaker", MODMAKER, false},
    };
}

// The settings the README's table of settings lists.
std::vector<std::string> ReadmeSettings() {
    const std::string readme = test_support::read_file(fs::path(SOURCE_DIR) / "README.md");
    const size_t table = readme.find("## Settings");
    std::vector<std::string> names;
    if (table == std::string::npos) return names;
    // When no later heading follows, find() gives npos; the length is then still past the end, and
    // substr() cuts it to the rest of the text.
    const std::string section = readme.substr(table, readme.find("\n## ", table + 1) - table);
    // A row counts only if it starts its line with the name in backticks: "| `ARTPACK_DRIVES` |
    // ..." gives ARTPACK_DRIVES, while the table's heading and rule lines give nothing.
    const std::regex row("\\n\\| `(ARTPACK_[A-Z_]+)` \\|");
    for (std::sregex_iterator i(section.begin(), section.end(), row), end; i != end; ++i)
        names.push_back((*i)[1]);
    return names;
}

class CommandLine : public ::testing::Test {
   protected:
    void SetUp() override {
        // Process id and test name together keep tests that run at the same time apart. The folder
        // is only cleared here, not created.
        dir_ = fs::temp_directory_path() /
               ("command-line-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    test_support::RunResult Run(const fs::path& program, std::vector<std::string> args) {
        return test_support::run_program(
            {.program = program, .dir = dir_, .args = std::move(args), .timeout_seconds = 30});
    }

    fs::path dir_;
};

TEST_F(CommandLine, HelpAndVersionAnswerOnStandardOutput) {
    const std::vector<std::string> settings = ReadmeSettings();
    // An empty list would let the loop over the settings pass without checking anything, so a
    // heading or row format that no longer matches has to stop the test here.
    ASSERT_GE(settings.size(), 6u) << "the README's table of settings";
    for (const CommandCase& c : Commands()) {
        SCOPED_TRACE(c.name);
        const auto version = Run(c.program, {"--version"});
        EXPECT_EQ(version.status, 0) << version.err;
        EXPECT_EQ(version.out, std::string(c.name) + " (the KOLT art pack) " PACK_VERSION "\n");
        EXPECT_EQ(version.err, "");

        const auto help = Run(c.program, {"--help"});
        EXPECT_EQ(help.status, 0) << help.err;
        // rfind() from position 0 can match only at the start, so 0 means the help begins with
        // this text.
        EXPECT_EQ(help.out.rfind("usage: " + std::string(c.name), 0), 0u) << help.out;
        EXPECT_NE(help.out.find("xit status"), std::string::npos) << help.out;
        EXPECT_NE(help.out.find(std::string("manual page ") + c.name + "(1)"), std::string::npos);
        EXPECT_EQ(help.err, "");
        // The equality works both ways: a PC program must name each setting, and the other
        // commands must name none of them.
        for (const std::string& setting : settings)
            EXPECT_EQ(help.out.find(setting) != std::string::npos, c.on_the_pc) << setting;

        const auto page = fs::path(SOURCE_DIR) / "man" / (std::string(c.name) + ".1");
        EXPECT_NE(test_support::read_file(page).find(".SH EXIT STATUS"), std::string::npos) << page;
    }
}

TEST_F(CommandLine, WhatAProgramDoesNotTakeIsAUsageError) {
    struct Case {
        const char* program;
        std::vector<std::string> args;
        const char* why;
    };
    // The argument named in the message shows how many were accepted: of ". ." the second is
    // refused, and after "--" the "-" passes as the operand, so "." is one too many.
    const Case cases[] = {
        {"artview", {"-x"}, "artview: unknown option -x\n"},
        {"artview", {"--versions"}, "artview: unknown option --versions\n"},
        {"artview", {".", "."}, "artview: unexpected argument .\n"},
        {"ripview", {"--", "-", "."}, "ripview: unexpected argument .\n"},
        {"appform", {"KOLTAPP.TXT"}, "appform: unexpected argument KOLTAPP.TXT\n"},
        {"songintro", {"-v"}, "songintro: unknown option -v\n"},
        {"artpack-render", {"-x", "a.ans"}, "artpack-render: unknown option -x\n"},
    };
    for (const Case& c : cases) {
        // The parentheses make a std::string first; two plain character pointers cannot be added.
        SCOPED_TRACE(c.program + (" " + c.args[0]));
        const auto run = Run(test_support::pack_program(c.program), c.args);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err.rfind(c.why, 0), 0u) << run.err;
        EXPECT_NE(run.err.find("\nusage: " + std::string(c.program)), std::string::npos) << run.err;
    }
}

TEST_F(CommandLine, AFolderOrFileThatCannotBeUsed) {
    fs::create_directories(dir_);
    const std::string fifo = (dir_ / "pipe.ans").string();
    // A plain open of a pipe for reading waits for a writer, and none comes here.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        const char* name;
        std::string operand;
        const char* why;
    };
    const Case cases[] = {
        {"not there", (dir_ / "missing.ans").string(), "No such file or directory"},
        {"in a folder that is not there", (dir_ / "no/logo.ans").string(),
         "No such file or directory"},
        {"empty", "", "No such file or directory"},
        {"neither a file nor a folder", fifo, "not a file or a folder"},
        {"on none of the drives", test_support::pack_program("KOLTRIP.DAT").string(),
         "on none of the PC's drives (ARTPACK_DRIVES)"},
    };
    for (const char* program : {"artview", "ripview"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(program) + ": " + c.name);
            // The drives are the run's folder alone, so the pack folder is on none of them.
            const auto run = Run(test_support::pack_program(program), {c.operand});
            EXPECT_EQ(run.status, 2);
            // The whole text is compared, so no usage line may follow, although the status is 2
            // here too. The empty operand leaves its place blank: "artview: : No such file or
            // directory".
            EXPECT_EQ(run.err, std::string(program) + ": " + c.operand + ": " + c.why + "\n");
        }
    }
}

}  // namespace
