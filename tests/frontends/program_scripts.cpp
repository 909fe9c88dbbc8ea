#include "tests/frontends/program_scripts.h"

#include <cctype>
#include <map>
#include <stdexcept>

namespace frontend_test {
namespace {

struct KeyNames {
    const char* x;
    const char* tmux;
};

// The keys the scripts press, by their key-script names.
const std::map<std::string, KeyNames>& key_names() {
    static const std::map<std::string, KeyNames> names = {
        {"Enter", {"Return", "Enter"}}, {"Esc", {"Escape", "Escape"}},
        {"Space", {"space", "Space"}},  {"Backspace", {"BackSpace", "BSpace"}},
        {"Up", {"Up", "Up"}},           {"Down", {"Down", "Down"}},
        {"Left", {"Left", "Left"}},     {"Right", {"Right", "Right"}},
        {"Home", {"Home", "Home"}},     {"End", {"End", "End"}},
        {"PgUp", {"Prior", "PPage"}},   {"PgDn", {"Next", "NPage"}},
        {"F1", {"F1", "F1"}},           {"F2", {"F2", "F2"}},
        {"F3", {"F3", "F3"}},
    };
    return names;
}

std::vector<std::vector<Key>> steps(std::initializer_list<std::vector<std::string>> names) {
    std::vector<std::vector<Key>> out;
    for (const std::vector<std::string>& step : names) {
        std::vector<Key> keys;
        for (const std::string& name : step) keys.push_back(key(name));
        out.push_back(keys);
    }
    return out;
}

// The pack's sample art, the browser's list starting C:, D:, ..\, ABYSS.ANS (460 lines),
// BULLETIN.ANS (a PCBoard bulletin: the scroller). D: is not ready.
ProgramScript artview_script() {
    ProgramScript s{"artview", {"samples"}, true, {}, 0};
    s.steps = steps({
        {"Down", "Down"},  // ..\ (a move in the browser)
        {"Down"},          // ABYSS.ANS
        {"Enter"},         // shown in the scroller
        {"Down", "PgDn"},  // scrolled a row and a page
        {"End"},
        {"Up"},
        {"Esc"},    // back in the browser
        {"Down"},   // BULLETIN.ANS
        {"Enter"},  // shown in the scroller
        {"Esc"},    // back in the browser
        {"Home"},   // C:
        {"Down"},   // D:
        {"Enter"},  // "Drive D: not ready", Retry and Cancel
        {"Right"},  // Cancel
        {"Enter"},  // back in the browser
        {"Esc"},    // the exit screen, and the end
    });
    return s;
}

// The collection of the pack: KOLTLOGO, SUNSET, NIGHTCTY, ...
ProgramScript ripview_script() {
    ProgramScript s{"ripview", {}, false, {}, 1};
    s.steps = steps({
        {"Down", "Down"},  // NIGHTCTY
        {"Up"},            // SUNSET
        {"F1"},            // the help box
        {"Space"},         // gone again
        {"F3"},            // the pictures of the folder
        {"F2"},            // the collection
        {"Down"},
        {"Enter"},  // the picture on the EGA screen
        {"Esc"},    // the menu
        {"Esc"},    // the closing banner, and the end
    });
    return s;
}

// The artist's questions: a field typed in, a field left with Esc, the section left
// incomplete; Ctrl+Break ends the form.
ProgramScript appform_script() {
    ProgramScript s{"appform", {}, false, {}, 255};
    s.steps = steps({
        {"Down", "Down"},  // COURRIER
        {"Up", "Up"},      // ARTIST
        {"Enter"},         // the artist's questions
        {"Enter"},         // the first field open
    });
    s.steps.push_back(typed("ANSi"));
    s.steps.push_back({key("Backspace")});
    s.steps.push_back({key("Enter")});  // kept
    s.steps.push_back({key("Down"), key("Enter")});
    s.steps.push_back(typed("xy"));
    s.steps.push_back({key("Esc")});    // the old answer kept
    s.steps.push_back({key("Esc")});    // "INCOMPLETE..."
    s.steps.push_back({key("break")});  // the end
    return s;
}

// The setup's menus with the card None (a window or terminal may have no audio device),
// then the song behind its picture until a key.
ProgramScript songintro_script() {
    ProgramScript s{"songintro", {}, false, {}, 0};
    s.steps = steps({
        {"Down", "Down"},    // from Sound Blaster to Sound Blaster Pro
        {"Up", "Up", "Up"},  // None
        {"Enter"},           // the I/O port
        {"Esc"},             // back on the card menu
        {"Enter"},           // the I/O port again, at 220
        {"Down"},
        {"Up"},     // 220, where the cards answer
        {"Enter"},  // the IRQ line
        {"Enter"},  // the DMA channel
        {"Enter"},  // the mixing rate
        {"Enter"},  // the song behind its picture
        {"Esc"},    // faded out, the end text, and the end
    });
    return s;
}

}  // namespace

Key key(const std::string& name) {
    if (name == "break") return {"break", "ctrl+c", "C-c"};
    const auto found = key_names().find(name);
    if (found == key_names().end()) throw std::invalid_argument("no key " + name);
    return {"key " + name, found->second.x, found->second.tmux};
}

std::vector<Key> typed(const std::string& text) {
    std::vector<Key> keys;
    for (char c : text) {
        if (!std::isalnum(static_cast<unsigned char>(c)))
            throw std::invalid_argument("only letters and digits are typed");
        const std::string ch(1, c);
        keys.push_back({"type " + ch, ch, ch});
    }
    return keys;
}

std::vector<Key> ProgramScript::keys() const {
    std::vector<Key> all;
    for (const std::vector<Key>& step : steps) all.insert(all.end(), step.begin(), step.end());
    return all;
}

const ProgramScript& program_script(const std::string& program) {
    static const std::map<std::string, ProgramScript> scripts = {
        {"artview", artview_script()},
        {"ripview", ripview_script()},
        {"appform", appform_script()},
        {"songintro", songintro_script()},
    };
    return scripts.at(program);
}

}  // namespace frontend_test
