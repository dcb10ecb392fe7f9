// The model's outside effects in this program: sounds, keyboard focus, the output device, players,
// apps and the search rows' system actions.
#pragma once

#include <memory>

#include "island/model/effects.h"

namespace ostrel {

class OutputDevice;

class AppEffects : public IslandEffects {
public:
    AppEffects();
    ~AppEffects() override;
    void playSound(const QString& name, double pan, double gain) override;
    void takeKeys(bool take) override;
    void escKey(bool on) override;
    double outputVolume() override;
    void setOutputVolume(float volume) override;
    QString outputName() override;
    bool raisePlayer(const QString& appId) override;
    void launchApp(const QString& desktopId) override;
    void lockSession() override;
    void takeScreenshot() override;

private:
    OutputDevice& output();
    std::unique_ptr<OutputDevice> output_;  // opened on first use
};

}  // namespace ostrel
