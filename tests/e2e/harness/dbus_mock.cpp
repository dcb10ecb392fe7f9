// dbusmock started with python3 and driven with gdbus.
#include "dbus_mock.h"

#include <thread>

#include "tools.h"

namespace e2e {

// Runs a python3 dbusmock process on a private bus and sends it calls by starting gdbus once per
// call. The mock and each gdbus get the same bus environment and the same --system or --session
// option, so they meet on one bus. Call ready() before call(), since the constructor does not wait
// for the service.
DbusMock::DbusMock(const PrivateBus& bus, PrivateBus::Kind kind, std::vector<std::string> args)
    : env_(bus.env()), busOption_(kind == PrivateBus::Kind::System ? "--system" : "--session") {
    args.insert(args.begin(), {"-m", "dbusmock", busOption_});
    mock_ = std::make_unique<Program>("/usr/bin/python3",
                                      Program::Options{.args = args, .env = env_, .limit = std::chrono::minutes(5)});
}

DbusMock::~DbusMock() {
    mock_->kill(SIGTERM);
    mock_->wait(5s);
}

bool DbusMock::ready(const std::string& name) {
    // With 50 ms between tries this sleeps for up to 20 seconds in all, plus the time gdbus takes.
    for (int i = 0; i < 400; ++i) {
        Program p(findTool("gdbus"), {.args = {"call", busOption_, "--dest", "org.freedesktop.DBus", "--object-path",
                                              "/org/freedesktop/DBus", "--method",
                                              "org.freedesktop.DBus.GetNameOwner", name},
                                     .env = env_});
        // Reads to the end of output, so gdbus cannot block on a full pipe.
        while (p.readLine()) {
        }
        // gdbus exits with 0 only once the name has an owner.
        if (p.wait(20s) == 0) return true;
        std::this_thread::sleep_for(50ms);
    }
    return false;
}

bool DbusMock::call(const std::string& name, const std::string& path, const std::string& method,
                    std::vector<std::string> args) {
    args.insert(args.begin(), {"call", busOption_, "--dest", name, "--object-path", path, "--method", method});
    Program p(findTool("gdbus"), {.args = args, .env = env_});
    while (p.readLine()) {
    }
    return p.wait(20s) == 0;
}

}  // namespace e2e
