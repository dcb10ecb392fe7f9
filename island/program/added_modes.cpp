// The list of added modes.
#include "island/program/added_modes.h"

namespace ostrel {

namespace {
std::vector<AddedMode>& modes() {
    static std::vector<AddedMode> list;  // filled before main runs
    return list;
}
}  // namespace

bool addMode(AddedMode mode) {
    modes().push_back(std::move(mode));
    return true;
}

const std::vector<AddedMode>& addedModes() {
    return modes();
}

bool hasFollowing(const QStringList& args, const QString& option, int count) {
    const qsizetype at = args.indexOf(option);
    return at >= 0 && at + count < args.size();
}

}  // namespace ostrel
