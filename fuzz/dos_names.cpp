// DOS names of host folders: the input is a folder's host names, one a line (duplicates
// dropped, as a folder holds each name once), followed after a NUL by wildcard patterns.
// Checked: every DOS name fits 8.3, is in upper case, is unique and matches itself and
// "*.*"; the names do not depend on the order of the host names.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/names.h"

namespace names = pc::dos_names;

namespace {

std::vector<std::string> Lines(std::string_view text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        lines.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

void Check(bool ok) {
    if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const size_t split = input.find('\0');
    std::vector<std::string> hosts = Lines(input.substr(0, split));
    const std::vector<std::string> patterns = split == std::string_view::npos
                                                  ? std::vector<std::string>{}
                                                  : Lines(input.substr(split + 1));

    std::set<std::string> seen;
    std::vector<std::string> unique;
    for (std::string& h : hosts)
        if (!h.empty() && seen.insert(h).second) unique.push_back(std::move(h));

    const std::vector<std::string> dos = names::assign_dos_names(unique);
    Check(dos.size() == unique.size());
    std::set<std::string> distinct;
    for (const std::string& d : dos) {
        Check(names::fits_83(d));
        Check(names::dos_upper(d) == d);
        Check(names::wildcard_match(d, d));
        Check(names::wildcard_match("*.*", d));
        Check(distinct.insert(d).second);
    }

    std::vector<std::string> reversed(unique.rbegin(), unique.rend());
    const std::vector<std::string> dos_reversed = names::assign_dos_names(reversed);
    for (size_t i = 0; i < unique.size(); ++i) Check(dos_reversed[unique.size() - 1 - i] == dos[i]);

    for (const std::string& p : patterns) {
        names::fits_83(p);
        for (const std::string& d : dos) names::wildcard_match(p, d);
        names::wildcard_match(p, p);
    }
    return 0;
}
