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

const QStringList& firstModes() {
    static const QStringList order = {QStringLiteral("--shots"), QStringLiteral("--levels-test"),
                                      QStringLiteral("--render-setup")};
    return order;
}

}  // namespace ostrel
