// A private Xvfb server of 1280 × 800 on a display number no other test uses.
#pragma once

#include <memory>
#include <string>

#include "program.h"

namespace e2e {

class XServer {
public:
    XServer();
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    bool ok() const { return ok_; }
    const std::string& display() const { return display_; }

private:
    std::string display_;
    std::unique_ptr<Program> server_;
    bool ok_ = false;
};

}  // namespace e2e
