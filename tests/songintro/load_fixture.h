// A scratch folder as the current directory (drive C:) for the loader's tests, and the
// sound kit started with the kind of sample memory a case asks for.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/dos/host.h"
#include "platform/dsik/sample_memory.h"
#include "songintro/load.h"

namespace songintro_test {

enum class Kit { kNone, kMain, kCard, kSilent };

constexpr size_t kCardBytes = 1 << 20;

inline void StartKit(Kit kit) {
    switch (kit) {
        case Kit::kNone:
            pc::dsik::close_sample_memory();
            break;
        case Kit::kMain:
            pc::dsik::use_main_memory();
            break;
        case Kit::kCard:
            pc::dsik::use_card_memory(kCardBytes);
            break;
        case Kit::kSilent:
            pc::dsik::use_no_memory();
            break;
    }
}

// After a load and its free: the kit holds no sample, and card memory is all free again.
inline void ExpectEverythingGivenBack(Kit kit) {
    EXPECT_EQ(pc::dsik::samples_held(), 0u);
    if (kit == Kit::kCard) {
        EXPECT_EQ(pc::dsik::card_memory_free(), kCardBytes);
    }
}

class LoadFolder : public ::testing::Test {
   protected:
    void SetUp() override {
        home_ = std::filesystem::current_path();
        dir_ = std::filesystem::temp_directory_path() /
               ("songintro-load-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        std::filesystem::current_path(dir_);
        pc::dos_host::load_drives("C=" + dir_.string());
        songintro::DSMStatus = 0;
    }
    void TearDown() override {
        pc::dsik::close_sample_memory();
        std::filesystem::current_path(home_);
        pc::dos_host::load_drives("");
        std::filesystem::remove_all(dir_);
    }
    void Write(const std::string& name, const std::string& bytes) {
        std::ofstream(dir_ / name, std::ios::binary) << bytes;
    }
    std::filesystem::path home_, dir_;
};

}  // namespace songintro_test
