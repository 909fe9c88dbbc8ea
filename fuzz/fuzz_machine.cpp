#include "fuzz_machine.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/dos/host.h"
#include "platform/frontend/unattended/unattended.h"
#include "platform/machine/machine.h"

namespace fuzz {
namespace {

constexpr uint16_t kEnterKey = 0x1C0D;

// The keys of the machine's frontend: what a harness queues, then its idle keys in turn.
std::shared_ptr<pc::KeyQueue>& Keys() {
    static auto keys = std::make_shared<pc::KeyQueue>(std::vector<uint16_t>{kEnterKey});
    return keys;
}

bool in_temp_folder = false;
std::string temp_folder;

void RemoveTempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(temp_folder, ignored);
}

// The folder is drive C: and nothing else of the host is on a drive. The host working
// directory stays, so relative paths given to the fuzzer keep their meaning. It lies in
// memory where the host has a memory file system: harnesses write each input to a file,
// and on a disk file system rewriting a file waits for the disk.
void EnterTempFolder() {
    const char* base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    std::string name = std::string(base) + "/artpack-fuzz-XXXXXX";
    if (!mkdtemp(name.data())) {
        std::perror("fuzz: temporary folder");
        std::abort();
    }
    temp_folder = name;
    std::atexit(RemoveTempFolder);
    pc::dos_host::load_drives(std::string("C=") + temp_folder);
    in_temp_folder = true;
}

}  // namespace

void StartMachine() {
    if (!in_temp_folder) EnterTempFolder();
    pc::Machine& m = pc::machine();
    if (!m.frontend())
        m.start("FUZZ", pc::make_unattended_frontend(Keys(), pc::KeysRunOut::Return,
                                                     pc::ProgramEnds::Throw));
}

void QueueKeys(const std::vector<uint16_t>& keys) {
    Keys()->queue(keys);
}

void SetIdleKeys(const std::vector<uint16_t>& keys) {
    if (keys.empty()) std::abort();
    Keys()->repeat(keys);
}

void WriteFile(const std::string& name, const uint8_t* bytes, size_t size) {
    const std::string path = temp_folder + "/" + name;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    // A shared host may clear its memory file system under a long run: the folder is made
    // again, under the same name, so the drive still leads to it.
    if (!f && errno == ENOENT && mkdir(temp_folder.c_str(), 0700) == 0)
        f = std::fopen(path.c_str(), "wb");
    if (!f || std::fwrite(bytes, 1, size, f) != size || std::fclose(f) != 0) {
        std::perror("fuzz: writing a file");
        std::abort();
    }
}

std::vector<uint8_t> ReadFile(const std::string& name) {
    const std::string path = temp_folder + "/" + name;
    std::vector<uint8_t> bytes;
    if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
        uint8_t block[4096];
        size_t n = 0;
        while ((n = std::fread(block, 1, sizeof block, f)) > 0)
            bytes.insert(bytes.end(), block, block + n);
        std::fclose(f);
    }
    return bytes;
}

}  // namespace fuzz
