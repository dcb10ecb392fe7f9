// Everything the model does outside itself except host events: sounds, keyboard focus, the Mac's
// player and output, apps and the search rows' system actions.
#pragma once

#include <QString>
#include <optional>

#include "island/core/records.h"

namespace ostrel {

// The program plugs in the real services; this base does nothing, so renders and tests that do not
// care can run the model as it is.
class IslandEffects {
public:
    virtual ~IslandEffects();

    // One named sound effect; the player itself honours the sound setting.
    virtual void playSound(const QString& name, double pan, double gain);
    // The panel becomes key and takes the pointer (true), or gives both back (false).
    virtual void takeKeys(bool take);
    // Registers (true) or unregisters (false) Escape as a global hot key.
    virtual void escKey(bool on);

    // The Mac's own player: a transport word, a seek, and the report of the Mac item to the host.
    virtual void macControl(const QString& op, const QString& app);
    virtual void macSeek(double seconds, const QString& app);
    virtual void reportMacItem();

    // The default output device.
    virtual double outputVolume();
    virtual void setOutputVolume(float volume);
    virtual QString outputName();

    // Brings a running player with this id forward; false when none runs.
    virtual bool raisePlayer(const QString& appId);
    // Starts an application by its desktop-entry id (already checked by the caller).
    virtual void launchApp(const QString& desktopId);

    // The system actions of the search rows.
    virtual void lockSession();
    virtual void takeScreenshot();

    // Width of the setup card for the current setup state (drawn by the setup views).
    virtual double setupCardWidth(const std::optional<SetupInfo>& info, bool waiting);
};

}  // namespace ostrel
