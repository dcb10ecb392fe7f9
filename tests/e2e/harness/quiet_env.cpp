// A program environment that reaches nothing outside its folder.
#include "quiet_env.h"

namespace e2e {

// Builds the variable map for a program under test, with its home, support and runtime folders set
// to the given folder and its bus and sound addresses pointing at paths inside it.
std::map<std::string, std::string> quietEnv(const std::string& folder,
                                            const std::map<std::string, std::string>& more) {
    std::map<std::string, std::string> env = {{"PELLORAN_SUPPORT", folder},
                                              {"HOME", folder},
                                              {"XDG_RUNTIME_DIR", folder},
                                              {"DISPLAY", ""},
                                              {"DBUS_SESSION_BUS_ADDRESS", "unix:path=" + folder + "/no-session-bus"},
                                              {"DBUS_SYSTEM_BUS_ADDRESS", "unix:path=" + folder + "/no-system-bus"},
                                              {"PULSE_SERVER", "unix:" + folder + "/no-pulse"},
                                              {"QT_QPA_PLATFORM", "offscreen"}};
    // Runs after the defaults are in place, so the caller's entry wins: a test that passes
    // PULSE_SERVER replaces the no-pulse address.
    for (const auto& [k, v] : more) env[k] = v;
    return env;
}

}  // namespace e2e
