// A dbusmock service on a private bus for one test, and calls to it (its Mock methods too) with gdbus.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "private_bus.h"
#include "program.h"

namespace e2e {

class DbusMock {
public:
    // python3 -m dbusmock with these arguments: a template (-t NAME or a file, -p PARAMETERS) or a bare
    // object (NAME PATH INTERFACE). The bus kind decides --system.
    DbusMock(const PrivateBus& bus, PrivateBus::Kind kind, std::vector<std::string> args);
    ~DbusMock();

    // Waits until the service has its name on the bus; false when it never comes.
    bool ready(const std::string& name);
    // gdbus call: the method (interface.Name) with arguments in GVariant text; true when it answered.
    bool call(const std::string& name, const std::string& path, const std::string& method,
              std::vector<std::string> args = {});

private:
    std::map<std::string, std::string> env_;
    std::string busOption_;
    std::unique_ptr<Program> mock_;
};

}  // namespace e2e
