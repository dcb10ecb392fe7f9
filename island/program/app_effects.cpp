// The real effects: the sound player, the panel and its hot key, the computer's media service, the
// default output device, and the desktop's players, applications, session lock and screenshot portal.
#include "island/program/app_effects.h"

#include "island/blocks/view_parts.h"
#include "island/model/island.h"
#include "island/model/process.h"
#include "island/panel/panel.h"
#include "island/panel/shortcuts.h"
#include "island/platform/app_launcher.h"
#include "island/platform/output_device.h"
#include "island/platform/player_raise.h"
#include "island/platform/screenshot_portal.h"
#include "island/platform/session_lock.h"
#include "island/services/mac_media.h"
#include "island/services/mac_np_out.h"
#include "island/services/sound.h"
#include "island/setup/setup_view.h"

namespace ostrel {

// Passes the model's requests for outside effects on to the sound player, the panel, the media
// service and the platform objects. useProgramEffects builds the static instance and hands it to
// the model. The media service and the report target are borrowed pointers, and calls meant for
// them are dropped while they are null. The output device is owned and kept, while the player,
// launcher, lock and screenshot helpers are temporaries made for one call.
AppEffects::AppEffects() = default;
// Defined here because the header only forward declares OutputDevice, and the unique_ptr member
// needs the complete type to delete it.
AppEffects::~AppEffects() = default;

void AppEffects::playSound(const QString& name, double pan, double gain) {
    Sound::shared().play(name, float(pan), float(gain));
}

void AppEffects::takeKeys(bool take) {
    if (Panel::shared) Panel::shared->takeKeys(take);
}

void AppEffects::escKey(bool on) {
    // The namespace must be spelled out: a bare escKey would find this member and call itself
    // without end.
    ostrel::escKey(on);
}

void AppEffects::macControl(const QString& op, const QString& app) {
    if (media_) media_->control(op, app);
}

void AppEffects::macSeek(double seconds, const QString& app) {
    if (media_) media_->seek(seconds, app);
}

void AppEffects::reportMacItem() {
    if (report_) report_->send();
}

OutputDevice& AppEffects::output() {
    // Volume and name calls all come through here, so they share one device.
    if (!output_) output_ = makeOutputDevice();
    return *output_;
}

double AppEffects::outputVolume() {
    return output().volume();
}

void AppEffects::setOutputVolume(float volume) {
    output().setVolume(volume);
}

QString AppEffects::outputName() {
    return output().current().name;
}

bool AppEffects::raisePlayer(const QString& appId) {
    return PlayerRaise().raise(appId);
}

void AppEffects::launchApp(const QString& desktopId) {
    AppLauncher().start(desktopId);
}

void AppEffects::lockSession() {
    SessionLock().lock();
}

void AppEffects::takeScreenshot() {
    ScreenshotPortal().ask();
}

double AppEffects::setupCardWidth(const std::optional<SetupInfo>& info, bool waiting) {
    return SetupView::width(info, waiting);
}

AppEffects& useProgramEffects() {
    static AppEffects effects;
    static MacNPOut macReport(model());
    effects.useMacReport(&macReport);
    model().useEffects(&effects);
    // The lambda reads the setting when it is called, so a later change of the model's sound
    // counts without registering again.
    Sound::setEnabled([] { return model().sound; });
    Round::clickSound = [] { Sound::shared().play(QStringLiteral("tap"), 0, 1); };
    return effects;
}

}  // namespace ostrel
