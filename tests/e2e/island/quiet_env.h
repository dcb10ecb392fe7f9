// The environment of an island run that has nothing of the machine's own: no display, bus or sound
// server, and its support and runtime folders in the test's own directory.
#pragma once

#include <QTemporaryDir>
#include <map>
#include <string>

inline std::map<std::string, std::string> quietEnv(const QTemporaryDir& dir) {
    std::string d = dir.path().toStdString();
    return {{"PELLORAN_SUPPORT", d},
            {"HOME", d},
            {"XDG_RUNTIME_DIR", d},
            {"DISPLAY", ""},
            {"DBUS_SESSION_BUS_ADDRESS", "unix:path=" + d + "/no-session-bus"},
            {"DBUS_SYSTEM_BUS_ADDRESS", "unix:path=" + d + "/no-system-bus"},
            {"PULSE_SERVER", "unix:" + d + "/no-pulse"},
            {"QT_QPA_PLATFORM", "offscreen"}};
}
