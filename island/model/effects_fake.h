// A fake of the model's outside effects that records each call as one line of text, for tests.
#pragma once

#include <QSet>
#include <QStringList>

#include "island/model/effects.h"

namespace ostrel {

// Queries (volume, names, widths) are answered from the fields below and not recorded.
// Lines look like "sound ping 0 0.5", "takeKeys true", "macControl toggle Spotify".
class RecordingEffects : public IslandEffects {
public:
    QStringList calls;

    // What the fake answers.
    double volume = 0.25;
    QString deviceName = QStringLiteral("Speakers");
    QSet<QString> runningPlayers;
    double setupWidth = 520;
    double waitingWidth = 400;

    void playSound(const QString& name, double pan, double gain) override;
    void takeKeys(bool take) override;
    void escKey(bool on) override;
    void macControl(const QString& op, const QString& app) override;
    void macSeek(double seconds, const QString& app) override;
    void reportMacItem() override;
    double outputVolume() override;
    void setOutputVolume(float volume) override;
    QString outputName() override;
    bool raisePlayer(const QString& appId) override;
    void launchApp(const QString& desktopId) override;
    void lockSession() override;
    void takeScreenshot() override;
    double setupCardWidth(const std::optional<SetupInfo>& info, bool waiting) override;

    // The recorded lines that begin with the word, e.g. sounds() for "sound ...".
    QStringList starting(const QString& word) const;
    QStringList sounds() const { return starting(QStringLiteral("sound")); }
};

}  // namespace ostrel
