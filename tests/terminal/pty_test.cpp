// The test program on a terminal of our own (a pseudo-terminal whose answers we choose):
// the graphics path follows what the terminal says it can show.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr auto kPatience = std::chrono::seconds(10);
constexpr char kDeviceAttributesQuery[] = "\x1b[c";
constexpr char kKittyGraphicsQuery[] = "\x1b_Gi=31,";

using Settings = std::vector<std::pair<const char*, const char*>>;

class FakeTerminal {
   public:
    // Starts the test program on a 100x30 terminal of 8x16-pixel cells, an xterm outside
    // any multiplexer unless `env` says otherwise.
    explicit FakeTerminal(const char* colorterm, const Settings& env = {}) {
        struct winsize size = {30, 100, 800, 480};
        pid_ = forkpty(&fd_, nullptr, nullptr, &size);
        if (pid_ == 0) {
            setenv("ARTPACK_FRONTEND", "terminal", 1);
            setenv("SDL_AUDIODRIVER", "none", 1);
            setenv("TERM", "xterm-256color", 1);
            setenv("COLORTERM", colorterm, 1);
            unsetenv("TMUX");
            unsetenv("STY");
            for (const auto& [name, value] : env) setenv(name, value, 1);
            execl(PCDEMO, PCDEMO, static_cast<char*>(nullptr));
            _exit(127);
        }
    }
    ~FakeTerminal() {
        if (pid_ > 0 && !reaped_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (fd_ >= 0) close(fd_);
    }
    bool started() const { return pid_ > 0; }

    void send(const std::string& bytes) {
        ASSERT_EQ(write(fd_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }

    // Reads output until `what` has come (looking from `from`); false on timeout or end.
    bool read_until(const std::string& what, size_t from = 0) {
        const auto give_up = std::chrono::steady_clock::now() + kPatience;
        while (output.find(what, from) == std::string::npos) {
            if (std::chrono::steady_clock::now() > give_up) return false;
            struct pollfd p = {fd_, POLLIN, 0};
            if (poll(&p, 1, 50) <= 0) continue;
            char buffer[65536];
            const ssize_t n = read(fd_, buffer, sizeof buffer);
            if (n <= 0) return false;
            output.append(buffer, static_cast<size_t>(n));
        }
        return true;
    }

    int wait_exit() {
        int status = 0;
        reaped_ = waitpid(pid_, &status, 0) == pid_;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string output;

   private:
    int fd_ = -1;
    pid_t pid_ = -1;
    bool reaped_ = false;
};

struct Case {
    const char* name;
    std::string answers;  // what the terminal says to the queries
    std::string image;    // what the graphics screen must begin with
    std::string erase;    // what going back to text must send ("" when nothing special)
};

TEST(FakeTerminal, GraphicsTakeThePathTheTerminalOffers) {
    const Case cases[] = {
        {"sixel in the device attributes", "\x1b[?62;4;22c", "\x1bP", ""},
        {"kitty graphics answered", "\x1b_Gi=31;OK\x1b\\\x1b[?62;22c", "\x1b_Ga=T", "\x1b_Ga=d"},
        {"neither: block symbols", "\x1b[?62;22c", "\xe2\x96", ""},  // U+2580-U+25BF
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeTerminal t("truecolor");
        ASSERT_TRUE(t.started());
        ASSERT_TRUE(t.read_until(kDeviceAttributesQuery));
        EXPECT_NE(t.output.find(kKittyGraphicsQuery), std::string::npos);
        t.send(c.answers);
        ASSERT_TRUE(t.read_until("PC DEMO"));
        const size_t before = t.output.size();
        t.send("g");
        ASSERT_TRUE(t.read_until(c.image, before)) << "no image";
        EXPECT_EQ(t.output.find("PC DEMO", before), std::string::npos);
        const size_t graphics = t.output.size();
        t.send("x");
        ASSERT_TRUE(t.read_until("PC DEMO", graphics));
        if (!c.erase.empty()) {
            EXPECT_NE(t.output.find(c.erase, graphics), std::string::npos);
        }
        t.send("\x1b");
        EXPECT_EQ(t.wait_exit(), 0);
    }
}

// tmux and screen take an application string for the pane's title, the Linux console
// shows it as text: there the program asks with none.
TEST(FakeTerminal, NoApplicationStringWhereItWouldShowOrStay) {
    const struct {
        const char* name;
        Settings env;
    } cases[] = {
        {"inside tmux", {{"TMUX", "/tmp/tmux-0/default,1,0"}, {"TERM", "tmux-256color"}}},
        {"inside screen", {{"STY", "1.pts-0.host"}, {"TERM", "screen"}}},
        {"a screen terminal type alone", {{"TERM", "screen-256color"}}},
        {"the Linux console", {{"TERM", "linux"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeTerminal t("truecolor", c.env);
        ASSERT_TRUE(t.started());
        ASSERT_TRUE(t.read_until(kDeviceAttributesQuery));
        EXPECT_EQ(t.output.find("\x1b_"), std::string::npos);
        t.send("\x1b[?62;22c");
        ASSERT_TRUE(t.read_until("PC DEMO"));
        t.send("\x1b");
        EXPECT_EQ(t.wait_exit(), 0);
    }
}

TEST(FakeTerminal, KittyKeyboardIsSwitchedOnAndOff) {
    FakeTerminal t("truecolor");
    ASSERT_TRUE(t.started());
    ASSERT_TRUE(t.read_until(kDeviceAttributesQuery));
    t.send("\x1b[?0u\x1b[?62c");
    ASSERT_TRUE(t.read_until("\x1b[>1u"));
    ASSERT_TRUE(t.read_until("PC DEMO"));
    t.send("\x1b[27u");  // Esc in kitty's form: no waiting
    EXPECT_EQ(t.wait_exit(), 0);
    t.read_until("pcdemo ended");
    const size_t off = t.output.rfind("\x1b[<u");
    ASSERT_NE(off, std::string::npos);
    EXPECT_LT(off, t.output.find("\x1b[?1049l"));
}

}  // namespace
