/*
 * Puts a test on a simulated PC with its own drive C:, and builds the records and tagged files the
 * tests feed to the viewers and the tagger. Press and Check put closures in the one list behind
 * steps(), which is played while the program waits for a key, so steps are queued before the call
 * they drive. SetUp prepares folder, drives and machine in that order, and TearDown undoes them.
 */
#include "test_machine.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>

#include "platform/console.h"
#include "platform/dos.h"
#include "platform/dos/host.h"
#include "platform/machine/machine.h"
#include "platform/video.h"

namespace artview_test {

namespace fs = std::filesystem;
using test_support::steps;

void ResetMachine() {
    pc::Machine& m = pc::machine();
    // The machine outlives a test: it is started once, and later calls just put its state back.
    if (!m.frontend()) m.start("artview-test", test_support::make_step_frontend());
    steps().clear();
    m.clear_keys();
    pc::set_video_mode(pc::kTextMode);
    pc::text_window(1, 1, pc::kColumns, pc::kRows);
    pc::set_text_attr(0x07);
    pc::set_critical_handler(nullptr);
}

void Press(std::initializer_list<artview::KEY_T> keys) {
    // Copied, because the initializer list's array is gone by the time the step runs.
    std::vector<artview::KEY_T> words(keys);
    steps().push_back([words] {
        for (artview::KEY_T w : words) pc::machine().push_key(w);
    });
}

void Check(std::function<void()> check) {
    steps().push_back(std::move(check));
}

size_t StepsLeft() {
    // Keys already pushed but not yet read count too, so 0 means the script was used up.
    return steps().size() + pc::machine().keys_in_buffer();
}

bool Blinking() {
    return pc::machine().screen.blink_enabled;
}

artview::SAUCEREC Record(uint8_t datatype, uint8_t filetype, uint16_t tinfo1, uint16_t tinfo2,
                         uint8_t flags, int32_t filesize) {
    artview::SAUCEREC r{};
    std::memcpy(r.ID, "SAUCE", 5);
    std::memcpy(r.Version, "00", 2);
    r.DataType = datatype;
    r.FileType = filetype;
    r.TInfo1 = tinfo1;
    r.TInfo2 = tinfo2;
    r.TFlags = flags;
    r.FileSize = filesize;
    return r;
}

std::string RecordBytes(const artview::SAUCEREC& sauce) {
    return std::string(reinterpret_cast<const char*>(&sauce), sizeof sauce);
}

artview::SAUCEINFO_T Info(const artview::SAUCEREC& sauce, uint32_t artLength) {
    artview::SAUCEINFO_T info{};
    info.rec = sauce;
    info.found = 1;
    info.artLength = artLength;
    // Comes last, as it works on the record and length filled in above.
    artview::SAUCE_Settings(&info);
    return info;
}

std::string Tagged(const std::string& data, const artview::SAUCEREC& sauce) {
    return data + static_cast<char>(artview::kEndOfFileMark) + RecordBytes(sauce);
}

void ArtFolder::SetUp() {
    // A writable array, since mkdtemp replaces the X's in place.
    char pattern[] = "/tmp/artview_test_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    top_ = pattern;
    c_ = top_ / "c";
    fs::create_directories(c_);
    saved_cwd_ = fs::current_path();
    const std::string drives = "C=" + c_.string() + ",D=" + (top_ / "missing").string();
    fs::current_path(c_);
    pc::dos_host::load_drives(drives);
    ResetMachine();
}

void ArtFolder::TearDown() {
    pc::set_critical_handler(nullptr);
    // Leaves the scratch folder before it is removed.
    fs::current_path(saved_cwd_);
    pc::dos_host::load_drives("");
    fs::remove_all(top_);
}

void ArtFolder::WriteFile(const std::string& name, const std::string& bytes) {
    std::ofstream(c_ / name, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace artview_test
