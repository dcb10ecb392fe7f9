// The private X server: the first free display number from a per-process start, checked to be ours.
#include "x_server.h"

#include <unistd.h>
#include <xcb/xcb.h>

#include <thread>

#include "tools.h"

namespace e2e {

XServer::XServer(std::vector<std::string> options) {
    for (int n = 90 + getpid() % 50; n < 400 && !ok_; ++n) {
        std::string lock = "/tmp/.X" + std::to_string(n) + "-lock";
        if (access(lock.c_str(), F_OK) == 0) continue;
        display_ = ":" + std::to_string(n);
        std::vector<std::string> args = {display_, "-screen", "0", "1280x800x24", "-nolisten", "tcp", "-noreset"};
        args.insert(args.end(), options.begin(), options.end());
        server_ = std::make_unique<Program>(findTool("Xvfb"),
                                            Program::Options{.args = args, .limit = std::chrono::minutes(5)});
        // Up once it takes connections: a socket file alone may be left over from a server killed earlier.
        for (int i = 0; i < 200 && !ok_; ++i) {
            xcb_connection_t* c = xcb_connect(display_.c_str(), nullptr);
            ok_ = !xcb_connection_has_error(c);
            xcb_disconnect(c);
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
