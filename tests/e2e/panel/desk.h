// The island on a private X server without a window manager, over a plain full-screen window that
// holds the keyboard and reports the clicks that reach it.
#pragma once

#include <QTemporaryDir>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "program.h"
#include "quiet_env.h"
#include "tools.h"
#include "x_server.h"

namespace e2e {

struct Desk {
    XServer x;
    QTemporaryDir dir;
    std::unique_ptr<Program> backdrop, island;
    std::string backdropId;

    // No bus and no sound server: only the display is there.
    std::map<std::string, std::string> env() const {
        return quietEnv(dir, {{"DISPLAY", x.display()}, {"QT_QPA_PLATFORM", ""}});
    }

    bool start() {
        if (!x.ok()) return false;
        backdrop = std::make_unique<Program>(BACKDROP, Program::Options{.env = env()});
        std::string ready = backdrop->readLine().value_or("");
        if (ready.rfind("ready ", 0) != 0) return false;
        backdropId = ready.substr(6);
        island = std::make_unique<Program>(binPath("ostrelisland"), Program::Options{.env = env()});
        return island->readLine() == R"({"e":"ready"})" && island->readLine().has_value();  // then "screens"
    }

    std::string xdotool(std::vector<std::string> args) {
        Program p(findTool("xdotool"), {.args = std::move(args), .env = env()});
        std::string out;
        while (auto line = p.readLine()) out += *line + "\n";
        p.wait();
        return out;
    }

    std::string islandWindow() {
        std::string ids = xdotool({"search", "--onlyvisible", "--class", "ostrelisland"});
        return ids.substr(0, ids.find('\n'));
    }
    std::string focus() {
        std::string f = xdotool({"getwindowfocus"});
        return f.substr(0, f.find('\n'));
    }
    // The focused window once it is `expected`, or whatever holds the focus after the wait: a loaded
    // machine may take a while to hand the keyboard over.
    std::string focusOnceItIs(const std::string& expected, std::chrono::milliseconds wait = 5s) {
        const auto end = std::chrono::steady_clock::now() + wait;
        std::string f = focus();
        while (f != expected && std::chrono::steady_clock::now() < end) {
            std::this_thread::sleep_for(50ms);
            f = focus();
        }
        return f;
    }

    // The next line of the backdrop, or "" when nothing comes.
    std::string seen(std::chrono::milliseconds wait = 3s) { return backdrop->readLine(wait).value_or(""); }
};

}  // namespace e2e
