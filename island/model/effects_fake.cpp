// The recording fake of the model's outside effects.
#include "island/model/effects_fake.h"

namespace ostrel {

namespace {
// Records the model's outgoing actions as text lines and answers its queries from preset fields.
// Actions append to the shared list calls in the order they happen, so a test can check both
// content and sequence. The volume, name and width queries leave no line, while raisePlayer does
// both: it answers and records its answer.
QString yesNo(bool on) {
    return on ? QStringLiteral("true") : QStringLiteral("false");
}
QString number(double value) {
    return QString::number(value);
}
}  // namespace

void RecordingEffects::playSound(const QString& name, double pan, double gain) {
    calls << QStringList{"sound", name, number(pan), number(gain)}.join(' ');
}
void RecordingEffects::takeKeys(bool take) {
    calls << "takeKeys " + yesNo(take);
}
void RecordingEffects::escKey(bool on) {
    calls << "escKey " + yesNo(on);
}
void RecordingEffects::macControl(const QString& op, const QString& app) {
    // The parts are joined with single spaces, so an empty app still leaves a trailing space after
    // op.
    calls << QStringList{"macControl", op, app}.join(' ');
}
void RecordingEffects::macSeek(double seconds, const QString& app) {
    calls << QStringList{"macSeek", number(seconds), app}.join(' ');
}
void RecordingEffects::reportMacItem() {
    calls << QStringLiteral("reportMacItem");
}
double RecordingEffects::outputVolume() {
    return volume;
}
void RecordingEffects::setOutputVolume(float v) {
    // Only the line is recorded; the volume field stays as it was, so a later outputVolume() still
    // gives the preset.
    calls << "setOutputVolume " + number(v);
}
QString RecordingEffects::outputName() {
    return deviceName;
}
bool RecordingEffects::raisePlayer(const QString& appId) {
    // The answer comes from runningPlayers, so a test fills that set to choose between raising and
    // launching.
    const bool running = runningPlayers.contains(appId);
    calls << QStringList{"raisePlayer", appId, yesNo(running)}.join(' ');
    return running;
}
void RecordingEffects::launchApp(const QString& desktopId) {
    calls << "launchApp " + desktopId;
}
void RecordingEffects::lockSession() {
    calls << QStringLiteral("lockSession");
}
void RecordingEffects::takeScreenshot() {
    calls << QStringLiteral("takeScreenshot");
}
double RecordingEffects::setupCardWidth(const std::optional<SetupInfo>&, bool waiting) {
    return waiting ? waitingWidth : setupWidth;
}

QStringList RecordingEffects::starting(const QString& word) const {
    QStringList found;
    for (const QString& line : calls) {
        // The added space makes the match end at a whole word: "sound" finds "sound ping 0 0.5"
        // but would pass over "sounds 1".
        if (line == word || line.startsWith(word + ' ')) found << line;
    }
    return found;
}

}  // namespace ostrel
