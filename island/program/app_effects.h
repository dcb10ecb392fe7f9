// The model's outside effects in this program: sounds, keyboard focus, the computer's media, the output
// device, players, apps and the search rows' system actions.
#pragma once

#include <memory>

#include "island/model/effects.h"

namespace ostrel {

class MacMedia;
class MacNPOut;
class OutputDevice;

class AppEffects : public IslandEffects {
public:
    AppEffects();
    ~AppEffects() override;
    void playSound(const QString& name, double pan, double gain) override;
    void takeKeys(bool take) override;
    void escKey(bool on) override;
    // The computer's media service the Mac item's commands go to; none leaves them unanswered.
    void useMacMedia(MacMedia* media) { media_ = media; }
    void macControl(const QString& op, const QString& app) override;
    void macSeek(double seconds, const QString& app) override;
    // Where each store of the Mac item is reported to the host.
    void useMacReport(MacNPOut* report) { report_ = report; }
    void reportMacItem() override;
    double outputVolume() override;
    void setOutputVolume(float volume) override;
    QString outputName() override;
    bool raisePlayer(const QString& appId) override;
    void launchApp(const QString& desktopId) override;
    void lockSession() override;
    void takeScreenshot() override;
    double setupCardWidth(const std::optional<SetupInfo>& info, bool waiting) override;

private:
    OutputDevice& output();
    std::unique_ptr<OutputDevice> output_;  // opened on first use
    MacMedia* media_ = nullptr;
    MacNPOut* report_ = nullptr;
};

// Gives the one model the program's effects, with the sound player silent while the model's sound is off.
AppEffects& useProgramEffects();

}  // namespace ostrel
