// The private sound server: pulseaudio without a daemon, a session bus or shared memory.
#include "pulse_server.h"

#include <unistd.h>

#include <regex>
#include <thread>

#include "tools.h"

namespace e2e {

// Starts pulseaudio with null sinks on a socket in the given folder and controls it through pactl.
// The constructor returns once the first sink is the default or the tries run out, and ok_ holds
// the outcome. volumes() and mute() run pactl and pick values out of its text.
PulseServer::PulseServer(const std::string& folder, std::vector<Sink> sinks) : socket_(folder + "/pulse-native") {
    std::vector<std::string> args = {"-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no",
                                     "--disable-shm=yes", "--log-target=stderr", "-L",
                                     "module-native-protocol-unix socket=" + socket_ + " auth-anonymous=1"};
    for (const Sink& s : sinks) {
        std::string module = "module-null-sink sink_name=" + s.name + " channels=2";
        if (!s.properties.empty())
            module += " sink_properties='" + std::regex_replace(s.properties, std::regex("'"), "\\'") + "'";
        args.insert(args.end(), {"-L", module});
    }
    // Home and runtime folder point into the test's folder, and the empty bus address removes that
    // variable, so the user's own sound setup is left alone.
    server_ = std::make_unique<Program>(
        findTool("pulseaudio"),
        Program::Options{.args = args,
                         .env = {{"HOME", folder}, {"XDG_RUNTIME_DIR", folder}, {"DBUS_SESSION_BUS_ADDRESS", ""}},
                         .limit = std::chrono::minutes(5)});
    // 500 tries with 20 ms between them sleep for at most 10 seconds.
    for (int i = 0; i < 500 && !ok_; ++i) {
        // The socket file alone does not prove that the server answers, so setting the default
        // sink has to succeed too.
        ok_ = access(socket_.c_str(), F_OK) == 0 && (sinks.empty() || setDefault(sinks.front().name));
        if (!ok_) std::this_thread::sleep_for(20ms);
    }
}

PulseServer::~PulseServer() {
    server_->kill(SIGTERM);
    server_->wait(5s);
}

int PulseServer::pactl(std::vector<std::string> args) const {
    std::string ignored;
    return pactl(std::move(args), ignored);
}

int PulseServer::pactl(std::vector<std::string> args, std::string& output) const {
    // The C locale keeps the wording that the patterns below expect, such as "Mute: yes".
    Program p(findTool("pactl"), {.args = std::move(args), .env = {{"PULSE_SERVER", address()}, {"LC_ALL", "C"}}});
    output.clear();
    while (auto line = p.readLine()) output += *line + "\n";
    return p.wait(20s);
}

std::string PulseServer::volumes(const std::string& sink) const {
    std::string text;
    pactl({"get-sink-volume", sink}, text);
    // "front-left: 32768 /  50% / -18.06 dB,   front-right: ..."
    std::string found;
    // Takes the raw number before the first slash of each channel, so two channels at half volume
    // give "32768 32768".
    static const std::regex raw(R"(: (\d+) /)");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), raw); it != std::sregex_iterator(); ++it)
        found += (found.empty() ? "" : " ") + (*it)[1].str();
    return found;
}

std::string PulseServer::mute(const std::string& sink) const {
    std::string text;
    pactl({"get-sink-mute", sink}, text);
    std::smatch m;
    // Gives "yes" or "no", or an empty string when pactl printed no such line.
    return std::regex_search(text, m, std::regex(R"(Mute: (\w+))")) ? m[1].str() : "";
}

}  // namespace e2e
