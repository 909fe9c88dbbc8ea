// A scratch folder laid out as drive C: (the test's working directory is C:\WORK) and a
// drive D: whose folder is missing, for the DOS service tests.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/dos.h"
#include "platform/dos/handles.h"
#include "platform/dos/host.h"

namespace dos_test {

namespace fs = std::filesystem;

inline void write_file(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

inline std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The names a search reports, in its order ("18" alone when it found nothing).
inline std::vector<std::string> search_names(const char* pattern, uint8_t mask) {
    std::vector<std::string> names;
    pc::FindData found{};
    int rc = pc::find_first(pattern, mask, &found);
    while (rc == pc::kDosOk) {
        names.emplace_back(found.name);
        rc = pc::find_next(&found);
    }
    if (names.empty()) names.push_back(std::to_string(rc));
    return names;
}

class DosFolder : public ::testing::Test {
   protected:
    void SetUp() override {
        char pattern[] = "/tmp/dos_test_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        top_ = pattern;
        c_ = top_ / "c";
        work_ = c_ / "WORK";
        fs::create_directories(work_);
        saved_cwd_ = fs::current_path();
        use_drives("C=" + c_.string() + ",D=" + (top_ / "missing").string(), work_);
    }

    void TearDown() override {
        pc::set_critical_handler(nullptr);
        pc::dos_host::inject_write_fault(-1, 0);
        pc::dos_host::inject_sync_fault(0);
        fs::current_path(saved_cwd_);
        pc::dos_host::load_drives("");
        fs::permissions(top_, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(top_);
    }

    // Starts the drives afresh with `setting`, in the host folder `cwd`.
    static void use_drives(const std::string& setting, const fs::path& cwd) {
        fs::current_path(cwd);
        pc::dos_host::load_drives(setting);
    }

    fs::path top_, c_, work_, saved_cwd_;
};

}  // namespace dos_test
