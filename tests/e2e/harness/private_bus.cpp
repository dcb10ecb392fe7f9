// A private dbus-daemon for one test.
#include "private_bus.h"

#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "tools.h"

namespace e2e {

// A bus that anyone on this machine may use, with its socket in a private temporary folder.
static std::string writeConfig(const std::string& dir, const std::string& serviceDir) {
    std::string path = dir + "/bus.conf";
    std::ofstream(path)
        << "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
           " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
           "<busconfig><type>session</type>"
           "<listen>unix:dir="
        << dir << "</listen>" << (serviceDir.empty() ? "" : "<servicedir>" + serviceDir + "</servicedir>")
        << "<auth>EXTERNAL</auth>"
           "<policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>"
           "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>\n";
    return path;
}

// Any early return leaves address_ empty, which is how ok() reports failure. The kind does not
// change the daemon's configuration, only the variable that env() names.
PrivateBus::PrivateBus(Kind kind, const std::string& serviceDir) : kind_(kind) {
    std::string tmpl = "/tmp/ostrel-bus-XXXXXX";
    // mkdtemp replaces the X characters in place, so tmpl holds the real folder name afterwards.
    if (!mkdtemp(tmpl.data())) return;
    configPath_ = writeConfig(tmpl, serviceDir);
    std::string daemon = findTool("dbus-daemon");
    if (daemon.empty()) return;
    Program::Options opts;
    // Staying in the foreground keeps the daemon our direct child, so the destructor can signal
    // and reap it. Its address comes as the first line of standard output.
    opts.args = {"--config-file=" + configPath_, "--nofork", "--print-address=1"};
    opts.limit = std::chrono::minutes(10);
    daemon_ = std::make_unique<Program>(daemon, opts);
    if (auto line = daemon_->readLine(10s)) address_ = *line;
}

PrivateBus::~PrivateBus() {
    // The daemon goes first, then the folder that holds its socket and configuration.
    if (daemon_) {
        daemon_->kill(SIGTERM);
        daemon_->wait(5s);
    }
    if (!configPath_.empty()) {
        std::error_code ignored;
        // Cutting at the last slash turns the path of bus.conf into its folder; errors are ignored
        // because a destructor must not throw.
        std::filesystem::remove_all(configPath_.substr(0, configPath_.rfind('/')), ignored);
    }
}

std::map<std::string, std::string> PrivateBus::env() const {
    return {{kind_ == Kind::Session ? "DBUS_SESSION_BUS_ADDRESS" : "DBUS_SYSTEM_BUS_ADDRESS", address_}};
}

}  // namespace e2e
