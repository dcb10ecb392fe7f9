// Modes that folders below the program add to it: each claims an option and runs the process in place of the
// island, and may take part in the normal island's start.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace ostrel {

struct AddedMode {
    QString option;
    // Runs the process to its end, with its own event loop.
    std::function<int(int argc, char** argv, const QStringList& args)> run;
    // Called while the normal island starts, before the host link opens; may be empty.
    std::function<void()> joinIsland;
    // How many arguments must follow the option (its first occurrence); with fewer the option is ignored.
    int following = 0;
    // Tested before every mode of the application, the bridge's on: the renders that need no application
    // set-up, in the order they were added.
    bool beforeApplication = false;
};

// Called by a static initialiser of the adding folder, which the program links whole for that reason.
bool addMode(AddedMode mode);
// In the order they were added.
const std::vector<AddedMode>& addedModes();

}  // namespace ostrel
