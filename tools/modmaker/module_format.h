// What kind of tracker module a file is, told by its own signature, so that messages name
// it ("an S3M module") and the converter knows whose rules it follows: the Amiga's for the
// MOD family (its pitch from the PAL machine's clock), the format's own for the others.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace modmaker {

enum class Family {
    kMod,  // ProTracker and its kin, 15-sample Soundtracker modules too
    kS3m,
    kXm,
    kIt,
    kOther,  // any other format libxmp reads
};

struct ModuleFormat {
    Family family = Family::kOther;
    std::string name;            // "an S3M module", "an 8-channel MOD (\"8CHN\")"
    bool linear_slides = false;  // pitch slides in sixteenths of a semitone, not periods
};

// The format of `bytes`; `loaded_as` is libxmp's own name for what it read (used for the
// formats without a signature of their own).
ModuleFormat identify_module(const std::vector<uint8_t>& bytes, const std::string& loaded_as);

// The name of a file that nothing reads, by its signature where it has one.
std::string unread_module_name(const std::vector<uint8_t>& bytes);

}  // namespace modmaker
