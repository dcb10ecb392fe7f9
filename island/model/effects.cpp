// The do-nothing effects used until the program plugs in its own.
#include "island/model/effects.h"

namespace ostrel {

IslandEffects::~IslandEffects() = default;

void IslandEffects::playSound(const QString&, double, double) {}
void IslandEffects::takeKeys(bool) {}
void IslandEffects::escKey(bool) {}
void IslandEffects::macControl(const QString&, const QString&) {}
void IslandEffects::macSeek(double, const QString&) {}
void IslandEffects::reportMacItem() {}
// A fixed 0: setOutputVolume() drops its value, so reading after setting still gives 0.
double IslandEffects::outputVolume() {
    return 0;
}
void IslandEffects::setOutputVolume(float) {}
QString IslandEffects::outputName() {
    return QStringLiteral("This Mac");
}
// Reports false, as no player is raised here.
bool IslandEffects::raisePlayer(const QString&) {
    return false;
}
void IslandEffects::launchApp(const QString&) {}
void IslandEffects::lockSession() {}
void IslandEffects::takeScreenshot() {}

// Unlike its neighbours this one decides something: 400 only for the "access" step while waiting,
// otherwise 520, also when there is no info.
double IslandEffects::setupCardWidth(const std::optional<SetupInfo>& info, bool waiting) {
    return info && info->step == QStringLiteral("access") && waiting ? 400 : 520;
}

}  // namespace ostrel
