// A private Xvfb server: the first free display number from one that depends on the test's process.
#include "x_server.h"

#include <unistd.h>

#include <csignal>
#include <thread>

#include "tools.h"

namespace e2e {

XServer::XServer() {
    for (int n = 90 + getpid() % 50; n < 400 && !ok_; ++n) {
        std::string lock = "/tmp/.X" + std::to_string(n) + "-lock";
        if (access(lock.c_str(), F_OK) == 0) continue;
        display_ = ":" + std::to_string(n);
        server_ = std::make_unique<Program>(
            findTool("Xvfb"),
            Program::Options{.args = {display_, "-screen", "0", "1280x800x24", "-nolisten", "tcp"},
                             .limit = std::chrono::minutes(5)});
        std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
        for (int i = 0; i < 200 && !ok_; ++i) {
            ok_ = access(socket.c_str(), F_OK) == 0;
            if (!ok_) std::this_thread::sleep_for(25ms);
        }
        // Another test may have started a server on the same number a moment earlier: then ours
        // has exited, and the socket is not ours.
        if (ok_ && server_->wait(200ms) != -1) ok_ = false;
        if (!ok_) server_.reset();
    }
}

XServer::~XServer() {
    if (server_) server_->kill(SIGTERM), server_->wait(5s);
}

}  // namespace e2e
