// A private pulseaudio with null sinks for one test, never the machine's own, gone when the object is.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "program.h"

namespace e2e {

class PulseServer {
public:
    struct Sink {
        std::string name;
        std::string properties;  // the module's sink_properties, e.g. device.description=Speakers
    };

    // Starts in the folder (its socket and the server's home live there); the first sink is the default.
    PulseServer(const std::string& folder, std::vector<Sink> sinks);
    ~PulseServer();

    bool ok() const { return ok_; }
    // For PULSE_SERVER.
    std::string address() const { return "unix:" + socket_; }

    // pactl against this server: its status, or its status and output in the C locale.
    int pactl(std::vector<std::string> args) const;
    int pactl(std::vector<std::string> args, std::string& output) const;
    bool setDefault(const std::string& sink) const { return pactl({"set-default-sink", sink}) == 0; }
    // The sink's channel volumes in raw units ("32768 32768"), or its mute ("yes", "no").
    std::string volumes(const std::string& sink) const;
    std::string mute(const std::string& sink) const;

private:
    std::string socket_;
    std::unique_ptr<Program> server_;
    bool ok_ = false;
};

}  // namespace e2e
