#include "platform/frontend/terminal/capabilities.h"

#include <chrono>
#include <cstdlib>
#include <string>
#include <string_view>

namespace pc::term {
namespace {

// A 1x1 RGB image that is only checked, never shown; a kitty terminal answers "OK".
constexpr char kKittyGraphicsQuery[] = "\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\";
constexpr char kKittyKeyboardQuery[] = "\x1b[?u";
constexpr char kDeviceAttributesQuery[] = "\x1b[c";
constexpr int64_t kQueryTimeoutNs = 300'000'000;
constexpr std::string_view kSixelAttribute = "4";

bool has_parameter(std::string_view params, std::string_view wanted) {
    size_t i = 0;
    while (i <= params.size()) {
        size_t end = params.find(';', i);
        if (end == std::string_view::npos) end = params.size();
        if (params.substr(i, end - i) == wanted) return true;
        i = end + 1;
    }
    return false;
}

bool set(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

bool starts_with(const char* text, std::string_view prefix) {
    return text && std::string_view(text).substr(0, prefix.size()) == prefix;
}

// Whether the kitty graphics query, an application string, can be sent without changing
// what the user sees: the Linux console knows no such strings and shows them as text, and
// tmux and screen take them as the title of the pane or window, which would stay after
// the program. Those get no such query.
bool application_strings_harmless() {
    const char* term = std::getenv("TERM");
    if (term && std::string_view(term) == "linux") return false;
    if (set("TMUX") || set("STY")) return false;
    return !starts_with(term, "screen") && !starts_with(term, "tmux");
}

}  // namespace

int64_t host_ns() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

Capabilities query_capabilities(const Tty& tty, KeyDecoder& decoder,
                                std::vector<InputEvent>& keys) {
    Capabilities caps;
    std::string queries;
    if (application_strings_harmless()) queries += kKittyGraphicsQuery;
    queries += kKittyKeyboardQuery;
    queries += kDeviceAttributesQuery;
    tty.write(queries);

    const int64_t give_up = host_ns() + kQueryTimeoutNs;
    bool answered = false;
    while (!answered) {
        const int64_t left = give_up - host_ns();
        if (left <= 0) break;
        tty.wait(left);
        decoder.feed(tty.read_available(), host_ns());
        for (InputEvent& e : decoder.take(host_ns())) {
            switch (e.kind) {
                case InputKind::DeviceAttributes:
                    caps.sixel = has_parameter(e.text, kSixelAttribute);
                    answered = true;
                    break;
                case InputKind::KittyGraphics:
                    caps.kitty_graphics = e.text.find(";OK") != std::string::npos;
                    break;
                case InputKind::KittyKeyboard:
                    caps.kitty_keyboard = true;
                    break;
                default:
                    keys.push_back(std::move(e));
            }
        }
    }
    return caps;
}

}  // namespace pc::term
