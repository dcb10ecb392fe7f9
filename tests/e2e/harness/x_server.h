// A private Xvfb server for one test, on a display number no other server holds, gone with the object.
#pragma once

#include <memory>
#include <string>

#include "program.h"

namespace e2e {

class XServer {
public:
    XServer();
    ~XServer();

    bool ok() const { return ok_; }
    const std::string& display() const { return display_; }

private:
    std::string display_;
    std::unique_ptr<Program> server_;
    bool ok_ = false;
};

}  // namespace e2e
