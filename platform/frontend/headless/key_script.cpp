#include "platform/frontend/headless/key_script.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <optional>
#include <string_view>

#include "platform/machine/cp437.h"
#include "platform/machine/keymap.h"
#include "platform/machine/quoted_name.h"

namespace pc {
namespace {

constexpr int kMostRepeats = 100000;
constexpr size_t kShortestLine = 6;  // "break" and the line end
// All waits of a script together: a day of machine time, far from where its nanosecond
// count would overflow.
constexpr int64_t kMostWaitMs = 24 * 60 * 60 * 1000;

std::string_view trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

bool starts_with_nocase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

template <typename T>
bool parse_number(std::string_view s, T* value, int base = 10) {
    if (s.empty()) return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), *value, base);
    return ec == std::errc() && end == s.data() + s.size();
}

// The key word a name stands for, with optional Shift+/Ctrl+/Alt+ in front.
std::optional<uint16_t> key_word(std::string_view name) {
    KeyMods mods;
    for (;;) {
        if (starts_with_nocase(name, "shift+") && name.size() > 6) {
            mods.shift = true;
            name.remove_prefix(6);
        } else if (starts_with_nocase(name, "ctrl+") && name.size() > 5) {
            mods.ctrl = true;
            name.remove_prefix(5);
        } else if (starts_with_nocase(name, "alt+") && name.size() > 4) {
            mods.alt = true;
            name.remove_prefix(4);
        } else {
            break;
        }
    }
    if (name.size() >= 3 && name.front() == '\'' && name.back() == '\'') {
        const std::string c = utf8_to_cp437(std::string(name.substr(1, name.size() - 2)));
        if (c.size() != 1) return std::nullopt;
        const uint16_t word = bios_key_char(static_cast<uint8_t>(c[0]), mods);
        if (word == 0) return std::nullopt;
        return word;
    }
    if (starts_with_nocase(name, "0x")) {
        unsigned word = 0;
        if (!parse_number(name.substr(2), &word, 16) || word > 0xFFFF) return std::nullopt;
        return static_cast<uint16_t>(word);
    }
    if (auto key = key_by_name(name)) return bios_key(*key, mods);
    return std::nullopt;
}

// One line's steps; false with a message when it cannot be read. `waited` sums the waits
// so far.
bool parse_line(std::string_view line, int number, std::vector<ScriptStep>* steps, int64_t* waited,
                std::string* message) {
    std::string_view rest = trim(line);
    if (rest.empty() || rest.front() == '#') return true;
    const size_t space = rest.find_first_of(" \t");
    const std::string_view command = rest.substr(0, space);
    std::string_view argument =
        space == std::string_view::npos ? std::string_view() : rest.substr(space + 1);
    if (command == "type") {
        // The text is taken as it stands after one separating blank: '#' is text here.
        const std::string_view raw = line.substr(line.find("type") + 4);
        std::string text = utf8_to_cp437(std::string(raw.empty() ? raw : raw.substr(1)));
        for (char c : text) {
            if (bios_key_char(static_cast<uint8_t>(c)) == 0) {
                *message = "no key types this character";
                return false;
            }
        }
        if (!text.empty())
            steps->push_back({ScriptStep::Kind::Type, 0, 0, std::move(text), number});
        return true;
    }
    // Other commands may carry a trailing comment.
    argument = trim(argument.substr(0, argument.find('#')));
    if (command == "key") {
        std::string_view name = argument, repeat;
        const size_t gap = argument.find_first_of(" \t");
        if (gap != std::string_view::npos) {
            name = argument.substr(0, gap);
            repeat = trim(argument.substr(gap));
        }
        const std::optional<uint16_t> word = key_word(name);
        if (!word) {
            *message = "unknown key";
            return false;
        }
        int times = 1;
        if (!repeat.empty() && (repeat[0] != 'x' || !parse_number(repeat.substr(1), &times) ||
                                times < 1 || times > kMostRepeats)) {
            *message = "a repeat is written xN";
            return false;
        }
        steps->push_back({ScriptStep::Kind::Key, *word, 0, {}, number, times});
        return true;
    }
    if (command == "wait") {
        int64_t ms = 0;
        if (!parse_number(argument, &ms) || ms < 0) {
            *message = "wait takes milliseconds";
            return false;
        }
        if (ms > kMostWaitMs - *waited) {
            *message = "the waits add up to more than a day";
            return false;
        }
        *waited += ms;
        steps->push_back({ScriptStep::Kind::Wait, 0, ms, {}, number});
        return true;
    }
    if (command == "snap") {
        if (argument.empty() || argument.find_first_of("/\\") != std::string_view::npos ||
            argument == "." || argument == "..") {
            *message = "snap takes a plain file name";
            return false;
        }
        steps->push_back({ScriptStep::Kind::Snap, 0, 0, std::string(argument), number});
        return true;
    }
    if (command == "break" && argument.empty()) {
        steps->push_back({ScriptStep::Kind::Break, 0, 0, {}, number});
        return true;
    }
    *message = "unknown command";
    return false;
}

// Reads what `fd` holds, up to one byte past the limit so that a file that grew since its
// size was looked at is still found too large. False on a read error.
bool read_at_most(int fd, size_t limit, std::string* text) {
    text->clear();
    char chunk[1 << 16];
    while (text->size() <= limit) {
        const ssize_t n = ::read(fd, chunk, std::min(sizeof chunk, limit + 1 - text->size()));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) break;
        text->append(chunk, static_cast<size_t>(n));
    }
    return true;
}

}  // namespace

bool read_key_script(const std::string& path, std::string* text, std::string* message) {
    // Not waiting on the open: a pipe without a writer is refused below, not waited for.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        *message = "cannot read the key script " + quoted_name(path);
        return false;
    }
    const std::string too_large = "the key script " + quoted_name(path) + " is larger than " +
                                  std::to_string(kMostScriptBytes >> 20) + " MiB";
    struct stat st;
    bool ok = false;
    if (fstat(fd, &st) != 0) {
        *message = "cannot read the key script " + quoted_name(path);
    } else if (!S_ISREG(st.st_mode)) {
        *message = "the key script " + quoted_name(path) + " is not a regular file";
    } else if (static_cast<uint64_t>(st.st_size) > kMostScriptBytes) {
        *message = too_large;
    } else if (!read_at_most(fd, kMostScriptBytes, text)) {
        *message = "cannot read the key script " + quoted_name(path);
    } else if (text->size() > kMostScriptBytes) {
        *message = too_large;
    } else {
        ok = true;
    }
    ::close(fd);
    if (!ok) text->clear();
    return ok;
}

bool parse_key_script(const std::string& text, std::vector<ScriptStep>* steps, ScriptError* error) {
    // Room for a step a line, but no more steps than the shortest command ("break" and its
    // line end) fits in the text: reserved once, the steps are not copied as they grow.
    const size_t lines = static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
    steps->reserve(steps->size() + std::min(lines, text.size() / kShortestLine + 1));
    int number = 0;
    int64_t waited = 0;
    for (size_t at = 0; at < text.size();) {
        const size_t end = std::min(text.find('\n', at), text.size());
        std::string_view line(text.data() + at, end - at);
        at = end + 1;
        ++number;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        std::string message;
        if (!parse_line(line, number, steps, &waited, &message)) {
            error->line = number;
            error->message = message + ": \"" + escaped_text(line) + "\"";
            return false;
        }
    }
    return true;
}

}  // namespace pc
