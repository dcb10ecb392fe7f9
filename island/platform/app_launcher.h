// Starting an installed application by its desktop-entry id.
#pragma once

#include <QString>

namespace ostrel {

class AppLauncher {
public:
    // Starts the entry's command line detached, from an argument list; false (and one log line) when
    // the id is not valid, no application entry has it, or its command line cannot be started.
    bool start(const QString& desktopId);
};

}  // namespace ostrel
