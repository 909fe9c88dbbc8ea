/*
 * Limits lookups to plain names, so the directory search is never handed a path or a wildcard
 * pattern.
 */
#include "ripview/files.h"

#include "platform/dos.h"

namespace ripview {

bool IsPlainName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    // Two dots in a row rule a name out wherever they stand, so "a..b" fails too.
    if (name.find("..") != std::string::npos) return false;
    return name.find_first_of("\\/:*?") == std::string::npos;
}

bool FileExists(const std::string& name) {
    if (!IsPlainName(name)) return false;
    constexpr uint8_t kAnyEntry = pc::kAttrReadOnly | pc::kAttrHidden | pc::kAttrSystem |
                                  pc::kAttrVolume | pc::kAttrDirectory | pc::kAttrArchive;
    pc::FindData found{};
    return pc::find_first(pc::data_file(name).c_str(), kAnyEntry, &found) == pc::kDosOk;
}

}  // namespace ripview
