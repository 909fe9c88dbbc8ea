// Real pictures whose lines end in LF alone (or begin with a lone CR) draw exactly as the
// same pictures with CR LF line ends.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/files.h"
#include "tests/support/program_run.h"
#include "viewer_run.h"

namespace fs = std::filesystem;

namespace ripview_test {
namespace {

// Every line end (CR LF, LF alone, CR alone) written as CR LF.
std::string WithCrLf(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            out += "\r\n";
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

class CorpusLineEnds : public ::testing::Test {
   protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("ripview-line-ends-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path dir_;
};

TEST_F(CorpusLineEnds, LfOnlyPicturesDrawAsWithCrLf) {
    const fs::path rip = fs::path(CORPUS_DIR) / "rip";
    if (!fs::is_directory(rip)) GTEST_SKIP() << "no corpus at " << rip;
    // maxed.rip: LF alone, with commands continued over line ends; PlaneOverMeadow.rip:
    // a lone CR first, then LF alone.
    for (const char* name : {"maxed.rip", "PlaneOverMeadow.rip"}) {
        SCOPED_TRACE(name);
        const std::string original = test_support::read_file(rip / name);
        ASSERT_FALSE(original.empty());
        ASSERT_EQ(original.find("\r\n"), std::string::npos) << "no longer a file without CR LF";
        const fs::path pack = dir_ / name;
        fs::create_directories(pack);
        std::ofstream(pack / "ASIS.RIP", std::ios::binary) << original;
        std::ofstream(pack / "CRLF.RIP", std::ios::binary) << WithCrLf(original);
        std::ofstream(pack / "KOLTRIP.DAT", std::ios::binary)
            << CollectionFile({{"ASIS", "as it is"}, {"CRLF", "CR LF"}});

        test_support::RunOptions run;
        run.program = test_support::pack_program("ripview");
        run.dir = pack;
        run.keys =
            "key Enter\nsnap asis\nkey Esc\nkey Down\nkey Enter\nsnap crlf\nkey Esc\nkey Esc\n";
        const test_support::RunResult r = test_support::run_program(run);
        ASSERT_EQ(r.status, 1) << r.err;
        const std::string as_is = test_support::read_file(pack / "snaps/asis.png");
        ASSERT_FALSE(as_is.empty());
        EXPECT_TRUE(as_is == test_support::read_file(pack / "snaps/crlf.png"));
    }
}

}  // namespace
}  // namespace ripview_test
