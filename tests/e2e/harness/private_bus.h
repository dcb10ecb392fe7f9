// A private dbus-daemon for one test, session- or system-style, gone when the object is.
#pragma once

#include <memory>
#include <string>

#include "program.h"

namespace e2e {

class PrivateBus {
public:
    enum class Kind { Session, System };
    // serviceDir: a folder of service files the bus may start on demand; none by default.
    explicit PrivateBus(Kind kind = Kind::Session, const std::string& serviceDir = "");
    ~PrivateBus();

    bool ok() const { return !address_.empty(); }
    const std::string& address() const { return address_; }
    // The environment that points a program at this bus: DBUS_SESSION_BUS_ADDRESS or DBUS_SYSTEM_BUS_ADDRESS.
    std::map<std::string, std::string> env() const;

private:
    Kind kind_;
    std::string configPath_;
    std::unique_ptr<Program> daemon_;
    std::string address_;
};

}  // namespace e2e
