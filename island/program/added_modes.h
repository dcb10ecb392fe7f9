// Modes that folders below the program add to it: each claims an option and runs the process in place of the
// island, and may take part in the normal island's start.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace ostrel {

// The program's modes in the order their options are tested; the first that matches decides.
enum class ModePlace { shots, levelsTest, renderSetup, bridge, burstTest, mediaProbe, podsSim, podsProbe };

struct AddedMode {
    QString option;
    ModePlace place;
    // Runs the process to its end, with its own event loop.
    std::function<int(int argc, char** argv, const QStringList& args)> run;
    // Called while the normal island starts, before the host link opens; may be empty.
    std::function<void()> joinIsland;
    // How many arguments must follow the option (its first occurrence); with fewer the option is ignored.
    int following = 0;
};

// Called by a static initialiser of the adding folder, which the program links whole for that reason.
bool addMode(AddedMode mode);
// In the order they were added.
const std::vector<AddedMode>& addedModes();
// Whether the arguments hold the option with enough arguments after its first occurrence.
bool hasFollowing(const QStringList& args, const QString& option, int count);

}  // namespace ostrel
