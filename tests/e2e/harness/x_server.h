// A private Xvfb for one test on a display number nobody else uses, gone when the object is.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "program.h"

namespace e2e {

class XServer {
public:
    // One 1280 × 800 screen; more Xvfb options may follow.
    explicit XServer(std::vector<std::string> options = {});
    ~XServer();
    bool ok() const { return ok_; }
    const std::string& display() const { return display_; }

private:
    std::string display_;
    std::unique_ptr<Program> server_;
    bool ok_ = false;
};

}  // namespace e2e
